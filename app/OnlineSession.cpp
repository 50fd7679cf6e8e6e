#include "app/OnlineSession.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/accounts/AuthenticationManager.h"
#include "game/accounts/CloudLoadDisplay.h"
#include "game/accounts/DatabaseLoginManager.h"
#include "game/app/LevelManager.h"
#include "game/saving/data/SaveMaster.h"
#include "platform/online/CredentialFile.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/ServerCloudKeyValueStore.h"
#include "platform/online/ServerCodeRedeemer.h"
#include "platform/online/ServerDbAuth.h"
#include "platform/online/ServerPlatformAuth.h"
#include "platform/online/ServerPlayerAccount.h"
#include "platform/online/ServerRealtimeDb.h"

namespace vestrel {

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
  engine::EventToken sceneLoaded;

  Impl(engine::Engine& e, const std::string& url, std::function<bool(const std::string&)> openLink)
      : engine(e),
        auth(url, transport, platform::CredentialFile(SaveMaster::dataFolder() / "online_credentials.json")),
        playerAccount(url, pageTransport, std::move(openLink)),
        dbAuth(url, transport, auth),
        cloud(url, auth),
        realtimeDb(url, transport, queue, [this] { return dbAuth.idToken(); }),
        codes(url, transport, [this] { return dbAuth.idToken(); }) {}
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
  // Each scene gets the cloud-or-local popup, so a choice is offered wherever the player is.
  impl.sceneLoaded = engine.scenes().sceneLoaded.Add([&engine](engine::Scene& scene) {
    CloudLoadDisplay::Build(scene, [&engine] {
      if (auto* level = engine.scenes().activeScene().FindObjectOfType<LevelManager>()) level->ReloadCurrentScene();
    });
  });
  spdlog::info("online services at {}", url);
}

platform::ServerRealtimeDb& OnlineSession::realtimeDb() { return _impl->realtimeDb; }

OnlineSession::~OnlineSession() {
  auto& impl = *_impl;
  // The scenes' components (the arena's manager, the accounts) hold these clients: they go first.
  impl.engine.scenes().UnloadAll();
  impl.engine.scenes().sceneLoaded.Remove(impl.sceneLoaded);
  SaveMaster::SetCloudStore(nullptr);
  SaveMaster::SetSignedInCheck({});
  // The components outlive this session in the persistent scene; they stop using its services.
  DatabaseLoginManager::ResetStatics();
  impl.engine.RemoveSystem(impl.cloud);
  impl.engine.RemoveSystem(impl.queue);
}

}  // namespace vestrel
