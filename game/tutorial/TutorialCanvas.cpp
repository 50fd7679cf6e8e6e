/*
 * Builds the object trees of the two guides in code and wires them to their managers. Both use
 * BuildInstructionTextMask for the dimmed pointer: the home guide gets one, the battle guide four.
 * The builders collect the created objects in a Parts struct and pass it to the manager's Setup as
 * the last step of the wiring. Everything starts hidden, and both builders return the canvas.
 */
#include "game/tutorial/TutorialCanvas.h"

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/campaign/CampaignMapTab.h"
#include "engine/ui/IPointerClickHandler.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/tutorial/CombatTutorialManager.h"
#include "game/tutorial/InstructionTextMask.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTextBox.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/UiParts.h"

namespace vestrel::tutorial_canvas {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_parts::Fill;
using ui_parts::Label;
using ui_parts::Place;
using ui_parts::Stretched;

const Color DIM{0.0f, 0.0f, 0.0f, 0.72f};
const Color FRAME = HexColor("#F9D56E");
const Color PANEL = HexColor("#F4EBD9");
const Color INK = HexColor("#3B2F2A");
constexpr float FRAME_WIDTH = 8.0f;

}  // namespace

// Returns the mask with its root inactive; the owner activates it for a step that needs it. The
// sizes and positions given to the dims and the cut-out here are placeholders until
// SetInstructionSizePosition lays them out.
InstructionTextMask* BuildInstructionTextMask(GameObject* parent, const char* name) {
  GameObject* root = Stretched(parent, name);
  InstructionTextMask::Parts parts;
  // The order is fixed by SetInstructionSizePosition, which addresses the panels by index: 0 left,
  // 1 right, 2 above, 3 below. Swapping two names only mislabels them, but the index decides where
  // a panel goes.
  const std::array<const char*, 4> dimNames{"Dim Left", "Dim Right", "Dim Up", "Dim Down"};
  for (std::size_t i = 0; i < 4; ++i) {
    parts.dims[i] = Place(root, dimNames[i], {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    Fill(parts.dims[i], DIM, /*raycast=*/true);  // the dim takes every tap beside the cut-out
  }
  // The cut-out's frame: four bars around the hole, never in the way of the tap.
  parts.cutOut = Place(root, "Cut Out", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  // Anchor pairs for the left, right, top and bottom edges of the cut-out. Because the bars are
  // anchored to the edges, resizing the cut-out is enough to move the whole frame.
  const std::array<std::pair<Vector2, Vector2>, 4> bars{{{{0.0f, 0.0f}, {0.0f, 1.0f}},
                                                          {{1.0f, 0.0f}, {1.0f, 1.0f}},
                                                          {{0.0f, 1.0f}, {1.0f, 1.0f}},
                                                          {{0.0f, 0.0f}, {1.0f, 0.0f}}}};
  for (const auto& [min, max] : bars) {
    GameObject* bar = parent->scene().CreateUIObject("Frame", parts.cutOut);
    engine::RectTransform* rect = bar->rectTransform();
    rect->SetAnchors(min, max);
    const bool vertical = min.x == max.x;
    // Along its edge a bar is two frame widths longer than the cut-out, so the corners close:
    // beside a hole 320 high, the vertical bars are 320 + 16 = 336 long.
    rect->SetSizeDelta(vertical ? Vector2{FRAME_WIDTH, 2.0f * FRAME_WIDTH} : Vector2{2.0f * FRAME_WIDTH, FRAME_WIDTH});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    Fill(bar, FRAME);
  }
  // Must stay in TextPosition order, since InstructionTextMask uses the enum value as the index
  // into these panels.
  const std::array<const char*, 4> textNames{"Instruction Up", "Instruction Down", "Instruction Right",
                                             "Instruction Left"};
  for (std::size_t i = 0; i < 4; ++i) {
    // The last two stand beside the hole, where there is less width, so they are narrow and tall.
    const bool sideways = i >= 2;
    const Vector2 size = sideways ? Vector2{440.0f, 360.0f} : Vector2{900.0f, 230.0f};
    GameObject* panel = Place(root, textNames[i], {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Fill(panel, PANEL);
    // Leaves a margin of 25 left and right and 15 above and below: a 900 by 230 panel holds an 850
    // by 200 text.
    GameObject* text = Place(panel, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {size.x - 50.0f, size.y - 30.0f});
    parts.instructionTexts[i] = panel;
    parts.texts[i] = Label(text, 44.0f, INK);
    // All four start hidden; SetInstructionText turns on the one for the chosen side.
    panel->SetActive(false);
  }
  auto* mask = root->AddComponent<InstructionTextMask>();
  // Setup copies the pointers out of parts, so it has to follow the loops that fill them.
  mask->Setup(parts);
  root->SetActive(false);
  return mask;
}

// The home objects are looked up by path while this runs, so they have to be in the scene before
// the call.
GameObject* BuildHomeTutorial(engine::Scene& scene, const HomeParts& parts) {
  GameObject* canvas = MakeScreenCanvas(scene, HOME_CANVAS, Vector2{1080.0f, 1920.0f}, TUTORIAL_SORTING);
  GameObject* root = Stretched(canvas, "Tutorial Root");

  // The tap catcher behind the talking character and the waits.
  GameObject* fadeObject = Stretched(root, "Fade Panel");
  engine::Image* fadeImage = Fill(fadeObject, Color{0.0f, 0.0f, 0.0f, 0.45f}, true);
  auto* fade = fadeObject->AddComponent<FadePanel>();
  fade->Setup(fadeImage);

  GameObject* character = Place(root, "Character Explanation", {0.5f, 0.0f}, {0.0f, 430.0f}, {1040.0f, 760.0f});
  GameObject* portrait = Place(character, "Guide", {0.0f, 1.0f}, {190.0f, -150.0f}, {340.0f, 340.0f});
  Fill(portrait, Color::White())->SetTexturePath(GUIDE_PICTURE);
  // Keeps the picture's proportions inside the square 340 by 340 frame.
  portrait->GetComponent<engine::Image>()->SetPreserveAspect(true);
  GameObject* bubble = Place(character, "Text Box", {0.5f, 0.0f}, {0.0f, 230.0f}, {1000.0f, 420.0f});
  Fill(bubble, PANEL);
  GameObject* textObject = Place(bubble, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 360.0f});
  engine::Text* text = Label(textObject, 46.0f, INK, engine::HorizontalAlignment::Left);
  auto* box = bubble->AddComponent<TutorialTextBox>();
  box->Setup(text);
  character->SetActive(false);

  InstructionTextMask* mask = BuildInstructionTextMask(root, "Instruction Text Mask");

  TutorialManager::Parts managerParts;
  managerParts.tutorialCanvas = canvas;
  managerParts.instructionTextMask = mask;
  managerParts.tutorialTextBox = box;
  managerParts.characterExplanationParent = character;
  managerParts.fadePanel = fade;
  managerParts.levelManager = parts.levelManager;
  managerParts.campaignMap = scene.FindObjectOfType<CampaignMapTab>(true);
  managerParts.gameModeSelector = parts.gameModeSelector;
  // Without the view, homeMap keeps the default it has in Parts.
  if (GameObject* view = scene.Find("Home/Home Map/Map View")) managerParts.homeMap = view->GetComponent<engine::ScrollView>();
  managerParts.rewardsDisplayer = parts.rewardsDisplayer;
  managerParts.eventButtons = parts.eventButtons;
  for (const char* name : {"Home/Home Map/Event Buttons", "Home/Home Map/Daily Buttons"}) {
    // Names that are not found are left out, so the list holds no null entries from here.
    if (GameObject* object = scene.Find(name)) managerParts.componentsToDisable.push_back(object);
  }
  // Unlike the battle guide's manager, this one sits on the canvas itself, so deactivating the
  // canvas below also deactivates the object that carries it.
  auto* manager = canvas->AddComponent<TutorialManager>();
  manager->Setup(managerParts);
  canvas->SetActive(false);
  return canvas;
}

// Returns the canvas, not the holder that carries the manager. The holder has the name
// COMBAT_CANVAS, while the canvas has a name of its own, so a search for COMBAT_CANVAS leads to
// the manager's object.
GameObject* BuildCombatTutorial(engine::Scene& scene, const CombatParts& parts) {
  // The manager lives outside the canvas: it must wake even when the canvas stays hidden.
  GameObject* holder = scene.CreateGameObject(COMBAT_CANVAS);
  GameObject* canvas = MakeScreenCanvas(scene, "Combat Tutorial Canvas", Vector2{1080.0f, 1920.0f}, COMBAT_TUTORIAL_SORTING);
  CombatTutorialManager::Parts managerParts;
  managerParts.tutorialCanvas = canvas;
  // One mask for each kind of target: buttons, hand cards, board creatures and the deck.
  // CombatTutorialManager switches them on and off separately.
  managerParts.instructionTextMask = BuildInstructionTextMask(canvas, "Instruction Text Mask");
  managerParts.instructionTextMaskHand = BuildInstructionTextMask(canvas, "Instruction Text Mask Hand");
  managerParts.instructionTextMaskField = BuildInstructionTextMask(canvas, "Instruction Text Mask Field");
  managerParts.instructionTextMaskDeck = BuildInstructionTextMask(canvas, "Instruction Text Mask Deck");
  managerParts.playerCardController = parts.player;
  managerParts.aiCardController = parts.enemy;
  managerParts.inputBlocker = parts.inputBlocker;
  managerParts.battleFlowButtons = parts.battleFlowButtons;
  managerParts.battleResultManager = parts.battleResultManager;
  managerParts.faceOf = parts.faceOf;
  engine::Ref<CardController> player(parts.player);
  // The pile is asked again at each call, because its top changes as cards are drawn. The closure
  // holds a Ref to the side and its own copy of pileTopOf, as it is kept by the manager after
  // parts is gone. The test of pileTopOf matters, since calling an empty std::function throws.
  managerParts.deckFace = [player, pileTopOf = parts.pileTopOf]() -> GameObject* {
    const CardController* side = player.get();
    const CardStack* pile = side != nullptr ? side->deck() : nullptr;
    return pile != nullptr && pileTopOf ? pileTopOf(pile) : nullptr;
  };
  engine::Ref<GameObject> portrait(parts.playerPortrait);
  managerParts.setAvatarButtonEnabled = [portrait](bool enabled) {
    GameObject* object = portrait.get();
    if (object == nullptr) return;
    for (const auto& component : object->components()) {
      // Only the components that handle clicks are switched, so the portrait stays visible while
      // its tap is off.
      if (dynamic_cast<engine::IPointerClickHandler*>(component.get()) != nullptr) component->SetEnabled(enabled);
    }
  };
  // Hidden by default; the manager's Awake shows it in a battle that has the guide.
  canvas->SetActive(false);
  auto* manager = holder->AddComponent<CombatTutorialManager>();
  manager->Setup(managerParts);
  return canvas;
}

}  // namespace vestrel::tutorial_canvas
