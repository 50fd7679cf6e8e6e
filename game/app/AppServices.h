#pragma once

#include <functional>
#include <string>

namespace engine {
class AudioClipCache;
class IAudio;
class Input;
}  // namespace engine

namespace vestrel::platform {
class IArenaServer;
class IDeviceServices;
class INotificationService;
class IRealtimeDb;
class IReviewFlow;
}  // namespace vestrel::platform

namespace vestrel {

class IDuelLobby;
class LobbyManager;
class NetworkLayer;

// What the scenes may use from the running app; any may be missing (headless runs: no audio, no
// input, no clock). Everything here must outlive the scenes. The player's settings are read from
// the saved settings record (SaveMaster::settingsData) whenever a scene starts.
struct AppServices {
  engine::IAudio* audio = nullptr;
  engine::AudioClipCache* clips = nullptr;
  const engine::Input* input = nullptr;
  // The game clock's time server; empty: start-up makes no clock (headless tests never go online).
  std::string timeServerURL;
  // The system's local notifications; none: start-up makes no NotificationManager and the
  // records' requests are logged and dropped.
  platform::INotificationService* notifications = nullptr;
  // Shows the notifications that have come due, on platforms that deliver them themselves (the
  // desktop); the manager runs it every NotificationManager::DELIVERY_CHECK_INTERVAL.
  std::function<void()> notificationDeliveryPoll{};
  // The store's review flow; none: the home screen asks for no rating.
  platform::IReviewFlow* reviewFlow = nullptr;
  // The hosted realtime database and the arena's server steps; none: the arena stays offline.
  platform::IRealtimeDb* realtimeDb = nullptr;
  platform::IArenaServer* arenaServer = nullptr;
  // Links in the browser or mail client, the clipboard; none: links are logged, not opened.
  platform::IDeviceServices* device = nullptr;
  // The window's full-screen state (desktop); empty where there is none.
  std::function<bool()> isFullScreen{};
  std::function<void(bool)> setFullScreen{};
  // The realtime duel's two-peer layer, its lobby manager and the lobby as the duel sees it (online
  // runs); none: no duel can be arranged.
  NetworkLayer* duelLayer = nullptr;
  LobbyManager* lobbyManager = nullptr;
  IDuelLobby* duelLobby = nullptr;
  // The computer plays the player's side of battles as well (timed runs of the battle scene).
  bool computerPlaysPlayer = false;
};

}  // namespace vestrel
