/*
 * Loads the merchant ship's trade pools and checks the trades in them. The pools are four separate
 * members, and PossibleTrades and SetPossibleTrades map the pool numbers 0 to 3 onto them, so both
 * switches must stay in step with TRADE_POOLS. Validate walks the pools through PossibleTrades and
 * compares resolved items, which is why it belongs after ResolveReferences.
 */
#include "game/general/MerchantShipSettingsSO.h"

#include <fmt/format.h>

#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/items/ItemSO.h"

namespace vestrel {

void MerchantShipSettingsSO::Read(DefinitionReader& reader) { FieldList::Read(reader, *this); }

void MerchantShipSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

// Returns a view, not a copy: replacing the pool with SetPossibleTrades leaves earlier spans
// dangling.
std::span<const MerchantShipTrade> MerchantShipSettingsSO::PossibleTrades(int pool) const {
  switch (pool) {
    case 0: return _possibleTrades1;
    case 1: return _possibleTrades2;
    case 2: return _possibleTrades3;
    case 3: return _possibleTrades4;
    default: return {};
  }
}

void MerchantShipSettingsSO::SetPossibleTrades(int pool, std::vector<MerchantShipTrade> trades) {
  switch (pool) {
    case 0: _possibleTrades1 = std::move(trades); break;
    case 1: _possibleTrades2 = std::move(trades); break;
    case 2: _possibleTrades3 = std::move(trades); break;
    case 3: _possibleTrades4 = std::move(trades); break;
    // Any other pool number drops the trades without a message.
    default: break;
  }
}

void MerchantShipSettingsSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  for (int pool = 0; pool < TRADE_POOLS; ++pool) {
    const auto trades = PossibleTrades(pool);
    if (trades.empty()) {
      report.Add(ContentErrorKind::MissingContent, assetLabel(),
                 fmt::format("_possibleTrades{} has no trade; the ship draws one from every pool", pool + 1));
    }
    for (std::size_t i = 0; i < trades.size(); ++i) {
      const MerchantShipTrade& trade = trades[i];
      // Messages count pools from 1 to match the field names, while the code counts from 0: the
      // third trade of pool 0 is reported as _possibleTrades1[2].
      const std::string where = fmt::format("_possibleTrades{}[{}]", pool + 1, i);
      // A missing or unknown item is reported where the names are resolved.
      if (trade.shipItem() != nullptr && trade.shipItem() == trade.playerItem()) {
        report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                   where + " gives the same item it takes (" + trade.shipItem()->objectName() + ")");
      }
      // Checking the minimums is enough here, since the checks below report a maximum that lies
      // under its minimum.
      if (trade.minShipItemAmount() < 1 || trade.minPlayerItemAmount() < 1) {
        report.Add(ContentErrorKind::InvalidValue, assetLabel(), where + ": a trade gives and takes at least 1");
      }
      // Equal ends pass and make a fixed amount. A range from 5 down to 2 is reported although the
      // draw would read it as 2 to 5.
      if (trade.minShipItemAmount() > trade.maxShipItemAmount()) {
        report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                   fmt::format("{}: the ship's amount runs from {} down to {}", where, trade.minShipItemAmount(),
                               trade.maxShipItemAmount()));
      }
      if (trade.minPlayerItemAmount() > trade.maxPlayerItemAmount()) {
        report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                   fmt::format("{}: the player's amount runs from {} down to {}", where, trade.minPlayerItemAmount(),
                               trade.maxPlayerItemAmount()));
      }
    }
  }
}

}  // namespace vestrel
