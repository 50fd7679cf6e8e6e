/*
 * Checks the bytes in which two devices exchange their player records, from single numbers and
 * texts up to a whole record with its deck. The tests write with the byte writer or the codec,
 * read the bytes back and expect the same values, and pin some exact bytes so that both ends keep
 * one layout. The other half damages good input one spot at a time and expects a refusal with a
 * reason. Decoding can also be given the game's content, which adds checks on card and hero names
 * and levels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "game/cards/CardData.h"
#include "game/cards/CombatNetworkData.h"
#include "game/content/LiveContent.h"
#include "game/multiplayer/CombatNetworkDataCodec.h"
#include "game/multiplayer/DuelByteReader.h"
#include "game/multiplayer/DuelByteWriter.h"
#include "game/support/RecordsContent.h"

namespace vestrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The deck depends on nothing but its size, so two calls compare equal. It begins with Warrior
// level 1 effect -1, Bat level 2 effect 1, Warrior level 3 effect 2; levels run from 1 to 5.
std::vector<CardData> Deck(int size = 20) {
  std::vector<CardData> cards;
  for (int i = 0; i < size; ++i) {
    cards.emplace_back(i % 2 == 0 ? "Warrior" : "Bat", 1 + i % 5, i % 3 == 0 ? -1 : i % 3);
  }
  return cards;
}

// This is the good record the refusal tests start from; the numbers are hero level, card back,
// rank and background, in that order.
CombatNetworkData Player(std::string name = "Itzel", std::vector<CardData> cards = Deck()) {
  return {std::move(name), "Citlali", 25, 3, 2, 4, true, cards};
}

TEST(DuelPackedIntTest, FoldsAndLengths) {
  struct Case {
    std::int32_t value;
    std::uint32_t folded;
    std::size_t length;
  };
  // Folding puts the sign in the lowest bit, so small negative numbers stay short: v becomes 2v,
  // and a negative v becomes -2v - 1, as -16 becomes 31. Up to four bytes, three bits of the first
  // byte hold the length, which leaves 5, 13, 21 or 29 bits for the folded value. The rows sit on
  // both sides of those limits.
  const Case cases[] = {
      {0, 0, 1},
      {-1, 1, 1},
      {1, 2, 1},
      {15, 30, 1},
      {16, 32, 2},  // 32 << 3 no longer fits a byte
      {-16, 31, 1},
      {4095, 8190, 2},
      {4096, 8192, 3},
      {(1 << 20) - 1, (1u << 21) - 2, 3},
      {1 << 20, 1u << 21, 4},
      {(1 << 28) - 1, (1u << 29) - 2, 4},
      {-(1 << 28), (1u << 29) - 1, 4},
      {1 << 28, 1u << 29, 5},
      {INT32_MAX, 0xFFFFFFFEu, 5},
      {INT32_MIN, 0xFFFFFFFFu, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DuelByteWriter::Fold(c.value), c.folded);
    EXPECT_EQ(DuelByteWriter::Unfold(c.folded), c.value);
    DuelByteWriter writer;
    writer.WritePackedInt(c.value);
    ASSERT_EQ(writer.bytes().size(), c.length);
    if (c.length == 5) {
      // At five bytes the first one holds nothing but the length, and the folded value takes the
      // other four in full.
      EXPECT_EQ(writer.bytes()[0], 5);
    } else {
      EXPECT_EQ(writer.bytes()[0] & 7u, c.length);
    }
    DuelByteReader reader(writer.bytes());
    EXPECT_EQ(reader.ReadPackedInt(), c.value);
    EXPECT_TRUE(reader.atEnd());
  }
}

TEST(DuelPackedIntTest, ArgumentsFollowEachOtherAndCutOnesFail) {
  DuelByteWriter writer;
  writer.WritePackedInt(-7);
  writer.WriteBool(true);
  writer.WritePackedInt(INT32_MIN);
  writer.WriteBool(false);
  const Bytes bytes = writer.bytes();
  DuelByteReader reader(bytes);
  EXPECT_EQ(reader.ReadPackedInt(), -7);
  EXPECT_EQ(reader.ReadBool(), true);
  EXPECT_EQ(reader.ReadPackedInt(), INT32_MIN);
  EXPECT_EQ(reader.ReadBool(), false);
  EXPECT_TRUE(reader.atEnd());
  EXPECT_FALSE(reader.failed());

  // The low three bits of the first byte claim the length. Lengths 0, 6 and 7 do not exist, and
  // 0x0C claims four bytes where there are two.
  const Bytes bad[] = {{}, {0x02}, {0x05, 1, 2, 3}, {0x0C, 0}, {0x00}, {0x06}, {0x07}, {0x02, 2}};
  for (const Bytes& b : bad) {
    DuelByteReader r(b);
    auto v = r.ReadPackedInt();
    if (v) {
      auto flag = r.ReadBool();  // {0x02, 2}: the number reads, the boolean is not 0 or 1
      EXPECT_FALSE(flag.has_value());
    }
    EXPECT_TRUE(r.failed());
  }
}

TEST(DuelTextTest, Utf16RoundTripAndMalformedUnits) {
  for (const std::string& text : {std::string(), std::string("Ollin"), std::string("Xochitl \xC3\xB1 \xE2\x82\xAC"),
                                  std::string("\xF0\x9F\x90\x86 jaguar")}) {
    DuelByteWriter writer;
    writer.WriteText(text);
    DuelByteReader reader(writer.bytes());
    // The argument is the longest text the reader accepts, so a caller sets the limit for each
    // field.
    EXPECT_EQ(reader.ReadText(64), text);
    EXPECT_TRUE(reader.atEnd());
  }
  DuelByteWriter astral;
  astral.WriteText("\xF0\x9F\x90\x86");
  // The count is in UTF-16 units, not characters: this one character, U+1F406, needs the pair D83D
  // DC06, so the count is 2. Count and units are written low byte first.
  EXPECT_EQ(astral.bytes(), (Bytes{2, 0, 0, 0, 0x3D, 0xD8, 0x06, 0xDC}));

  // Malformed UTF-8 from our own side still travels, as a replacement character.
  DuelByteWriter broken;
  broken.WriteText("a\xFF");
  DuelByteReader back(broken.bytes());
  EXPECT_EQ(back.ReadText(8), "a\xEF\xBF\xBD");

  const Bytes refused[] = {
      {1, 0, 0, 0, 0x00, 0xDC},              // lone low surrogate
      {1, 0, 0, 0, 0x00, 0xD8},              // high surrogate at the end
      {2, 0, 0, 0, 0x00, 0xD8, 0x41, 0x00},  // high surrogate then a letter
      {9, 0, 0, 0, 0x41, 0x00},              // count beyond the cap
      {3, 0, 0, 0, 0x41, 0x00},              // count beyond the bytes
      {0xFF, 0xFF, 0xFF, 0xFF},              // the largest count
      {1, 0, 0},                             // cut inside the count
  };
  for (const Bytes& b : refused) {
    DuelByteReader reader(b);
    // Reading is stricter than writing: a broken unit from the other side is refused, not
    // replaced. The cap here is 8 units, which is why a count of 9 fails.
    EXPECT_FALSE(reader.ReadText(8).has_value());
    EXPECT_TRUE(reader.failed());
  }
}

class CombatNetworkDataTest : public test::RecordsContent {};

TEST_F(CombatNetworkDataTest, BuiltFromCardsAndBack) {
  const auto cards = Deck();
  const CombatNetworkData data = Player("Itzel", cards);
  EXPECT_TRUE(data.isValid());
  EXPECT_EQ(data.GetCardData(), cards);
  ASSERT_EQ(data.leanCardNetworkData().size(), 20u);
  EXPECT_EQ(data.leanCardNetworkData()[0].effectMaterialIndex(), -1);

  // Numbers are cut to their low 16 bits when the record is built: 65536 + 7 leaves 7, and 0x12345
  // leaves 0x2345.
  const CombatNetworkData narrowed("A", "Citlali", 65536 + 7, -1, 0x12345, 70000, false, {});
  EXPECT_EQ(narrowed.heroLevel(), 7);
  EXPECT_EQ(narrowed.cardBacksideIndex(), -1);
  EXPECT_EQ(narrowed.rank(), 0x2345);
  EXPECT_EQ(narrowed.backgroundType(), static_cast<std::int16_t>(70000 & 0xFFFF));

  for (const int level : {0, -3}) {
    // A hero level of 0 or below means no player, even with a full deck.
    EXPECT_FALSE(CombatNetworkData("A", "Citlali", level, 0, 0, 0, true, cards).isValid());
  }
  const CombatNetworkData empty;
  EXPECT_FALSE(empty.isValid());
  EXPECT_TRUE(empty.GetCardData().empty());
}

TEST_F(CombatNetworkDataTest, RecordRoundTripsWithAndWithoutContent) {
  const CombatNetworkData data = Player("Itzel \xC3\xA9");
  const Bytes bytes = CombatNetworkDataCodec::Encode(data);
  // The cast gives both entries one pointer type, which the braced list needs to be deduced.
  for (const DefinitionLookup* content : {static_cast<const DefinitionLookup*>(nullptr), LiveContent::lookup()}) {
    const auto decoded = CombatNetworkDataCodec::Decode(bytes, content);
    ASSERT_TRUE(decoded.ok()) << decoded.refusal;
    EXPECT_EQ(*decoded.data, data);
    EXPECT_EQ(decoded.data->GetCardData(), data.GetCardData());
  }

  // The empty record: no player, an empty deck written as four zero bytes.
  const Bytes empty = CombatNetworkDataCodec::Encode(CombatNetworkData());
  // The 21 bytes are two text counts of 4, four 16-bit numbers, one boolean and the card count of
  // 4.
  EXPECT_EQ(empty, Bytes(21, 0));
  const auto decodedEmpty = CombatNetworkDataCodec::Decode(empty);
  ASSERT_TRUE(decodedEmpty.ok()) << decodedEmpty.refusal;
  // A successful decode says that the bytes are well formed, not that they hold a player; callers
  // must ask isValid as well.
  EXPECT_FALSE(decodedEmpty.data->isValid());
}

TEST_F(CombatNetworkDataTest, FieldsInWireOrder) {
  const Bytes bytes = CombatNetworkDataCodec::Encode(Player("Al"));
  // The texts come first, then 25, 3, 2 and 4 as 16-bit numbers, the boolean, the card count 20
  // and the start of the first card's name.
  const Bytes head{2, 0, 0, 0, 'A', 0, 'l', 0, 7, 0, 0, 0, 'C', 0, 'i', 0, 't', 0, 'l', 0, 'a', 0, 'l', 0, 'i', 0,
                   25, 0, 3, 0, 2, 0, 4, 0, 1, 20, 0, 0, 0, 7, 0, 0, 0, 'W', 0};
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
}

// Rewrites one part of a good record and expects a refusal.
struct Malformed {
  const char* what;
  Bytes bytes;
  // Set for cases whose fault shows up against the game's definitions; the others must be refused
  // without them.
  bool withContent = false;
};

// Overwrites the card count and leaves the cards as they are, so the two disagree. The offset
// takes one UTF-16 unit per byte of name, which holds for ASCII names; with "Al" and "Citlali" it
// is 35.
Bytes WithCount(std::int32_t count, const CombatNetworkData& data) {
  Bytes bytes = CombatNetworkDataCodec::Encode(data);
  // The count follows the two texts, four 16-bit numbers and the boolean.
  const std::size_t at = 4 + 2 * data.displayName().size() + 4 + 2 * data.heroName().size() + 8 + 1;
  for (int k = 0; k < 4; ++k) {
    // The conversion to unsigned comes before the shift, so -1 is written as four 0xFF bytes.
    bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * k));
  }
  return bytes;
}

TEST_F(CombatNetworkDataTest, RefusesCutAndOversizedRecords) {
  const CombatNetworkData good = Player("Al");
  const Bytes full = CombatNetworkDataCodec::Encode(good);
  std::vector<Malformed> cases;
  // Every cut: no prefix of a good record decodes.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    // The loop stops one short of the full size, because the whole record is the one length that
    // decodes.
    cases.push_back({"cut", Bytes(full.begin(), full.begin() + static_cast<long>(cut))});
  }
  Bytes trailing = full;
  trailing.push_back(0);
  cases.push_back({"trailing byte", trailing});
  cases.push_back({"negative count", WithCount(-1, good)});
  cases.push_back({"most negative count", WithCount(INT32_MIN, good)});
  cases.push_back({"huge count", WithCount(INT32_MAX, good)});
  cases.push_back({"21 cards claimed", WithCount(21, good)});
  // With 20 cards in the bytes, a count of 19 leaves one card unread and 21 runs out of data. The
  // next two cases have counts that match their cards, and the deck size itself is refused.
  cases.push_back({"19 cards claimed", WithCount(19, good)});
  cases.push_back({"19 cards", CombatNetworkDataCodec::Encode(Player("Al", Deck(19)))});
  cases.push_back({"21 cards", CombatNetworkDataCodec::Encode(Player("Al", Deck(21)))});
  cases.push_back({"long name", CombatNetworkDataCodec::Encode(Player(std::string(33, 'x')))});
  // Level 0 means no player, which is accepted with an empty deck but not with cards.
  cases.push_back({"cards without a player",
                   CombatNetworkDataCodec::Encode(CombatNetworkData("Al", "Citlali", 0, 0, 0, 0, false, Deck()))});
  auto withCard = [](CardData card) {
    auto cards = Deck();
    // The changed card sits in the middle of the deck, so checking just the first one would not
    // catch it.
    cards[7] = std::move(card);
    return CombatNetworkDataCodec::Encode(Player("Al", cards));
  };
  cases.push_back({"level 0", withCard(CardData("Warrior", 0, -1))});
  cases.push_back({"negative level", withCard(CardData("Warrior", -4, -1))});
  cases.push_back({"level past any card", withCard(CardData("Warrior", 11, -1))});
  cases.push_back({"effect below none", withCard(CardData("Warrior", 1, -2))});
  cases.push_back({"long card name", withCard(CardData(std::string(97, 'c'), 1, -1))});
  cases.push_back({"unknown card", withCard(CardData("NoSuchCard", 1, -1)), true});
  // Level 11 above is refused without content; 6 is past what Warrior itself allows, so this case
  // needs the definitions.
  cases.push_back({"level past the card's own", withCard(CardData("Warrior", 6, -1)), true});
  cases.push_back({"unknown hero",
                   CombatNetworkDataCodec::Encode(CombatNetworkData("Al", "Nobody", 25, 0, 0, 0, true, Deck())), true});
  cases.push_back(
      {"hero level", CombatNetworkDataCodec::Encode(CombatNetworkData("Al", "Citlali", 26, 0, 0, 0, true, Deck()))});
  cases.push_back(
      {"rank", CombatNetworkDataCodec::Encode(CombatNetworkData("Al", "Citlali", 25, 0, 5, 0, true, Deck()))});
  cases.push_back({"negative rank",
                   CombatNetworkDataCodec::Encode(CombatNetworkData("Al", "Citlali", 25, 0, -1, 0, true, Deck()))});
  cases.push_back({"background",
                   CombatNetworkDataCodec::Encode(CombatNetworkData("Al", "Citlali", 25, 0, 0, 12, true, Deck()))});
  // The constructor keeps a card back of -1, so it is the decoder that has to refuse it.
  cases.push_back({"card back",
                   CombatNetworkDataCodec::Encode(CombatNetworkData("Al", "Citlali", 25, -1, 0, 0, true, Deck()))});
  Bytes badBool = full;
  // The offset is 34: three counts' worth of bytes for the two text counts and "Al", 14 bytes of
  // hero name and 8 of numbers. The boolean sits there, just before the card count.
  badBool[4 + 4 + 4 + 2 * 7 + 8] = 2;
  cases.push_back({"boolean 2", badBool});

  for (const Malformed& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " (" << c.bytes.size() << " bytes)");
    const auto decoded = CombatNetworkDataCodec::Decode(c.bytes, c.withContent ? LiveContent::lookup() : nullptr);
    EXPECT_FALSE(decoded.ok());
    // A refusal must carry its reason, not just fail.
    EXPECT_FALSE(decoded.refusal.empty());
  }
  // The unchanged record passes even with content, so the refusals above come from the changes
  // made to it.
  EXPECT_TRUE(CombatNetworkDataCodec::Decode(full, LiveContent::lookup()).ok());
}

}  // namespace
}  // namespace vestrel
