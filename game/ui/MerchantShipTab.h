#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vestrel {

class MerchantShipSettingsSO;
class MerchantShipTrade;
class RandomSource;
class TradeOfferDisplay;

// The merchant ship's screen: four trades, one drawn from each pool of the ship's settings on the
// first visit of a game day, each to be made once that day.
class MerchantShipTab : public engine::Component {
public:
  static constexpr int TRADE_OFFERS = 4;

  void Setup(std::vector<TradeOfferDisplay*> tradeOfferDisplays);

  // One trade from each pool, uniformly; none when a pool is empty.
  static std::vector<const MerchantShipTrade*> GetRandomTradeOffers(const MerchantShipSettingsSO& settings,
                                                                    RandomSource& random);
  // Four fresh offers replace the saved ones and the game time now is stamped; refused (false,
  // logged) without settings or with an empty pool, leaving the saved offers as they were.
  static bool SetNewTradeOffersData(RandomSource& random);
  // Draws when no offers are saved or the last draw was on another game day.
  static bool RefreshTradeOffersIfDue(RandomSource& random);

  void UpdateUI();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  std::vector<engine::Ref<TradeOfferDisplay>> _tradeOfferDisplays;
};

}  // namespace vestrel
