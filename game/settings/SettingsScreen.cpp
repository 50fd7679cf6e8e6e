/*
 * Builds the settings screen and its two popups object by object and wires their taps, sliders and
 * fields to the display classes, which hold the behaviour. BuildSettingsScreen makes the popups
 * first, then the main canvas with its three tabs, and collects the parts the display needs in a
 * View that is moved into SettingsDisplay near the end. The handlers hold an engine::Ref and test
 * it on each call, so they do nothing once it gives null. Each canvas is switched off as the last
 * step of its building, and AddSettingsButton adds the button that calls Show.
 */
#include "game/settings/SettingsScreen.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/settings/AuthenticationMessageCatcher.h"
#include "game/settings/DeleteAccountDisplay.h"
#include "game/settings/RedeemCodeDisplay.h"
#include "game/settings/SettingsDisplay.h"
#include "game/settings/SettingsWidgets.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using namespace widgets;

constexpr int SETTINGS_SORTING = 25;
// Higher than the settings screen's number because the popups open over that screen.
constexpr int SETTINGS_POPUP_SORTING = 27;

// Colours carry meaning across the three canvases: GREEN is for confirming actions and good
// states, RED for errors, deletion and quitting, BLUE for ordinary buttons, ACCENT for the
// selected tab header. Headers are built BLUE, the same value the view gets as headerColor, so the
// unselected look agrees from the start.
const Color PANEL = HexColor("#F4EBD9");
const Color INK = HexColor("#3B2F2A");
const Color BAR = HexColor("#2D2420");
const Color ACCENT = HexColor("#C8553D");
const Color GREEN = HexColor("#2E7D4F");
const Color BLUE = HexColor("#3D5A80");
const Color RED = HexColor("#A4243B");

// The three canvases share the 1080 by 1920 reference size, so the positions and sizes below are
// units of that layout, not device pixels. The 900-wide redeem body, for example, leaves 180 units
// of the width to the backdrop.
GameObject* Canvas(engine::Scene& scene, const char* name, int sorting) {
  return MakeScreenCanvas(scene, name, Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT}, sorting);
}

// A dark backdrop whose tap runs close, and the popup's body on it.
GameObject* PopupBody(GameObject* root, Vector2 size, std::function<void()> close) {
  // Both popup builders look this object up again with FindChild("Background") to hand it to their
  // display, so the name must stay the same in all three places.
  GameObject* backdrop = Stretched(root, "Background");
  engine::Image* dim = Fill(backdrop, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  auto* button = backdrop->AddComponent<engine::Button>();
  button->SetTargetGraphic(dim);
  button->onClick.Add(std::move(close));
  // The body hangs on root beside the backdrop, not under it, so it is not part of the object
  // whose button closes the popup.
  GameObject* body = Place(root, "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Fill(body, PANEL, true);
  return body;
}

// One of a pair of switches: shown while its sound is on (or off); a tap flips the sound.
GameObject* Switch(GameObject* parent, const char* name, const char* text, Vector2 position, Color color,
                   std::function<void()> action) {
  // The two switches of a pair are placed at the same position and both are built active, so the
  // display has to hide one of them or they overlap.
  GameObject* object = Place(parent, name, {0.5f, 1.0f}, position, {180.0f, 90.0f});
  engine::Image* image = Fill(object, color, true);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  // Plain text instead of a LocalisedString, so ON and OFF are not translated.
  Label(Stretched(object, "Label"), 40.0f, Color::White())->SetText(text);
  button->onClick.Add(std::move(action));
  return object;
}

// Builds the popup for entering a code. The Redeem button and submitting the field both run
// ApplyCode. The display component is added first because the handlers need a ref to it; it
// receives its parts through Setup once they exist.
RedeemCodeDisplay* BuildRedeemPopup(engine::Scene& scene, const SettingsScreenParts& parts) {
  GameObject* root = Canvas(scene, REDEEM_CODE_CANVAS, SETTINGS_POPUP_SORTING);
  auto* display = root->AddComponent<RedeemCodeDisplay>();
  engine::Ref<RedeemCodeDisplay> ref(display);
  // Used by both the backdrop and the Close button, each holding its own copy. A tap is dropped
  // while busy() is true, so neither can close the popup in the middle of that work.
  auto close = [ref] {
    if (RedeemCodeDisplay* d = ref.get(); d != nullptr && !d->busy()) {
      d->HideBackground();
      d->Hide();
    }
  };
  GameObject* body = PopupBody(root, {900.0f, 760.0f}, close);
  Localised(Place(body, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {820.0f, 110.0f}), LocalisedString("id_redeem_code"), 64.0f,
            INK);
  GameObject* fieldObject = Place(body, "Code Field", {0.5f, 1.0f}, {0.0f, -250.0f}, {760.0f, 120.0f});
  Fill(fieldObject, Color::White(), true);
  auto* field = fieldObject->AddComponent<engine::InputField>();
  engine::Text* fieldText = Label(Stretched(fieldObject, "Text"), 56.0f, INK);
  field->SetTextComponent(fieldText);
  GameObject* placeholder = Stretched(fieldObject, "Placeholder");
  Localised(placeholder, LocalisedString("id_redeem_code_hint"), 44.0f, HexColor("#9A8C80"));
  field->SetPlaceholder(placeholder->GetComponent<engine::Text>());
  field->SetCharacterLimit(20);
  // The two error lines share one position and start hidden. Showing both at once would draw one
  // over the other, so hide the first before showing the second.
  GameObject* invalid = Place(body, "Invalid Code", {0.5f, 1.0f}, {0.0f, -380.0f}, {820.0f, 80.0f});
  Localised(invalid, LocalisedString("id_invalid_code"), 40.0f, RED);
  invalid->SetActive(false);
  GameObject* notAvailable = Place(body, "Code Not Available", {0.5f, 1.0f}, {0.0f, -380.0f}, {820.0f, 80.0f});
  Localised(notAvailable, LocalisedString("id_code_not_available"), 40.0f, RED);
  notAvailable->SetActive(false);
  Button(body, "Redeem", LocalisedString("id_redeem"), {0.5f, 0.0f}, {-200.0f, 110.0f}, {360.0f, 130.0f}, GREEN,
         [ref] { if (RedeemCodeDisplay* d = ref.get()) d->ApplyCode(); });
  Button(body, "Close", LocalisedString("id_close"), {0.5f, 0.0f}, {200.0f, 110.0f}, {360.0f, 130.0f}, BAR, close);
  display->Setup(field, root->FindChild("Background"), invalid, notAvailable, parts.rewards, parts.inputBlocker);
  field->onSubmit.Add([ref](const std::string&) { if (RedeemCodeDisplay* d = ref.get()) d->ApplyCode(); });
  root->SetActive(false);
  return display;
}

// Builds the popup that confirms an account deletion, in the same order as the redeem popup:
// display, ref, parts, Setup, then hidden. Here too the backdrop and the Close button do nothing
// while busy() is true.
DeleteAccountDisplay* BuildDeletePopup(engine::Scene& scene, const SettingsScreenParts& parts) {
  GameObject* root = Canvas(scene, DELETE_ACCOUNT_CANVAS, SETTINGS_POPUP_SORTING);
  auto* display = root->AddComponent<DeleteAccountDisplay>();
  engine::Ref<DeleteAccountDisplay> ref(display);
  auto close = [ref] {
    if (DeleteAccountDisplay* d = ref.get(); d != nullptr && !d->busy()) {
      d->HideBackground();
      d->Hide();
    }
  };
  GameObject* body = PopupBody(root, {920.0f, 960.0f}, close);
  Localised(Place(body, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {840.0f, 110.0f}),
            LocalisedString("id_delete_account_title"), 62.0f, RED);
  Localised(Place(body, "Text", {0.5f, 1.0f}, {0.0f, -270.0f}, {820.0f, 220.0f}), LocalisedString("id_delete_account_text"),
            42.0f, INK);
  // The box and the Delete button both go to the display's Setup. Nothing in this function ties
  // the deletion to the tick, so look in DeleteAccountDisplay for how the two work together.
  CheckBox* box = CheckRow(body, "Confirm", LocalisedString("id_delete_account_confirm"), {0.0f, -470.0f}, INK);
  GameObject* failed = Place(body, "Deletion Failed", {0.5f, 1.0f}, {0.0f, -610.0f}, {840.0f, 150.0f});
  Localised(failed, LocalisedString("id_delete_account_failed"), 38.0f, RED);
  failed->SetActive(false);
  TextButton* remove = Button(body, "Delete", LocalisedString("id_delete_account"), {0.5f, 0.0f}, {-210.0f, 110.0f},
                              {380.0f, 130.0f}, RED, [ref] { if (DeleteAccountDisplay* d = ref.get()) d->DeleteAccount(); });
  Button(body, "Close", LocalisedString("id_close"), {0.5f, 0.0f}, {210.0f, 110.0f}, {380.0f, 130.0f}, BAR, close);
  display->Setup(root->FindChild("Background"), box, remove, failed, parts.inputBlocker, parts.levelManager);
  root->SetActive(false);
  return display;
}

}  // namespace

// Returns the display with its canvas switched off. The view is a local that only gathers
// pointers, and every field must be set before Setup moves it away; a part added to it after that
// call would never reach the display.
SettingsDisplay* BuildSettingsScreen(engine::Scene& scene, const SettingsScreenParts& parts) {
  SettingsDisplay::View view;
  view.levelManager = parts.levelManager;
  view.headerColor = BLUE;
  view.selectedHeaderColor = ACCENT;
  view.inputBlocker = parts.inputBlocker;
  // The popups come first so that the view can carry them to the display. They stand on canvases
  // of their own, not under the settings canvas.
  view.redeemCodeDisplay = BuildRedeemPopup(scene, parts);
  view.deleteAccountDisplay = BuildDeletePopup(scene, parts);

  GameObject* root = Canvas(scene, SETTINGS_CANVAS, SETTINGS_SORTING);
  auto* settings = root->AddComponent<SettingsDisplay>();
  engine::Ref<SettingsDisplay> ref(settings);
  // Turns a member function without arguments into a click handler. The ref and the member pointer
  // are captured by value, so the handler stays valid after this function returns. Inherited
  // functions such as Hide fit too, because a pointer to a base member converts to one of the
  // derived class. Actions with an argument, such as ShowTab, need their own lambda.
  auto on = [ref](void (SettingsDisplay::*action)()) {
    return [ref, action] {
      if (SettingsDisplay* s = ref.get()) (s->*action)();
    };
  };
  GameObject* screen = Stretched(root, "Screen");
  Fill(screen, PANEL, true);
  GameObject* bar = Place(screen, "Title Bar", {0.5f, 1.0f}, {0.0f, -90.0f}, {0.0f, 180.0f});
  // Anchoring from the left to the right edge makes the bar follow the screen's width; the 0 width
  // given to Place then means no difference from the parent.
  bar->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  Fill(bar, BAR);
  Localised(Stretched(bar, "Title"), LocalisedString("id_settings"), 72.0f, HexColor("#F9D56E"));
  Button(bar, "Close Settings", LocalisedString("id_close"), {1.0f, 0.5f}, {-150.0f, 0.0f}, {240.0f, 110.0f}, ACCENT,
         on(&SettingsDisplay::Hide));

  // The tab headers and their panels.
  const std::array<const char*, 3> headers{"id_settings_tab_options", "id_settings_tab_account", "id_settings_tab_about"};
  // Object names count from 1 but ShowTab gets the index from 0, so "Tab Header 1" shows tab 0.
  // The x positions come out as -340, 0 and 340, which leaves 20 units between headers 320 wide.
  // The index is captured by value because the loop variable is gone when a tap arrives.
  for (int i = 0; i < 3; ++i) {
    const std::string name = std::string("Tab Header ") + std::to_string(i + 1);
    TextButton* header = Button(screen, name.c_str(), LocalisedString(headers[static_cast<std::size_t>(i)]), {0.5f, 1.0f},
                                {-340.0f + 340.0f * static_cast<float>(i), -260.0f}, {320.0f, 110.0f}, BLUE,
                                [ref, i] { if (SettingsDisplay* s = ref.get()) s->ShowTab(i); });
    view.tabHeaderImages.push_back(header->gameObject().GetComponent<engine::Image>());
  }
  // Adds each panel to view.tabs in the order of the calls, which must match the headers array:
  // options, account, about. Swapping two calls would make a header open the wrong panel. It
  // captures locals by reference, so it must not be kept in a handler.
  auto tab = [&](const char* name) {
    GameObject* panel = Place(screen, name, {0.5f, 1.0f}, {0.0f, -1040.0f}, {1000.0f, 1400.0f});
    view.tabs.push_back(panel);
    return panel;
  };

  // Options.
  GameObject* options = tab("Tab Options");
  view.fps60CheckBox = CheckRow(options, "60 FPS", LocalisedString("id_60_fps"), {0.0f, -70.0f}, INK);
  view.notificationsCheckBox = CheckRow(options, "Notifications", LocalisedString("id_notifications"), {0.0f, -190.0f}, INK);
  view.notificationsCheckBoxUI = &view.notificationsCheckBox->gameObject();
  // Sits at the same height as the notifications row, so only one of the two can be shown. The
  // view holds both row objects so that the display can switch either one off as a whole.
  view.fullScreenCheckBox = CheckRow(options, "Full Screen", LocalisedString("id_full_screen"), {0.0f, -190.0f}, INK);
  view.fullScreenCheckBoxUI = &view.fullScreenCheckBox->gameObject();
  view.actionAvailableCheckBox = CheckRow(options, "Action Marks", LocalisedString("id_action_marks"), {0.0f, -310.0f}, INK);
  Localised(Place(options, "Music Label", {0.5f, 1.0f}, {-280.0f, -450.0f}, {400.0f, 80.0f}), LocalisedString("id_music"),
            46.0f, INK, HorizontalAlignment::Left);
  // The caption names the present state, not the action: tapping ON turns the music off, and
  // tapping OFF turns it on. The sound pair below works the same way.
  view.musicOnButton = Switch(options, "Music On", "ON", {340.0f, -450.0f}, GREEN, [ref] {
    if (SettingsDisplay* s = ref.get()) s->EnableMusic(false);
  });
  view.musicOffButton = Switch(options, "Music Off", "OFF", {340.0f, -450.0f}, HexColor("#7A6E66"), [ref] {
    if (SettingsDisplay* s = ref.get()) s->EnableMusic(true);
  });
  view.musicSlider = Slider(options, "Music Slider", {0.0f, -540.0f}, 820.0f);
  Localised(Place(options, "Sound Label", {0.5f, 1.0f}, {-280.0f, -650.0f}, {400.0f, 80.0f}), LocalisedString("id_sound"),
            46.0f, INK, HorizontalAlignment::Left);
  view.soundOnButton = Switch(options, "Sound On", "ON", {340.0f, -650.0f}, GREEN, [ref] {
    if (SettingsDisplay* s = ref.get()) s->EnableSound(false);
  });
  view.soundOffButton = Switch(options, "Sound Off", "OFF", {340.0f, -650.0f}, HexColor("#7A6E66"), [ref] {
    if (SettingsDisplay* s = ref.get()) s->EnableSound(true);
  });
  view.soundSlider = Slider(options, "Sound Slider", {0.0f, -740.0f}, 820.0f);
  // The listeners are added after Slider has set the range, so building the sliders cannot send a
  // volume to the display.
  view.musicSlider->onValueChanged.Add([ref](float v) { if (SettingsDisplay* s = ref.get()) s->SetMusicVolume(v); });
  view.soundSlider->onValueChanged.Add([ref](float v) { if (SettingsDisplay* s = ref.get()) s->SetSoundVolume(v); });
  Localised(Place(options, "Language Label", {0.5f, 1.0f}, {-280.0f, -860.0f}, {400.0f, 80.0f}),
            LocalisedString("id_language"), 46.0f, INK, HorizontalAlignment::Left);
  GameObject* language = Place(options, "Language", {0.5f, 1.0f}, {160.0f, -860.0f}, {520.0f, 100.0f});
  Fill(language, BLUE, true);
  auto* dropdown = language->AddComponent<engine::Dropdown>();
  dropdown->SetCaptionText(Label(Stretched(language, "Caption"), 44.0f, Color::White()));
  // The chosen index goes to ChangeLanguage, so the order of this list is part of the contract: 0
  // is English, 3 is Español. Adding or moving a name means changing the mapping there as well.
  // Each language is written in its own name and is not localised.
  dropdown->SetOptions({"English", "Français", "Nederlands", "Español", "Português", "Italiano", "Deutsch"});
  dropdown->onValueChanged.Add([ref](int v) { if (SettingsDisplay* s = ref.get()) s->ChangeLanguage(v); });
  view.languageSelector = dropdown;

  // Account.
  GameObject* account = tab("Tab Account");
  Localised(Place(account, "Player ID Label", {0.5f, 1.0f}, {-250.0f, -80.0f}, {460.0f, 80.0f}),
            LocalisedString("id_player_id"), 42.0f, INK, HorizontalAlignment::Left);
  // Taller than the label beside it, 130 against 80, which gives room for an id split in two by
  // IdInTwoLines.
  GameObject* idObject = Place(account, "Player ID", {0.5f, 1.0f}, {230.0f, -80.0f}, {500.0f, 130.0f});
  view.idText = Label(idObject, 38.0f, INK);
  Localised(Place(account, "Name Label", {0.5f, 1.0f}, {-250.0f, -220.0f}, {460.0f, 80.0f}),
            LocalisedString("id_player_name"), 42.0f, INK, HorizontalAlignment::Left);
  GameObject* nameObject = Place(account, "Player Name", {0.5f, 1.0f}, {80.0f, -220.0f}, {420.0f, 100.0f});
  Fill(nameObject, Color::White(), true);
  auto* nameField = nameObject->AddComponent<engine::InputField>();
  nameField->SetTextComponent(Label(Stretched(nameObject, "Text"), 44.0f, INK));
  nameField->SetCharacterLimit(16);
  // The name is checked when editing ends, not on each change, since a half-typed name would fail
  // the minimum length of 3.
  nameField->onEndEdit.Add([ref](const std::string& name) { if (SettingsDisplay* s = ref.get()) s->ValidateNewPlayerName(name); });
  view.playerNameInputField = nameField;
  view.editNameButton = Button(account, "Edit Name", LocalisedString("id_edit_name"), {0.5f, 1.0f}, {390.0f, -220.0f},
                               {180.0f, 100.0f}, BLUE, on(&SettingsDisplay::EditPlayerName));
  // The linked and not-linked texts share one height, so just one should show at a time. The
  // second is narrower and shifted right by 40 to make room for the warning icon at its left.
  view.accountLinkedText = Place(account, "Account Linked", {0.5f, 1.0f}, {0.0f, -350.0f}, {900.0f, 90.0f});
  Localised(view.accountLinkedText, LocalisedString("id_account_linked"), 40.0f, GREEN);
  view.accountNotLinkedText = Place(account, "Account Not Linked", {0.5f, 1.0f}, {40.0f, -350.0f}, {820.0f, 110.0f});
  Localised(view.accountNotLinkedText, LocalisedString("id_account_not_linked"), 38.0f, RED);
  view.warningIcon1 = Place(account, "Warning Icon", {0.5f, 1.0f}, {-440.0f, -350.0f}, {60.0f, 60.0f});
  Fill(view.warningIcon1, HexColor("#E9C46A"));
  Label(Stretched(view.warningIcon1, "Mark"), 44.0f, INK)->SetText("<b>!</b>");
  // Five buttons of this size follow in steps of 150, from -500 to -1100, with 30 units between
  // neighbours. A sixth at -1250 would still fit the 1400-high panel.
  const Vector2 wide{760.0f, 120.0f};
  view.linkAccountButton = Button(account, "Link Account", LocalisedString("id_link_account"), {0.5f, 1.0f},
                                  {0.0f, -500.0f}, wide, GREEN, on(&SettingsDisplay::LinkPlayerAccount));
  // A child of the link button, so it keeps to that button's corner if the button is moved.
  view.warningIcon2 = Place(&view.linkAccountButton->gameObject(), "Warning Icon", {1.0f, 1.0f}, {-10.0f, -10.0f},
                            {56.0f, 56.0f});
  Fill(view.warningIcon2, HexColor("#E9C46A"));
  Label(Stretched(view.warningIcon2, "Mark"), 40.0f, INK)->SetText("<b>!</b>");
  view.cloudLoadButton = Button(account, "Cloud Load", LocalisedString("id_cloud_load"), {0.5f, 1.0f}, {0.0f, -650.0f},
                                wide, BLUE, on(&SettingsDisplay::CloudLoad));
  view.redeemCodeButton = Button(account, "Redeem Code", LocalisedString("id_redeem_code"), {0.5f, 1.0f},
                                 {0.0f, -800.0f}, wide, BLUE, on(&SettingsDisplay::RedeemCode));
  // Unlike its neighbours, this button is not stored in the view, so the display has no pointer
  // for hiding or disabling it.
  Button(account, "Sign Out", LocalisedString("id_sign_out"), {0.5f, 1.0f}, {0.0f, -950.0f}, wide, BAR,
         on(&SettingsDisplay::LogOut));
  view.deleteAccountButton = Button(account, "Delete Account", LocalisedString("id_delete_account"), {0.5f, 1.0f},
                                    {0.0f, -1100.0f}, wide, RED, on(&SettingsDisplay::RequestAccountDeletion));

  // About: the outside pages and the problem report.
  GameObject* about = tab("Tab About");
  // Each id serves as both the object name and the caption key. The count in the type must match
  // the list: a larger one would leave null names and null actions at the end, and a smaller one
  // does not compile.
  const std::array<std::pair<const char*, void (SettingsDisplay::*)()>, 8> pages{{
      {"id_website", &SettingsDisplay::ShowWebsite},
      {"id_credits", &SettingsDisplay::ShowCredits},
      {"id_more_games", &SettingsDisplay::ShowMoreGames},
      {"id_privacy_policy", &SettingsDisplay::ShowPrivacyPolicy},
      {"id_rate_game", &SettingsDisplay::ShowRatePage},
      {"id_social_page", &SettingsDisplay::ShowFacebookPage},
      {"id_community", &SettingsDisplay::ShowDiscordPage},
      {"id_report_bug", &SettingsDisplay::ReportABug},
  }};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Fills two columns row by row: even entries go left, odd ones right. The integer division i /
    // 2 gives the row, so entry 5 lands at x 245 and y -90 - 150 * 2 = -390.
    const float x = i % 2 == 0 ? -245.0f : 245.0f;
    const float y = -90.0f - 150.0f * static_cast<float>(i / 2);
    Button(about, pages[i].first, LocalisedString(pages[i].first), {0.5f, 1.0f}, {x, y}, {470.0f, 120.0f}, BLUE,
           on(pages[i].second));
  }

  // A child of the screen and not of a tab panel, so it stays in view whichever tab is shown.
  Button(screen, "Quit", LocalisedString("id_quit"), {0.5f, 0.0f}, {0.0f, 110.0f}, {520.0f, 130.0f}, RED,
         on(&SettingsDisplay::QuitGame));

  // quitApplication and isOnline are left empty on purpose of their defaults: the engine's quit
  // and the game clock's online state.
  SettingsDisplay::Services services;
  services.device = parts.device;
  services.isFullScreen = parts.isFullScreen;
  services.setFullScreen = parts.setFullScreen;
  settings->Setup(std::move(view), std::move(services));
  // The base class must be named here, because SettingsDisplay's own Setup hides the one it
  // inherits.
  settings->CanvasDisplay::Setup(root, nullptr);
  // Always listening, so a link's result shows whether or not the screen is open.
  scene.CreateGameObject("Authentication Message Catcher")->AddComponent<AuthenticationMessageCatcher>()->Setup(
      parts.message, settings);
  // The message catcher above has a scene object of its own, so switching this canvas off does not
  // stop it.
  root->SetActive(false);
  return settings;
}

// Can be called for any parent once the screen is built; the button holds a ref, so a tap does
// nothing if that ref gives null.
void AddSettingsButton(GameObject* parent, SettingsDisplay* settings) {
  engine::Ref<SettingsDisplay> ref(settings);
  // At the left edge under the event buttons: the right edge's column starts with the tasks button.
  Button(parent, SETTINGS_BUTTON, LocalisedString("id_settings"), {0.0f, 1.0f}, {170.0f, -380.0f}, {280.0f, 96.0f},
         BAR, [ref] { if (SettingsDisplay* s = ref.get()) s->Show(); });
}

}  // namespace vestrel
