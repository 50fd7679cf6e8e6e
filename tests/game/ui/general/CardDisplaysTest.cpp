/*
 * Builds an obtained-card tile and a hero display out of bare scene objects, then checks what each
 * one shows after SetUI. A helper assembles the tile's parts, hands them to Setup and keeps a
 * copy, so the tests can look at the same child objects the display changes. SetUI has to come
 * after Setup, because it writes into those parts. Expected names, artwork and colours are read
 * from the card, hero and settings data, while counts and texts are written out by hand. Both
 * tests end with a null argument, which must clear or hide the display and log an error.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemData.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/support/ProfileFixture.h"
#include "game/ui/general/SimpleHeroDisplay.h"
#include "game/ui/general/SimpleVestrelCard.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

using engine::GameObject;

class CardDisplaysTest : public ProfileTest {
protected:
  GameObject* UI(const char* name, GameObject* parent = nullptr) { return h.scene().CreateUIObject(name, parent); }
  engine::Image* Image(const char* name, GameObject* parent) { return UI(name, parent)->AddComponent<engine::Image>(); }
  engine::Text* Text(const char* name, GameObject* parent) { return UI(name, parent)->AddComponent<engine::Text>(); }

  // Returns a display that is ready for SetUI. Each call builds a new tile and overwrites
  // tileParts, so the assertions describe the tile made last.
  SimpleVestrelCard* Tile() {
    GameObject* tile = UI("Tile");
    SimpleVestrelCard::Parts parts;
    GameObject* name = UI("Name", tile);
    parts.cardName = name->AddComponent<TextLocalizerUI>();
    // The localizer and the text it writes to sit on the same object, and the link between them
    // must be made by hand.
    parts.cardName->SetTextField(name->AddComponent<engine::Text>());
    parts.typeBackground = Image("Background", tile);
    parts.rarityBorder = Image("Border", tile);
    parts.artwork = Image("Artwork", tile);
    // Four icons are more than any case below needs, so the test also sees that the spare ones are
    // switched off.
    for (int i = 0; i < 4; ++i) parts.manaIcons.push_back(Image("Mana", tile));
    parts.energyIcon = Image("Energy", tile);
    parts.amountObtained = Text("Amount", tile);
    parts.itemBox.box = UI("Item Box", tile);
    parts.itemBox.icon = Image("Icon", parts.itemBox.box);
    parts.itemBox.amount = Text("Item Amount", parts.itemBox.box);
    parts.canvasGroup = tile->AddComponent<engine::CanvasGroup>();
    parts.newlyUnlockedParent = UI("New", tile);
    // The copy holds the same pointers that Setup receives, so changes made by the display are
    // visible through it.
    tileParts = parts;
    auto* display = tile->AddComponent<SimpleVestrelCard>();
    display->Setup(parts);
    return display;
  }
  // Counts icons by their own active flag, so a hidden parent would not lower the result. The
  // pointers must not be null.
  static int Shown(const std::vector<engine::Image*>& images) {
    int shown = 0;
    for (const engine::Image* image : images) shown += image->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }

  EngineHarness h;
  SimpleVestrelCard::Parts tileParts;
};

TEST_F(CardDisplaysTest, TheObtainedCardTileCountsTheItemWhenThereIsOne) {
  SimpleVestrelCard* tile = Tile();
  // One tile serves all rows, so each row must also undo the one before: Firebolt opens the item
  // box and LuckyDraw has to close it again. LuckyDraw's item has an amount of 9 but an empty
  // name, which makes it invalid, so the tile falls back to the 2 cards obtained and shows "x2".
  const struct {
    const char* card;
    int amountObtained;
    ItemData item;
    int count;
    const char* countText;
    int pips;
    bool energy;
  } cases[] = {
      {"JaguarWarrior", 3, ItemData(), 3, "x3", 0, true},
      {"Firebolt", 1, ItemData("Gold", 40), 40, "x40", 2, false},
      {"LuckyDraw", 2, ItemData("", 9), 2, "x2", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    const CardSO& card = Card(c.card);
    tile->SetUI(&card, c.amountObtained, c.item);
    EXPECT_TRUE(tile->gameObject().activeSelf());
    EXPECT_EQ(tile->shownCount(), c.count);
    EXPECT_EQ(tileParts.amountObtained->text(), c.countText);
    const bool item = c.item.isValid();
    EXPECT_EQ(tileParts.itemBox.box->activeSelf(), item);
    EXPECT_EQ(tileParts.canvasGroup->enabled(), item);
    if (item) {
      EXPECT_EQ(tileParts.itemBox.amount->text(), std::to_string(c.item.amount()));
    }
    EXPECT_EQ(Shown(tileParts.manaIcons), c.pips);
    EXPECT_EQ(tileParts.energyIcon->gameObject().activeSelf(), c.energy);
    EXPECT_EQ(tileParts.cardName->localisedString().key(), card.cardName().key());
    EXPECT_EQ(tileParts.artwork->texturePath(), card.artwork());
    EXPECT_EQ(tileParts.typeBackground->texturePath(), SOLibrary::vestrelCardSettings()->GetBackground(card.cardType()));
    EXPECT_EQ(tileParts.rarityBorder->color(), SOLibrary::vestrelCardSettings()->GetRarityColor(card.rarity()));
  }
  // The newly-unlocked mark follows the player's progress.
  EXPECT_FALSE(tileParts.newlyUnlockedParent->activeSelf());
  // The assertion above reads the state LuckyDraw left behind. Ownership is raised before SetUI,
  // since the mark is checked only after the tile is filled again.
  Progress("StoneGolem").AddCopiesOwned(1);
  tile->SetUI(&Card("StoneGolem"), 1, ItemData());
  EXPECT_TRUE(tileParts.newlyUnlockedParent->activeSelf());

  engine::LogCapture log;
  // The tile is still active from StoneGolem, so being inactive afterwards is the work of this
  // call.
  tile->SetUI(nullptr, 1, ItemData());
  EXPECT_FALSE(tile->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("no card", spdlog::level::err));
}

TEST_F(CardDisplaysTest, TheHeroDisplayShowsThePortraitAndTheLevel) {
  GameObject* object = UI("Hero");
  engine::Image* portrait = object->AddComponent<engine::Image>();
  engine::Text* level = Text("Level", object);
  auto* display = object->AddComponent<SimpleHeroDisplay>();
  display->Setup(portrait, level);
  const HeroSO* hero = Hero("Itzel");
  // Stops the test here if the hero is missing, because the lines below dereference it.
  ASSERT_NE(hero, nullptr);
  display->SetUI(hero, 7);
  EXPECT_EQ(portrait->texturePath(), hero->avatarSprite());
  EXPECT_EQ(level->text(), "7");

  engine::LogCapture log;
  // The portrait and the "7" are still set from the call above, so the empty strings show that old
  // content is cleared. The level 3 is ignored without a hero.
  display->SetUI(nullptr, 3);
  EXPECT_EQ(portrait->texturePath(), "");
  EXPECT_EQ(level->text(), "");
  EXPECT_TRUE(log.Contains("no hero", spdlog::level::err));
}

}  // namespace
}  // namespace vestrel::test
