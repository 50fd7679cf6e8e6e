/*
 * Turns a duel player's record into bytes and back. Encode and Decode must keep the same field
 * order, since the bytes carry no field names. Decode reads the leading fields, checks them, then
 * reads the number of cards they call for and insists that nothing follows. The first problem ends
 * it through Refuse, so a caller gets a whole record or a reason, never part of a record.
 */
#include "game/multiplayer/CombatNetworkDataCodec.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/CardSO.h"
#include "game/battle/rules/BackgroundType.h"
#include "game/content/DefinitionLookup.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/multiplayer/DuelByteReader.h"
#include "game/multiplayer/DuelByteWriter.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

namespace {

constexpr int HIGHEST_BACKGROUND = static_cast<int>(BackgroundType::Volcanic);

CombatNetworkDataCodec::Decoded Refuse(std::string reason) {
  spdlog::error("Duel player data refused: {}", reason);
  return {std::nullopt, std::move(reason)};
}

}  // namespace

std::vector<std::uint8_t> CombatNetworkDataCodec::Encode(const CombatNetworkData& data) {
  DuelByteWriter writer;
  writer.WriteText(data.displayName());
  writer.WriteText(data.heroName());
  writer.WriteInt16(data.heroLevel());
  writer.WriteInt16(data.cardBacksideIndex());
  writer.WriteInt16(data.rank());
  writer.WriteInt16(data.backgroundType());
  writer.WriteBool(data.hostStartsTurn());
  // The count goes out ahead of the cards because Decode must check it before it reads the first
  // one.
  writer.WriteInt32(static_cast<std::int32_t>(data.leanCardNetworkData().size()));
  for (const auto& card : data.leanCardNetworkData()) {
    writer.WriteText(card.objectName());
    writer.WriteInt16(card.level());
    writer.WriteInt16(card.effectMaterialIndex());
  }
  return writer.Take();
}

CombatNetworkDataCodec::Decoded CombatNetworkDataCodec::Decode(std::span<const std::uint8_t> bytes,
                                                               const DefinitionLookup* content) {
  DuelByteReader reader(bytes);
  // After a failed read the reader returns nothing for the later ones, so the single check below
  // covers all of these values before any is dereferenced.
  auto displayName = reader.ReadText(MAX_DISPLAY_NAME_UNITS);
  auto heroName = reader.ReadText(MAX_ASSET_NAME_UNITS);
  const auto heroLevel = reader.ReadInt16();
  const auto cardBacksideIndex = reader.ReadInt16();
  const auto rank = reader.ReadInt16();
  const auto backgroundType = reader.ReadInt16();
  const auto hostStartsTurn = reader.ReadBool();
  const auto count = reader.ReadInt32();
  if (reader.failed()) {
    return Refuse(reader.failure());
  }
  // The hero level decides whether there is a player. Level 25 calls for a full standard deck;
  // level 0 with 20 cards is refused as "20 cards where 0 are needed". For a record without a
  // player, the range checks below are skipped.
  const bool present = *heroLevel > 0;
  if (*count < 0) {
    return Refuse(fmt::format("a negative card count ({})", *count));
  }
  const int expected = present ? GameLimits::STANDARD_DECK_SIZE : 0;
  if (*count != expected) {
    return Refuse(fmt::format("{} cards where {} are needed", *count, expected));
  }
  if (present) {
    if (*heroLevel > GameLimits::MAX_HERO_LEVEL) {
      return Refuse(fmt::format("hero level {}", *heroLevel));
    }
    if (*cardBacksideIndex < 0) {
      return Refuse(fmt::format("card back index {}", *cardBacksideIndex));
    }
    if (*rank < 0 || *rank > MultiplayerSettingsSO::MAX_PVP_RANK) {
      return Refuse(fmt::format("rank {}", *rank));
    }
    if (*backgroundType < 0 || *backgroundType > HIGHEST_BACKGROUND) {
      return Refuse(fmt::format("background {}", *backgroundType));
    }
    if (content != nullptr && content->FindHero(*heroName) == nullptr) {
      return Refuse(fmt::format("unknown hero \"{}\"", *heroName));
    }
  }
  std::vector<CombatNetworkData::CardNetwordData> cards;
  // The count equals the expected deck size by now, so the peer cannot make this reserve more than
  // one deck.
  cards.reserve(static_cast<std::size_t>(*count));
  for (int i = 0; i < *count; ++i) {
    auto objectName = reader.ReadText(MAX_ASSET_NAME_UNITS);
    const auto level = reader.ReadInt16();
    const auto effect = reader.ReadInt16();
    if (reader.failed()) {
      return Refuse(fmt::format("card {}: {}", i, reader.failure()));
    }
    // Without content there is no definition to ask, so the general card level limit stands in and
    // names go unchecked; with content the card's own maximum replaces it.
    int highestLevel = GameLimits::MAX_AI_CARD_LEVEL;
    if (content != nullptr) {
      const CardSO* card = content->FindCard(*objectName);
      if (card == nullptr) {
        return Refuse(fmt::format("card {}: unknown card \"{}\"", i, *objectName));
      }
      highestLevel = card->maxLevel();
    }
    if (*level < 1 || *level > highestLevel) {
      return Refuse(fmt::format("card {}: level {} outside 1 to {}", i, *level, highestLevel));
    }
    // -1 is the lowest index accepted, and there is no upper bound here.
    if (*effect < -1) {
      return Refuse(fmt::format("card {}: effect material {}", i, *effect));
    }
    cards.emplace_back(std::move(*objectName), *level, *effect);
  }
  // Bytes left over mean the sender's layout differs from this one, even though every field could
  // be read.
  if (!reader.atEnd()) {
    return Refuse(fmt::format("{} bytes after the record", reader.remaining()));
  }
  return {CombatNetworkData(std::move(*displayName), std::move(*heroName), *heroLevel, *cardBacksideIndex, *rank,
                            *backgroundType, *hostStartsTurn, std::move(cards)),
          {}};
}

}  // namespace vestrel
