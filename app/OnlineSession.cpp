#include "app/OnlineSession.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/accounts/AuthenticationManager.h"
#include "game/accounts/CloudLoadDisplay.h"
#include "game/accounts/DatabaseLoginManager.h"
#include "game/app/LevelManager.h"
#include "game/multiplayer/BattlefieldRpcHandler.h"
#include "game/multiplayer/LobbyManager.h"
#include "game/multiplayer/LobbyManagerDuelLobby.h"
#include "game/multiplayer/MatchmakingDisplay.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/NetworkLayerDuelNetwork.h"
#include "game/multiplayer/NetworkSceneLoader.h"
#include "game/saving/data/SaveMaster.h"
#include "platform/online/CredentialFile.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/ServerCloudKeyValueStore.h"
#include "platform/online/ServerCodeRedeemer.h"
#include "platform/online/ServerLobbyService.h"
#include "platform/online/ServerMatchmakerService.h"
#include "platform/online/ServerDbAuth.h"
#include "platform/online/ServerPlatformAuth.h"
#include "platform/online/ServerPlayerAccount.h"
#include "platform/online/ServerRealtimeDb.h"

namespace vestrel {

namespace {

// Hands the duel link's messages over at the start of every frame, before any component runs.
class DuelLayerPump final : public engine::EngineSystem {
public:
  explicit DuelLayerPump(NetworkLayer& layer) : _layer(layer) {}
  void OnInput(engine::Engine&) override { _layer.Poll(); }

private:
  NetworkLayer& _layer;
};

}  // namespace

struct OnlineSession::Impl {
  engine::Engine& engine;
  platform::MainThreadQueue queue;
  platform::HttpTransport transport{queue, 2};
  platform::HttpTransport pageTransport{queue, 1};
  platform::ServerPlatformAuth auth;
  platform::ServerPlayerAccount playerAccount;
  platform::ServerDbAuth dbAuth;
  platform::ServerCloudKeyValueStore cloud;
  platform::ServerRealtimeDb realtimeDb;
  platform::ServerCodeRedeemer codes;
  platform::ServerLobbyService lobbyService;
  platform::ServerRelayService relayService;
  platform::ServerMatchmakerService matchmaker;
  NetworkLayer duelLayer;
  NetworkLayerDuelNetwork duelNetwork{duelLayer};
  DuelLayerPump duelPump{duelLayer};
  LobbyManager* lobbyManager = nullptr;
  std::unique_ptr<LobbyManagerDuelLobby> duelLobby;
  std::unique_ptr<NetworkSceneLoader> sceneLoader;
  engine::EventToken sceneLoaded;

  Impl(engine::Engine& e, const std::string& url, std::function<bool(const std::string&)> openLink)
      : engine(e),
        auth(url, transport, platform::CredentialFile(SaveMaster::dataFolder() / "online_credentials.json")),
        playerAccount(url, pageTransport, std::move(openLink)),
        dbAuth(url, transport, auth),
        cloud(url, auth),
        realtimeDb(url, transport, queue, [this] { return dbAuth.idToken(); }),
        codes(url, transport, [this] { return dbAuth.idToken(); }),
        lobbyService(url, transport, queue, auth),
        relayService(url, transport, auth),
        matchmaker(url, transport, auth) {}
};

OnlineSession::OnlineSession(engine::Engine& engine, std::string url, std::function<bool(const std::string&)> openLink)
    : _impl(std::make_unique<Impl>(engine, url, std::move(openLink))) {
  auto& impl = *_impl;
  engine.AddSystem(impl.queue);
  engine.AddSystem(impl.cloud);
  SaveMaster::SetCloudStore(&impl.cloud);
  SaveMaster::SetSignedInCheck([&impl] { return impl.auth.isSignedIn(); });
  engine::GameObject* accounts = engine.scenes().persistentScene().CreateGameObject("Accounts");
  auto* dbLogin = accounts->AddComponent<DatabaseLoginManager>(&impl.dbAuth, nullptr);
  auto* authentication =
      accounts->AddComponent<AuthenticationManager>(OnlineServices{&impl.auth, &impl.playerAccount, &impl.dbAuth, &impl.codes}, dbLogin);
  dbLogin->SetAuthenticationManager(authentication);
  // The realtime duel: the lobby manager for the whole run, the link's messages every frame, and the
  // host's scene loads reaching this device's scene changer.
  engine.AddSystem(impl.duelPump);
  engine::GameObject* lobbyGroup = engine.scenes().persistentScene().CreateGameObject("Lobby and Network Manager");
  // A ranked search listens to the cancel of whichever queue screen is up when it starts.
  auto queueCancel = []() -> engine::Callback<>* {
    MatchmakingDisplay* queue = MatchmakingDisplay::instance();
    return queue != nullptr ? &queue->CancelButtonClicked : nullptr;
  };
  impl.lobbyManager = lobbyGroup->AddComponent<LobbyManager>(LobbyManager::Services{
      &impl.lobbyService, &impl.relayService, &impl.auth, &impl.duelNetwork, &impl.matchmaker, queueCancel});
  impl.duelLobby = std::make_unique<LobbyManagerDuelLobby>(*impl.lobbyManager);
  BattlefieldRpcHandler::RegisterTemplate(impl.duelLayer);
  impl.sceneLoader = std::make_unique<NetworkSceneLoader>(impl.duelLayer, engine.scenes());
  // Each scene gets the cloud-or-local popup, so a choice is offered wherever the player is.
  impl.sceneLoaded = engine.scenes().sceneLoaded.Add([&engine](engine::Scene& scene) {
    CloudLoadDisplay::Build(scene, [&engine] {
      if (auto* level = engine.scenes().activeScene().FindObjectOfType<LevelManager>()) level->ReloadCurrentScene();
    });
  });
  spdlog::info("online services at {}", url);
}

platform::ServerRealtimeDb& OnlineSession::realtimeDb() { return _impl->realtimeDb; }
NetworkLayer& OnlineSession::duelLayer() { return _impl->duelLayer; }
LobbyManager* OnlineSession::lobbyManager() { return _impl->lobbyManager; }
IDuelLobby* OnlineSession::duelLobby() { return _impl->duelLobby.get(); }

OnlineSession::~OnlineSession() {
  auto& impl = *_impl;
  // The scenes' components (the arena's manager, the accounts) hold these clients: they go first.
  impl.engine.scenes().UnloadAll();
  impl.engine.scenes().sceneLoaded.Remove(impl.sceneLoaded);
  // The unload above ended the lobby manager (it left its lobby and shut the layer down).
  impl.sceneLoader.reset();
  impl.duelLobby.reset();
  impl.lobbyManager = nullptr;
  impl.duelLayer.Shutdown();
  impl.engine.RemoveSystem(impl.duelPump);
  SaveMaster::SetCloudStore(nullptr);
  SaveMaster::SetSignedInCheck({});
  // The components outlive this session in the persistent scene; they stop using its services.
  DatabaseLoginManager::ResetStatics();
  impl.engine.RemoveSystem(impl.cloud);
  impl.engine.RemoveSystem(impl.queue);
}

}  // namespace vestrel
