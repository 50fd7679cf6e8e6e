/*
 * Assembles a complete card view as a tree of scene objects and hands its pieces to the face in
 * one Parts record. Build makes the root first, then the layers below it, filling the record as it
 * goes; a small local helper creates and sizes the objects and puts images and texts on them. The
 * face is added and set up only after the last piece exists, because it takes the whole record at
 * once. Optional pieces such as the overlay and the badges are switched off one by one, so
 * activating the root later does not reveal them.
 */
#include "game/battle/view/CardViewBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/CardBacksideSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/localisation/TextLocalizerUI.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using engine::VerticalAlignment;

constexpr Color MANA_COLOR{0.2f, 0.6f, 0.92f, 1.0f};
constexpr Color ENERGY_COLOR{0.95f, 0.77f, 0.06f, 1.0f};
constexpr Color ATTACK_COLOR{0.17f, 0.24f, 0.31f, 1.0f};
constexpr Color HEALTH_COLOR{0.45f, 0.08f, 0.12f, 1.0f};
constexpr Color MELEE_COLOR{0.9f, 0.49f, 0.13f, 1.0f};
constexpr Color RANGED_COLOR{0.15f, 0.68f, 0.38f, 1.0f};
constexpr Color BADGE_COLOR{0.15f, 0.6f, 0.3f, 1.0f};
constexpr Color NEW_COLOR{0.85f, 0.2f, 0.2f, 1.0f};
constexpr Color BACKSIDE_COLOR{0.16f, 0.2f, 0.3f, 1.0f};
constexpr Color NAME_COLOR{1.0f, 0.97f, 0.9f, 1.0f};
constexpr Color TEXT_COLOR{0.93f, 0.9f, 0.82f, 1.0f};

// Creates objects in one scene. Only the functions that create objects need an instance; the
// static ones add components to an object that exists already. It keeps a reference, so it must
// not outlive the scene; Build holds it as a local.
class Layout {
public:
  explicit Layout(engine::Scene& scene) : _scene(scene) {}

  // A positive inset pulls all four edges inwards, a negative one pushes them out past the parent.
  // On a 240 by 336 card, 7 gives 226 by 322 and -10 gives 260 by 356.
  GameObject* Stretch(const char* name, GameObject* parent, float inset = 0.0f) {
    GameObject* object = _scene.CreateUIObject(name, parent);
    engine::RectTransform* rect = object->rectTransform();
    rect->Stretch();
    rect->SetOffsetMin(Vector2{inset, inset});
    rect->SetOffsetMax(Vector2{-inset, -inset});
    return object;
  }

  // Placed by its centre, relative to the centre of the parent.
  GameObject* Place(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* object = _scene.CreateUIObject(name, parent);
    object->rectTransform()->PlaceByCenter(position, size);
    return object;
  }

  static engine::Image* AddImage(GameObject* object, Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    // Decoration must not take taps. The two images that should, the card's tap area and the
    // upgrade button, turn this back on in Build.
    image->SetRaycastTarget(false);
    return image;
  }

  static engine::Text* AddText(GameObject* object, float size, Color color, HorizontalAlignment horizontal,
                               bool bold = false) {
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetBold(bold);
    text->SetAlignment(horizontal, VerticalAlignment::Middle);
    text->SetWordWrap(true);
    text->SetRaycastTarget(false);
    return text;
  }

  // Returns the localiser, not the text, so callers keep the component that is in charge of the
  // words. The text is made first because the localiser needs it as its target.
  static TextLocalizerUI* AddLocalisedText(GameObject* object, float size, Color color,
                                           HorizontalAlignment horizontal, bool bold = false) {
    engine::Text* text = AddText(object, size, color, horizontal, bold);
    auto* localiser = object->AddComponent<TextLocalizerUI>();
    localiser->SetTextField(text);
    return localiser;
  }

  // A small mark turned into a diamond.
  GameObject* Diamond(const char* name, GameObject* parent, Vector2 position, float size) {
    GameObject* object = Place(name, parent, position, Vector2{size, size});
    object->transform().SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, 45.0f});
    return object;
  }

private:
  engine::Scene& _scene;
};

}  // namespace

VestrelCardFace* CardViewBuilder::Build(engine::Scene& scene, GameObject* parent, const std::string& name) {
  Layout layout(scene);
  GameObject* root = scene.CreateUIObject(name, parent);
  root->rectTransform()->SetSizeDelta(CARD_SIZE);
  auto* card = root->AddComponent<VestrelCard>();
  VestrelCardFace::Parts parts;

  // Reaches 10 units past the card on each side, which leaves a rim around it. It hangs from the
  // root, so turning the rotation parent does not turn it.
  GameObject* highlight = layout.Stretch("Highlighted Background", root, -10.0f);
  parts.highlightedBackground = Layout::AddImage(highlight, Color::White());
  highlight->SetActive(false);

  // Front and back both hang from this object, so a single rotation turns the two together.
  GameObject* rotation = layout.Stretch("Rotation Parent", root);
  parts.rotationParent = rotation;
  GameObject* front = layout.Stretch("Front Side", rotation);
  parts.frontSide = front;
  parts.rarityBorder = Layout::AddImage(layout.Stretch("Rarity Border", front), Color::Black());
  // The inset leaves a 7 unit frame of the rarity border uncovered on each side.
  parts.typeBackground = Layout::AddImage(layout.Stretch("Type Background", front, 7.0f), Color::White());

  // Everything on the front except the border and the background hangs from here, so one switch
  // hides it all and leaves a bare frame.
  GameObject* content = layout.Stretch("Hideable Content", front);
  parts.hideableContent = content;
  // Tinted fully transparent, so nothing shows until the colour is changed as well as the picture.
  // Without the aspect kept, a picture fills the whole 212 by 128 area, stretched if need be.
  parts.artwork = Layout::AddImage(layout.Place("Artwork", content, {0.0f, 52.0f}, {212.0f, 128.0f}), Color::Clear());
  parts.artwork->SetPreserveAspect(false);
  parts.cardName = Layout::AddLocalisedText(layout.Place("Card Name", content, {0.0f, 136.0f}, {192.0f, 32.0f}), 19.0f,
                                            NAME_COLOR, HorizontalAlignment::Center, true);

  for (int i = 0; i < MANA_PIPS; ++i) {
    // The pips run from x = -100 (i = 0) to x = -5 (i = 5). A square of 13 turned by 45 degrees is
    // about 18.4 wide, so the step of 19 just keeps neighbours apart.
    GameObject* pip = layout.Diamond("Mana Icon", content, {-100.0f + 19.0f * static_cast<float>(i), 158.0f}, 13.0f);
    parts.manaIcons.push_back(Layout::AddImage(pip, MANA_COLOR));
  }
  parts.energyIcon = Layout::AddImage(layout.Diamond("Energy Icon", content, {100.0f, 156.0f}, 18.0f), ENERGY_COLOR);

  GameObject* stars = layout.Place("Stars", content, {0.0f, -22.0f}, {180.0f, 26.0f});
  for (int i = 0; i < STAR_ICONS; ++i) {
    // All the stars get the same centre here; a row appears only when they are spread later
    // through starIcons.
    GameObject* star = layout.Diamond("Star", stars, {0.0f, 0.0f}, 17.0f);
    parts.starIcons.push_back(Layout::AddImage(star, Color::White()));
  }

  GameObject* skills = layout.Stretch("Creature Skills", content);
  parts.creatureSkills = skills;
  parts.creatureSkill1Icon = Layout::AddImage(layout.Place("Skill 1 Icon", skills, {-90.0f, -50.0f}, {26.0f, 26.0f}),
                                              Color::Clear());
  parts.creatureSkill1Name = Layout::AddLocalisedText(
      layout.Place("Skill 1 Name", skills, {16.0f, -50.0f}, {176.0f, 26.0f}), 16.0f, TEXT_COLOR,
      HorizontalAlignment::Left, true);
  parts.creatureSkill2Icon = Layout::AddImage(layout.Place("Skill 2 Icon", skills, {-90.0f, -79.0f}, {26.0f, 26.0f}),
                                              Color::Clear());
  parts.creatureSkill2Name = Layout::AddLocalisedText(
      layout.Place("Skill 2 Name", skills, {16.0f, -79.0f}, {176.0f, 26.0f}), 16.0f, TEXT_COLOR,
      HorizontalAlignment::Left, true);
  // The passive skill has its own parent with a canvas group, so its icon and description can be
  // faded together.
  GameObject* passive = layout.Stretch("Passive Skill", skills);
  parts.passiveSkillCanvasGroup = passive->AddComponent<engine::CanvasGroup>();
  parts.passiveSkillIcon = Layout::AddImage(layout.Place("Passive Icon", passive, {-90.0f, -110.0f}, {26.0f, 26.0f}),
                                            Color::Clear());
  parts.passiveSkillDescription = Layout::AddLocalisedText(
      layout.Place("Passive Description", passive, {16.0f, -110.0f}, {176.0f, 32.0f}), 12.0f, TEXT_COLOR,
      HorizontalAlignment::Left);

  // This area (y from -142 to -30) covers the skill rows (about -126 to -37), so the two blocks
  // are alternatives, each with its own parent object to switch.
  GameObject* effect = layout.Place("Spell Effect", content, {0.0f, -86.0f}, {204.0f, 112.0f});
  parts.spellEffect = effect;
  parts.effectDescription = Layout::AddLocalisedText(effect, 16.0f, TEXT_COLOR, HorizontalAlignment::Center);

  GameObject* attack = layout.Place("Attack Power", content, {-94.0f, -146.0f}, {44.0f, 44.0f});
  parts.attackPowerUi = attack;
  Layout::AddImage(attack, ATTACK_COLOR);
  parts.attackPowerAmount = Layout::AddText(layout.Stretch("Amount", attack), 24.0f, Color::White(),
                                            HorizontalAlignment::Center, true);
  GameObject* health = layout.Place("Health", content, {94.0f, -146.0f}, {44.0f, 44.0f});
  parts.healthUi = health;
  parts.healthIcon = Layout::AddImage(health, HEALTH_COLOR);
  parts.healthAmount = Layout::AddText(layout.Stretch("Amount", health), 24.0f, Color::White(),
                                       HorizontalAlignment::Center, true);
  // Both marks lie on the same spot and start active, so one has to be hidden for the other to
  // read clearly.
  parts.meleeIcon = Layout::AddImage(layout.Diamond("Melee Icon", content, {-62.0f, -156.0f}, 14.0f), MELEE_COLOR);
  parts.rangedIcon = Layout::AddImage(layout.Place("Ranged Icon", content, {-62.0f, -156.0f}, {16.0f, 16.0f}),
                                      RANGED_COLOR);

  GameObject* back = layout.Stretch("Backside", rotation);
  // Turned with the card, so it reads the right way round once the card lies face down.
  back->transform().SetLocalEulerAngles(VestrelCardFace::FACE_DOWN_ROTATION);
  parts.backside = Layout::AddImage(back, BACKSIDE_COLOR);
  // The front stays active and the back does not, so a new view starts face up.
  back->SetActive(false);

  GameObject* overlay = layout.Stretch("Black Overlay", root);
  Layout::AddImage(overlay, Color{0.0f, 0.0f, 0.0f, 0.55f});
  parts.blackOverlay = overlay;
  overlay->SetActive(false);

  // A transparent image over the whole card gives it a single tap area, since the visible pieces
  // ignore taps.
  parts.raycastImage = Layout::AddImage(layout.Stretch("Raycast Image", root), Color::Clear());
  parts.raycastImage->SetRaycastTarget(true);

  // Centred near the top right corner, the badge sticks out 8 units past both edges: 110 + 18 =
  // 128 against 120, and 158 + 18 = 176 against 168.
  GameObject* selected = layout.Place("Amount Selected", root, {110.0f, 158.0f}, {36.0f, 36.0f});
  Layout::AddImage(selected, BADGE_COLOR);
  parts.amountSelectedText = Layout::AddText(layout.Stretch("Amount", selected), 22.0f, Color::White(),
                                             HorizontalAlignment::Center, true);
  parts.amountSelectedObj = selected;
  selected->SetActive(false);

  GameObject* fresh = layout.Place("Newly Unlocked", root, {-112.0f, 160.0f}, {28.0f, 28.0f});
  Layout::AddImage(fresh, NEW_COLOR);
  // The mark's text is fixed, so it is set here and not passed on in the parts.
  Layout::AddText(layout.Stretch("Mark", fresh), 20.0f, Color::White(), HorizontalAlignment::Center, true)->SetText("!");
  parts.newlyUnlockedParent = fresh;
  fresh->SetActive(false);

  GameObject* upgrade = layout.Place("Upgrade Button", root, {0.0f, -170.0f}, {110.0f, 34.0f});
  auto* upgradeImage = Layout::AddImage(upgrade, BADGE_COLOR);
  upgradeImage->SetRaycastTarget(true);
  parts.upgradeButton = upgrade->AddComponent<engine::Button>();
  parts.upgradeButton->SetTargetGraphic(upgradeImage);
  Layout::AddText(layout.Stretch("Arrow", upgrade), 22.0f, Color::White(), HorizontalAlignment::Center, true)
      ->SetText("\u25B2");
  parts.upgradeButtonParent = upgrade;
  upgrade->SetActive(false);

  auto* face = root->AddComponent<VestrelCardFace>();
  // The record must be complete by now: a piece created after this call would not reach the face.
  // The backside sprite is set only once the face has its parts.
  face->Setup(card, parts);
  // Backside 0 is the starting one. If the settings or that entry are missing, the back keeps its
  // plain colour.
  if (const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings()) {
    if (const CardBacksideSO* standard = settings->GetCardBackside(0)) face->SetBacksideSprite(standard->sprite());
  }
  root->SetActive(false);
  return face;
}

}  // namespace vestrel
