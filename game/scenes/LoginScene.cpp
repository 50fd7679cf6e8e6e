/*
 * Builds the login screen, its language choice and the community invite out of plain UI objects,
 * then hands those objects to the components that run them. BuildLoginScene creates the scene
 * systems first, because the input blocker and level manager come from them, and gathers the
 * widgets in a view that LoginScreen receives at the end. Button handlers hold a Ref and do
 * nothing once their target is gone. The two popups share one backdrop builder and start hidden
 * until their display opens them.
 */
#include "game/scenes/LoginScene.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/accounts/CloudLoadDisplay.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/login/JoinDiscordDisplay.h"
#include "game/login/LanguageSelectionDisplay.h"
#include "game/login/LoginScreen.h"
#include "game/login/LoginScreenAnimationResizer.h"
#include "game/scenes/ShellScenes.h"
#include "game/settings/SettingsWidgets.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace widgets;

// Higher canvases lie in front: the language choice at 60 covers the login canvas at 0.
constexpr int LANGUAGE_SORTING = 60;
constexpr int COMMUNITY_SORTING = 28;
const Color NIGHT = HexColor("#14213D");
const Color GOLD = HexColor("#FCA311");
const Color GREEN = HexColor("#2E7D4F");
const Color BLUE = HexColor("#3D5A80");
const Color PANEL = HexColor("#F4EBD9");
const Color INK = HexColor("#3B2F2A");

// Positions and sizes in this file are in units of this reference size, not in screen pixels.
GameObject* Canvas(engine::Scene& scene, const char* name, int sorting) {
  return MakeScreenCanvas(scene, name, Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT}, sorting);
}

// A backdrop that darkens when its canvas opens, and a panel on it.
struct Backdrop {
  FadePanel* fade = nullptr;
  GameObject* body = nullptr;
};
// The body is a sibling made after the backdrop, not its child, so it lies over the dimming and
// does not darken with it. Callers put their content on the body and give the fade to their
// display.
Backdrop MakeBackdrop(GameObject* root, Vector2 bodySize, bool closeOnTap) {
  GameObject* backdrop = Stretched(root, "Backdrop");
  engine::Image* dim = Fill(backdrop, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  auto* fade = backdrop->AddComponent<FadePanel>();
  // closeOnTap decides whether a tap beside the panel brightens the backdrop again. The language
  // choice passes false, so it is left through its confirm button; the invite passes true.
  fade->Setup(dim, /*darkenOnEnable=*/true, /*brightenOnClick=*/closeOnTap);
  GameObject* body = Place(root, "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, bodySize);
  Fill(body, PANEL, true);
  return {fade, body};
}

LanguageSelectionDisplay* BuildLanguageChoice(engine::Scene& scene) {
  GameObject* root = Canvas(scene, "Language Selection", LANGUAGE_SORTING);
  Backdrop backdrop = MakeBackdrop(root, {900.0f, 1300.0f}, false);
  auto* display = root->AddComponent<LanguageSelectionDisplay>();
  display->Setup(root, backdrop.fade);
  display->SetBackground(backdrop.body);
  Localised(Place(backdrop.body, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {820.0f, 120.0f}),
            LocalisedString("id_choose_language"), 62.0f, INK);
  // Each name in its own language, so every player finds theirs.
  const std::array<const char*, 7> names{"English", "Français", "Nederlands", "Español", "Português", "Italiano", "Deutsch"};
  engine::Ref<LanguageSelectionDisplay> ref(display);
  // The index is what ChangeLanguage receives, so the order of the names is part of the contract:
  // "English" sends 0 and "Deutsch" sends 6. Rows step down by 125 with a height of 105, leaving
  // gaps of 20, from -250 to -1000. An eighth name needs a new loop bound and a taller panel,
  // since its row at -1125 would run into the confirm button.
  for (int i = 0; i < 7; ++i) {
    GameObject* option = Place(backdrop.body, names[static_cast<std::size_t>(i)], {0.5f, 1.0f},
                               {0.0f, -250.0f - 125.0f * static_cast<float>(i)}, {620.0f, 105.0f});
    engine::Image* image = Fill(option, BLUE, true);
    auto* button = option->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    Label(Stretched(option, "Label"), 48.0f, Color::White())->SetText(names[static_cast<std::size_t>(i)]);
    // Picking a language and confirming it are separate calls; the popup's confirm button makes
    // the second one. The index is captured by value because the loop variable is gone by the time
    // of the tap.
    button->onClick.Add([ref, i] { if (LanguageSelectionDisplay* d = ref.get()) d->ChangeLanguage(i); });
  }
  Button(backdrop.body, LANGUAGE_CONFIRM_BUTTON, LocalisedString("id_confirm"), {0.5f, 0.0f}, {0.0f, 110.0f},
         {480.0f, 130.0f}, GREEN, [ref] { if (LanguageSelectionDisplay* d = ref.get()) d->Confirm(); });
  // Hidden only after the whole popup is built; the caller gets the display, which holds the root
  // it needs to show it.
  root->SetActive(false);
  return display;
}

}  // namespace

void BuildLoginScene(engine::Scene& scene, const AppServices& services) {
  SceneSystems systems = BuildSceneSystems(scene, services);
  GameObject* root = Canvas(scene, "Login", 0);
  Fill(Stretched(root, "Background"), NIGHT, false);
  // The home loader lies under everything else: a tap anywhere that is not a button starts.
  GameObject* loader = Stretched(root, LOGIN_HOME_LOADER);
  // Fully transparent, but still an image, because the button needs a graphic that can take the
  // taps.
  engine::Image* loaderImage = Fill(loader, Color{0.0f, 0.0f, 0.0f, 0.0f}, true);
  auto* loaderButton = loader->AddComponent<engine::Button>();
  loaderButton->SetTargetGraphic(loaderImage);
  engine::Ref<LevelManager> level(systems.levelManager);
  loaderButton->onClick.Add([level] { if (LevelManager* l = level.get()) l->LoadHome(); });

  Label(Place(root, "Title", {0.5f, 1.0f}, {0.0f, -300.0f}, {1000.0f, 200.0f}), 150.0f, GOLD)->SetText("<b>Vestrel</b>");
  // The animation stays square whatever the screen's shape.
  GameObject* animation = Place(root, "Login Animation", {0.5f, 0.5f}, {0.0f, 180.0f}, {0.0f, 0.0f});
  // Both x anchors are 0.5 and the size is zero, so the anchors give a height of 27 percent of the
  // canvas (0.72 - 0.45) but no width. The width is left to the resizer added below.
  animation->rectTransform()->SetAnchors({0.5f, 0.45f}, {0.5f, 0.72f});
  Fill(animation, Color::White())->SetTexturePath("Pictures/CardBacks/StandardBack");
  animation->GetComponent<engine::Image>()->SetPreserveAspect(true);
  animation->AddComponent<LoginScreenAnimationResizer>()->Setup(animation);

  LoginScreen::View view;
  view.inputBlocker = systems.inputBlocker;
  view.homeLoader = loader;
  view.onlineUI = Stretched(root, "Online UI");
  // Nested in the online part, so hiding that part hides both sign-in buttons, while these can
  // also be hidden alone.
  view.loginButtons = Stretched(view.onlineUI, "Login Buttons");
  // Added before the buttons so their handlers have something to refer to, although its Setup has
  // to wait for the finished view.
  auto* screen = root->AddComponent<LoginScreen>();
  engine::Ref<LoginScreen> ref(screen);
  Button(view.loginButtons, LOGIN_GUEST_BUTTON, LocalisedString("id_sign_in_guest"), {0.5f, 0.0f}, {0.0f, 520.0f},
         {700.0f, 140.0f}, GREEN, [ref] { if (LoginScreen* s = ref.get()) s->GuestLogin(); });
  Button(view.loginButtons, LOGIN_ACCOUNT_BUTTON, LocalisedString("id_sign_in_account"), {0.5f, 0.0f}, {0.0f, 350.0f},
         {700.0f, 140.0f}, BLUE, [ref] { if (LoginScreen* s = ref.get()) s->PlayerAccountLogin(); });
  view.offlineUI = Stretched(root, "Offline UI");
  GameObject* offlineText = Place(view.offlineUI, "Offline Mode", {0.5f, 0.0f}, {0.0f, 700.0f}, {900.0f, 90.0f});
  Localised(offlineText, LocalisedString("id_offline_mode"), 52.0f, HexColor("#E5E5E5"));
  view.offlineModeText = offlineText->GetComponent<engine::Text>();
  // Hangs on the root rather than on the offline part, so it has to be shown and hidden by itself.
  // It has the same place and size as the guest button and is created later, so while both are
  // active it covers that one.
  view.playOfflineButton = &Button(root, LOGIN_PLAY_OFFLINE_BUTTON, LocalisedString("id_play_offline"), {0.5f, 0.0f},
                                   {0.0f, 520.0f}, {700.0f, 140.0f}, BLUE,
                                   [ref] { if (LoginScreen* s = ref.get()) s->PlayOffline(); })->gameObject();
  GameObject* signedIn = Place(root, "Player Logged In", {0.5f, 0.0f}, {0.0f, 420.0f}, {900.0f, 80.0f});
  Localised(signedIn, LocalisedString("id_player_logged_in"), 46.0f, HexColor("#7BD389"));
  view.playerLoggedInText = signedIn->GetComponent<engine::Text>();
  // A label without a handler; the full-screen loader made earlier is what starts the game.
  GameObject* tap = Place(root, "Tap To Start", {0.5f, 0.0f}, {0.0f, 260.0f}, {900.0f, 110.0f});
  Localised(tap, LocalisedString("id_tap_to_start"), 70.0f, Color::White());
  view.tapToStartText = tap->GetComponent<engine::Text>();
  view.languageSelectionDisplay = BuildLanguageChoice(scene);
  // Comes last because the view must already point at every part, including the language popup on
  // its own canvas.
  screen->Setup(view);
}

JoinDiscordDisplay* BuildJoinDiscordDisplay(engine::Scene& scene, SettingsDisplay* settings, EventButtons* eventButtons) {
  GameObject* root = Canvas(scene, COMMUNITY_CANVAS, COMMUNITY_SORTING);
  Backdrop backdrop = MakeBackdrop(root, {900.0f, 760.0f}, true);
  auto* display = root->AddComponent<JoinDiscordDisplay>();
  display->Setup(root, backdrop.fade);
  display->SetLinks(settings, eventButtons);
  // When the fade reports that it has ended, the whole canvas is switched off, not just the
  // backdrop. The plain root pointer is enough here: the fade is on a child of root and goes with
  // it.
  backdrop.fade->_OnDeactivate.Add(display, [root] { root->SetActive(false); });
  Localised(Place(backdrop.body, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {820.0f, 110.0f}),
            LocalisedString("id_join_community"), 60.0f, INK);
  Localised(Place(backdrop.body, "Text", {0.5f, 1.0f}, {0.0f, -300.0f}, {800.0f, 260.0f}),
            LocalisedString("id_join_community_text"), 42.0f, INK);
  engine::Ref<JoinDiscordDisplay> ref(display);
  Button(backdrop.body, "Join", LocalisedString("id_join"), {0.5f, 0.0f}, {-200.0f, 110.0f}, {360.0f, 130.0f},
         HexColor("#5865A8"), [ref] { if (JoinDiscordDisplay* d = ref.get()) d->JoinDiscord(); });
  // Closes through the display instead of switching the root off here. The two buttons are 360
  // wide at -200 and 200, which leaves 40 between them.
  Button(backdrop.body, "Not Now", LocalisedString("id_not_now"), {0.5f, 0.0f}, {200.0f, 110.0f}, {360.0f, 130.0f},
         HexColor("#2D2420"), [ref] { if (JoinDiscordDisplay* d = ref.get()) d->HideDisplay(); });
  root->SetActive(false);
  return display;
}

}  // namespace vestrel
