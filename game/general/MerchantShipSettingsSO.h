#pragma once

#include <array>
#include <span>
#include <tuple>
#include <vector>

#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/general/MerchantShipTrade.h"

namespace vestrel {

// The merchant ship's four pools of trades; each visit day draws one trade from every pool.
class MerchantShipSettingsSO : public DataAsset {
public:
  static constexpr int TRADE_POOLS = 4;

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  std::span<const MerchantShipTrade> possibleTrades1() const { return _possibleTrades1; }
  std::span<const MerchantShipTrade> possibleTrades2() const { return _possibleTrades2; }
  std::span<const MerchantShipTrade> possibleTrades3() const { return _possibleTrades3; }
  std::span<const MerchantShipTrade> possibleTrades4() const { return _possibleTrades4; }
  // Pool 0 to 3; an empty span for any other.
  std::span<const MerchantShipTrade> PossibleTrades(int pool) const;

  // For tests and tools that build the pools in code.
  void SetPossibleTrades(int pool, std::vector<MerchantShipTrade> trades);

  static constexpr auto Fields() {
    using M = MerchantShipSettingsSO;
    return std::tuple{MakeField("_possibleTrades1", &M::_possibleTrades1),
                      MakeField("_possibleTrades2", &M::_possibleTrades2),
                      MakeField("_possibleTrades3", &M::_possibleTrades3),
                      MakeField("_possibleTrades4", &M::_possibleTrades4)};
  }

private:
  std::vector<MerchantShipTrade> _possibleTrades1;
  std::vector<MerchantShipTrade> _possibleTrades2;
  std::vector<MerchantShipTrade> _possibleTrades3;
  std::vector<MerchantShipTrade> _possibleTrades4;
};

}  // namespace vestrel
