#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

struct AppServices;
class EventButtons;
class JoinDiscordDisplay;
class SettingsDisplay;

// Object names a script or test can find and click.
inline constexpr const char* LOGIN_GUEST_BUTTON = "Guest Login";
inline constexpr const char* LOGIN_ACCOUNT_BUTTON = "Account Login";
inline constexpr const char* LOGIN_PLAY_OFFLINE_BUTTON = "Play Offline";
// Named as every scene's way on, so a walk step "Home" taps it.
inline constexpr const char* LOGIN_HOME_LOADER = "Go Home";
inline constexpr const char* LANGUAGE_CONFIRM_BUTTON = "Confirm Language";
inline constexpr const char* COMMUNITY_CANVAS = "Community Invite";

// The login scene: its systems, the LoginScreen with its online, offline and signed-in parts,
// the first-run language choice and the scene's cloud-or-local popup.
void BuildLoginScene(engine::Scene& scene, const AppServices& services);
// The home map's community invite, opened by its event button (hidden until then).
JoinDiscordDisplay* BuildJoinDiscordDisplay(engine::Scene& scene, SettingsDisplay* settings, EventButtons* eventButtons);

}  // namespace vestrel
