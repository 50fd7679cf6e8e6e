/*
 * Lays out a fixed sheet of sample cards for checking by eye: three rows of four card faces in
 * different modes and states, then a row with two obtained-card tiles and a hero.
 * BuildCardFacesScene makes the canvas, stops with a message if the card settings are absent,
 * turns saving off and then fills the rows from top to bottom. Each face is built empty with its
 * caption, given a fresh battle record, and only then marked as damaged, selected, grey and so on.
 * The tiles and the hero are put together from plain coloured boxes and handed to the game's
 * shared display components, so those run here without their usual artwork around them.
 */
#include "app/CardFacesScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemData.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/SimpleHeroDisplay.h"
#include "game/ui/general/SimpleVestrelCard.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Positions passed with this anchor are offsets from the middle of the parent, with y growing
// upwards.
constexpr Vector2 CENTRE{0.5f, 0.5f};
// Four columns at this step are centred on -393, -131, 131 and 393. A label is 256 wide, so
// neighbouring captions stay 6 units apart.
constexpr float COLUMN_STEP = 262.0f;
// From the centre of a face down to the centre of its caption.
constexpr float LABEL_OFFSET = -216.0f;

void Label(GameObject* parent, Vector2 position, const std::string& text, float size = 22.0f) {
  ui_parts::Label(ui_parts::Place(parent, "Label", CENTRE, position, Vector2{256.0f, 60.0f}), size, Color::FromBytes(214, 220, 229))
      ->SetText(text);
}

// Columns run from 0 to 3; subtracting 1.5 centres the four on the canvas, so column 0 lands at
// -1.5 * 262 = -393. The returned face has no card yet: the caller must set its battle data before
// adding marks to it.
VestrelCardFace* Face(engine::Scene& scene, GameObject* parent, int column, float y, const std::string& caption) {
  const Vector2 position{(static_cast<float>(column) - 1.5f) * COLUMN_STEP, y};
  VestrelCardFace* face = CardViewBuilder::Build(scene, parent, caption);
  face->gameObject().rectTransform()->SetAnchoredPosition(position);
  Label(parent, Vector2{position.x, y + LABEL_OFFSET}, caption);
  return face;
}

// A new record on each call, so damage or rage put on one face does not show on another with the
// same card; JaguarWarrior appears in several.
std::shared_ptr<CardBattleData> Record(const std::string& name, int level, int effect) {
  return std::make_shared<CardBattleData>(CardData(name, level, effect));
}

// Stretched over its parent, inset by as much on every side.
GameObject* Inset(GameObject* parent, const char* name, float inset) {
  GameObject* object = ui_parts::Stretched(parent, name);
  // The lower left corner moves in by a positive offset and the upper right one by a negative
  // offset. An inset of 6 in the 170x238 tile leaves 158x226.
  object->rectTransform()->SetOffsetMin(Vector2{inset, inset});
  object->rectTransform()->SetOffsetMax(Vector2{-inset, -inset});
  return object;
}

// The tiles' bold one-line figures and names.
engine::Text* Figure(GameObject* object, float size) {
  engine::Text* text = ui_parts::Label(object, size, Color::White());
  text->SetBold(true);
  text->SetWordWrap(false);
  return text;
}

// The tile of an obtained card, as a card pack shows it.
SimpleVestrelCard* Tile(GameObject* parent, Vector2 position) {
  GameObject* tile = ui_parts::Place(parent, "Obtained Card", CENTRE, position, Vector2{170.0f, 238.0f});
  SimpleVestrelCard::Parts parts;
  // The border fills the whole tile and the background covers all but its outer 6 units, so what
  // remains visible of the border is a frame.
  parts.rarityBorder = ui_parts::Fill(ui_parts::Stretched(tile, "Rarity Border"), Color::Black());
  parts.typeBackground = ui_parts::Fill(Inset(tile, "Type Background", 6.0f), Color::White());
  parts.artwork = ui_parts::Fill(ui_parts::Place(tile, "Artwork", CENTRE, Vector2{0.0f, 30.0f}, Vector2{150.0f, 100.0f}), Color::Clear());
  GameObject* name = ui_parts::Place(tile, "Card Name", CENTRE, Vector2{0.0f, 96.0f}, Vector2{150.0f, 26.0f});
  // The localizer and the text it writes to sit on the same object; it has to be told which text
  // field is its own.
  parts.cardName = name->AddComponent<TextLocalizerUI>();
  parts.cardName->SetTextField(Figure(name, 15.0f));
  // Room for six mana pips, at x from -70 to 0 in steps of 14. Each is 10 wide, which leaves gaps
  // of 4 and keeps the row clear of the energy icon at 72.
  for (int i = 0; i < 6; ++i) {
    GameObject* pip = ui_parts::Place(tile, "Mana Icon", CENTRE, Vector2{-70.0f + 14.0f * static_cast<float>(i), 112.0f},
                            Vector2{10.0f, 10.0f});
    parts.manaIcons.push_back(ui_parts::Fill(pip, Color{0.2f, 0.6f, 0.92f, 1.0f}));
  }
  parts.energyIcon = ui_parts::Fill(ui_parts::Place(tile, "Energy Icon", CENTRE, Vector2{72.0f, 110.0f}, Vector2{14.0f, 14.0f}),
                              Color{0.95f, 0.77f, 0.06f, 1.0f});
  parts.amountObtained = Figure(ui_parts::Place(tile, "Amount", CENTRE, Vector2{0.0f, -50.0f}, Vector2{150.0f, 40.0f}), 32.0f);
  GameObject* box = ui_parts::Place(tile, "Item Box", CENTRE, Vector2{0.0f, -96.0f}, Vector2{120.0f, 34.0f});
  // The group sits on the item box and not on the tile, so fading it leaves the card itself as it
  // is.
  parts.canvasGroup = box->AddComponent<engine::CanvasGroup>();
  ui_parts::Fill(box, Color{0.1f, 0.12f, 0.18f, 0.9f});
  parts.itemBox.box = box;
  parts.itemBox.icon = ui_parts::Fill(ui_parts::Place(box, "Icon", CENTRE, Vector2{-36.0f, 0.0f}, Vector2{26.0f, 26.0f}),
                                Color{0.85f, 0.7f, 0.3f, 1.0f});
  parts.itemBox.amount = Figure(ui_parts::Place(box, "Amount", CENTRE, Vector2{16.0f, 0.0f}, Vector2{70.0f, 30.0f}), 20.0f);
  GameObject* fresh = ui_parts::Place(tile, "Newly Unlocked", CENTRE, Vector2{-84.0f, 118.0f}, Vector2{22.0f, 22.0f});
  ui_parts::Fill(fresh, Color{0.85f, 0.2f, 0.2f, 1.0f});
  Figure(ui_parts::Stretched(fresh, "Mark"), 18.0f)->SetText("!");
  // The display gets the whole mark, background and sign, as one object to switch. It starts
  // hidden.
  parts.newlyUnlockedParent = fresh;
  fresh->SetActive(false);
  auto* display = tile->AddComponent<SimpleVestrelCard>();
  // Setup comes last, once every part exists. The tile still shows no card until the caller uses
  // SetUI.
  display->Setup(parts);
  return display;
}

SimpleHeroDisplay* Hero(GameObject* parent, Vector2 position) {
  GameObject* hero = ui_parts::Place(parent, "Hero", CENTRE, position, Vector2{170.0f, 170.0f});
  // The portrait is the hero object's own image, and the level badge is a child placed at its
  // lower right corner.
  engine::Image* portrait = ui_parts::Fill(hero, Color{0.55f, 0.45f, 0.3f, 1.0f});
  GameObject* badge = ui_parts::Place(hero, "Level", CENTRE, Vector2{60.0f, -60.0f}, Vector2{52.0f, 52.0f});
  ui_parts::Fill(badge, Color{0.15f, 0.6f, 0.3f, 1.0f});
  engine::Text* level = Figure(ui_parts::Stretched(badge, "Text"), 28.0f);
  auto* display = hero->AddComponent<SimpleHeroDisplay>();
  display->Setup(portrait, level);
  return display;
}

}  // namespace

void BuildCardFacesScene(engine::Scene& scene) {
  GameObject* root = MakeScreenCanvas(scene, "Canvas", Vector2{1080.0f, 1920.0f});
  ui_parts::Fill(ui_parts::Stretched(root, "Background"), Color::FromBytes(27, 42, 65));
  Label(root, Vector2{0.0f, 900.0f}, "Card faces", 40.0f);

  // Leaves before any face is built and before saving is turned off; the canvas then holds just
  // the title and this message.
  if (SOLibrary::vestrelCardSettings() == nullptr) {
    Label(root, Vector2{0.0f, 0.0f}, "The card settings did not load: see the log", 30.0f);
    return;
  }
  // Shown on the profile in memory only.
  SaveMaster::DisableSaving(true);

  // Row 1: face up in Normal mode.
  const float row1 = 620.0f;
  // These calls leave out the mode and get the default one. The first three rows are 490 units
  // apart: this row's captions sit at 620 - 216 = 404, well above the centre of the next row at
  // 130.
  Face(scene, root, 0, row1, "Normal: rare creature, level 3")->SetCardBattleData(Record("BoneWalker", 3, -1));
  Face(scene, root, 1, row1, "Normal: spell")->SetCardBattleData(Record("Firebolt", 1, -1));
  Face(scene, root, 2, row1, "Normal: counter")->SetCardBattleData(Record("SpikeTrap", 1, -1));
  Face(scene, root, 3, row1, "Legendary, level 7, effect")->SetCardBattleData(Record("JaguarKing", 7, 3));

  // Row 2: the other modes and a locked card.
  const float row2 = 130.0f;
  Face(scene, root, 0, row2, "BacksideOnly")
      ->SetCardBattleData(Record("JaguarWarrior", 1, -1), nullptr, CardDisplayMode::BacksideOnly);
  Face(scene, root, 1, row2, "TypeBackgroundOnly")
      ->SetCardBattleData(Record("JaguarWarrior", 1, -1), nullptr, CardDisplayMode::TypeBackgroundOnly);
  // A locked card given copies is unlocked, newly, with copies to spare for its next level.
  if (CardProgressData* progress = SaveMaster::playerData().GetCardProgressData("FeatheredHarpy")) {
    // Only a card still at level 0 gets the copies, so a profile that already has it is left
    // alone. This must come before the face below is given its data, since that face is meant to
    // show the result.
    if (progress->level() == 0) progress->AddCopiesOwned(20);
  }
  Face(scene, root, 2, row2, "Upgradeable, newly unlocked")
      ->SetCardBattleData(Record("FeatheredHarpy", 1, -1), nullptr, CardDisplayMode::Upgradeable);
  VestrelCardFace* locked = Face(scene, root, 3, row2, "Locked (grey)");
  locked->SetCardBattleData(Record("SunSerpent", 1, -1), nullptr, CardDisplayMode::Upgradeable);
  // Asked for outright and not worked out from the profile, so the face turns grey even if the
  // player owns this card.
  locked->SetGrayscaleMaterials();

  // Row 3: battle and list marks.
  const float row3 = -360.0f;
  VestrelCardFace* battle = Face(scene, root, 0, row3, "Enraged, overhealed, playable");
  battle->SetCardBattleData(Record("JaguarWarrior", 2, -1));
  // The marks go on the card behind the face, so the battle data has to be set first. The record
  // is new and undamaged, which is why restoring 5 health counts as overhealing.
  battle->card()->SetEnraged(3);
  battle->card()->RestoreHealth(5, false);
  battle->SetHighlighted(true, false);
  VestrelCardFace* picked = Face(scene, root, 1, row3, "Selected twice in a list");
  picked->SetCardBattleData(Record("ObsidianGuard", 1, 1));
  picked->SetHighlighted(true, true);
  // One call for each time the card is picked; two of them make the caption true.
  picked->AddAmountSelected();
  picked->AddAmountSelected();
  VestrelCardFace* unselectable = Face(scene, root, 2, row3, "Not a target (unselectable)");
  unselectable->SetCardBattleData(Record("EagleScout", 1, -1));
  unselectable->SetSelectable(false);
  VestrelCardFace* spent = Face(scene, root, 3, row3, "Silenced, revived");
  spent->SetCardBattleData(Record("BoneWalker", 1, -1));
  // Takes 3 damage before the other marks. The revived flag is set on the battle data itself,
  // while damage and silence go through the card.
  spent->card()->TakeFixedDamage(3, DamageType::TrueDamage);
  spent->card()->cardBattleData()->SetHasRevived(true);
  spent->card()->SetSilenced(false);

  // Row 4: the shared displays on the same cards.
  const float row4 = -770.0f;
  const float x0 = -1.5f * COLUMN_STEP;
  // An empty item means that the card itself was obtained, three times here; the next tile passes
  // an item to show what came in its place.
  Tile(root, Vector2{x0, row4})->SetUI(SOLibrary::GetCardSO("JaguarWarrior"), 3, ItemData());
  // These captions are raised by 60. At -770 - 216 = -986 they would fall off the canvas, which
  // ends at -960; at -926 a label 60 high reaches down to -956 and just fits.
  Label(root, Vector2{x0, row4 + LABEL_OFFSET + 60.0f}, "Obtained card x3");
  Tile(root, Vector2{x0 + COLUMN_STEP, row4})
      ->SetUI(SOLibrary::GetCardSO("FeatheredHarpy"), 1, ItemData("CommonSoul", 4));
  Label(root, Vector2{x0 + COLUMN_STEP, row4 + LABEL_OFFSET + 60.0f}, "Obtained as an item");
  // The hero takes the third column, and the fourth stays free. With no heroes loaded the place is
  // left empty, because front() needs at least one entry.
  if (const auto heroes = SOLibrary::GetAllHeroSOs(); !heroes.empty()) {
    Hero(root, Vector2{x0 + 2.0f * COLUMN_STEP, row4})->SetUI(heroes.front(), 12);
    Label(root, Vector2{x0 + 2.0f * COLUMN_STEP, row4 + LABEL_OFFSET + 60.0f}, "Hero, level 12");
  }
}

// The builder captures nothing: everything it shows comes from the loaded library and the profile
// in memory at the time the scene is built.
void RegisterCardFacesScene(engine::SceneManager& scenes) {
  scenes.RegisterScene(CARD_FACES_SCENE_NAME, [](engine::Scene& scene) { BuildCardFacesScene(scene); });
}

}  // namespace vestrel
