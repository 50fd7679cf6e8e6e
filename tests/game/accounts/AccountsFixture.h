#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/accounts/AuthenticationManager.h"
#include "game/accounts/CloudLoadDisplay.h"
#include "game/accounts/DatabaseLoginManager.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/SaveMaster.h"
#include "platform/cloud/MemoryCloudKeyValueStore.h"
#include "platform/online/FakeOnline.h"
#include "support/EngineHarness.h"

namespace vestrel::test {

// Runs one routine on its own object and notes when it has ended.
class RoutineDriver : public engine::Component {
public:
  void Run(engine::Routine routine) {
    done = false;
    StartRoutine(Wrap(std::move(routine)));
  }
  bool done = true;

private:
  engine::Routine Wrap(engine::Routine routine) {
    co_await std::move(routine);
    done = true;
  }
};

// The accounts components on the in-process fakes, in a headless engine whose frames pump the
// online queue; a scratch data folder for the save and the device preferences.
class AccountsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    AuthenticationManager::ResetStatics();
    DatabaseLoginManager::ResetStatics();
    CloudLoadDisplay::ChoiceMade = nullptr;
    folder = std::filesystem::temp_directory_path() /
             ("vestrel-accounts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SaveMaster::SetDataFolder(folder);
    SaveMaster::SetCloudStore(&cloud);
    SaveMaster::SetSignedInCheck([this] { return auth.isSignedIn(); });
    LocalisationSystem::SetResources(assets);
    LocalisationSystem::Init();
    harness.engine.AddSystem(queue);
    harness.engine.AddSystem(cloud);
    AuthenticationManager::AuthActionStarted = [this] { ++started; };
    AuthenticationManager::AuthActionFinished = [this] { ++finished; };
  }
  void TearDown() override {
    AuthenticationManager::ResetStatics();
    DatabaseLoginManager::ResetStatics();
    CloudLoadDisplay::ChoiceMade = nullptr;
    SaveMaster::Reset();
    LocalisationSystem::Reset();
    std::filesystem::remove_all(folder);
  }

  // Makes the two components; their Start runs in the next frame.
  void Make() {
    auto* object = harness.scene().CreateGameObject("Persistent Objects");
    dbLogin = object->AddComponent<DatabaseLoginManager>(&dbAuth, nullptr);
    accounts = object->AddComponent<AuthenticationManager>(OnlineServices{&auth, &playerAccount, &dbAuth}, dbLogin,
                                                           [this] { return online; });
    dbLogin->SetAuthenticationManager(accounts);
    driver = object->AddComponent<RoutineDriver>();
    harness.Frame();
  }
  // Runs a routine on the accounts component until it ends (or the time runs out).
  bool Run(engine::Routine routine, double seconds = 5.0) {
    driver->Run(std::move(routine));
    return harness.RunUntil([&] { return driver->done; }, seconds);
  }

  std::filesystem::path folder;
  engine::Resources assets{VESTREL_ASSETS_DIR};
  EngineHarness harness;
  platform::MainThreadQueue queue;
  platform::FakePlatformAuth auth{queue};
  platform::FakePlayerAccount playerAccount{queue};
  platform::FakeDbAuth dbAuth{queue, auth};
  platform::MemoryCloudKeyValueStore cloud;
  AuthenticationManager* accounts = nullptr;
  DatabaseLoginManager* dbLogin = nullptr;
  bool online = true;
  RoutineDriver* driver = nullptr;
  int started = 0;
  int finished = 0;
};

}  // namespace vestrel::test
