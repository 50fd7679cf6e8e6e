/*
 * Runs the account deletion popup against a fake sign-in service and a save with progress in it.
 * SetUp builds the popup and its widgets by hand; the tests tick the box, run the deletion and
 * then look at the widgets, the fake service and the local save. The order under test is server
 * first, local save second. A refused deletion leaves the player signed in and the save as it was,
 * and an accepted one signs the player out and writes a new save.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/accounts/AccountsFixture.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "platform/storage/LocalSaveStore.h"
#include "game/settings/DeleteAccountDisplay.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/TextButton.h"

namespace vestrel::test {
namespace {

// The popup with its box and button, on the fake platform with a signed-in guest and a save
// that has come some way.
class DeleteAccountDisplayTest : public AccountsFixture {
protected:
  void SetUp() override {
    AccountsFixture::SetUp();
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(assets));
    // Must come before the SaveData call below, since the hub refuses to save until it has loaded.
    SaveMaster::LoadData();
    Make();
    ASSERT_TRUE(Run(accounts->SignInAnonymouslyAsync()));
    ASSERT_TRUE(auth.isSignedIn());
    // These values mark the old save. The deletion test later checks that they are gone, so each
    // has to differ from what a new save holds.
    SaveMaster::arenaData().SetPlayerDisplayName("Keeper");
    SaveMaster::appAndDeviceData().AddCodeClaimed("SPRING24");
    SaveMaster::playerData().SetTutorialPartsCompleted(3);
    SaveMaster::inventory().AddGold(12345);
    ASSERT_TRUE(SaveMaster::SaveData());

    engine::Scene& scene = harness.scene();
    engine::GameObject* root = scene.CreateUIObject("Delete Account", nullptr);
    // The root stays inactive until Setup has connected all the parts, so the popup does not go
    // live half built. It is activated at the end and given one frame.
    root->SetActive(false);
    display = root->AddComponent<DeleteAccountDisplay>();
    engine::GameObject* boxObject = scene.CreateUIObject("Confirm", root);
    box = boxObject->AddComponent<CheckBox>();
    box->Setup(scene.CreateUIObject("Mark", boxObject));
    engine::GameObject* buttonObject = scene.CreateUIObject("Delete", root);
    auto* button = buttonObject->AddComponent<engine::Button>();
    deleteButton = buttonObject->AddComponent<TextButton>();
    deleteButton->Setup(button, nullptr);
    failed = scene.CreateUIObject("Failed", root);
    // The blocker has no parent, so it does not depend on whether the popup's root is active.
    engine::GameObject* blockerObject = scene.CreateUIObject("Blocker", nullptr);
    blocker = blockerObject->AddComponent<InputBlocker>();
    blocker->Setup(blockerObject->AddComponent<engine::Image>());
    display->Setup(nullptr, box, deleteButton, failed, blocker, nullptr);
    // The check reads the fixture's flag at the time of each call, so a test goes offline just by
    // changing the flag.
    display->SetOnlineCheck([this] { return online; });
    root->SetActive(true);
    harness.Frame();
  }
  void TearDown() override {
    SOLibrary::Reset();
    AccountsFixture::TearDown();
  }
  // The deletion may still be running when DeleteAccount returns, so frames are run until busy()
  // is false or the limit of 2.0 is reached.
  void Delete() {
    display->DeleteAccount();
    harness.RunUntil([&] { return !display->busy(); }, 2.0);
  }

  DeleteAccountDisplay* display = nullptr;
  CheckBox* box = nullptr;
  TextButton* deleteButton = nullptr;
  engine::GameObject* failed = nullptr;
  InputBlocker* blocker = nullptr;
};

TEST_F(DeleteAccountDisplayTest, TheButtonNeedsTheBoxTickedWhileOnlineEveryTimeItOpens) {
  display->Show();
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(deleteButton->interactable());
  box->ToggleState();
  EXPECT_TRUE(deleteButton->interactable());
  // Opening again starts unticked and disabled.
  display->Show();
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(deleteButton->interactable());
  // The online state is read when the box is ticked, not afterwards.
  online = false;
  box->ToggleState();
  EXPECT_FALSE(deleteButton->interactable());
  // Coming back online does not enable the button by itself, even after several frames; it takes a
  // new tick.
  online = true;
  harness.Frames(3);
  EXPECT_FALSE(deleteButton->interactable());
  // The box is still ticked from the offline attempt. The first toggle unticks it, and the second
  // ticks it and reads the online state again.
  box->ToggleState();
  box->ToggleState();
  EXPECT_TRUE(deleteButton->interactable());
  // A disabled button deletes nothing.
  box->ToggleState();
  // Delete() calls the popup directly and not through the button, so the popup itself has to
  // refuse.
  Delete();
  EXPECT_TRUE(auth.deletedPlayers.empty());
}

TEST_F(DeleteAccountDisplayTest, ADeletionTheServerRefusesLeavesTheLocalSaveAndSaysSo) {
  const std::string before = SaveMaster::SerialiseCompact(SaveMaster::localSaveObject());
  const std::string player = auth.playerId();
  // One error stands for a request that got no answer, the other for a server that answered with
  // status 500. Both must end in the same state.
  for (const auto& error : {platform::OnlineError{platform::OnlineError::Kind::Request, "", "no answer", 0},
                            platform::OnlineError{platform::OnlineError::Kind::Auth, "INTERNAL", "store down", 500}}) {
    SCOPED_TRACE(error.message);
    // Show unticks the box left ticked by the round before, so the single toggle that follows
    // ticks it.
    display->Show();
    box->ToggleState();
    // Set just before the deletion, because the prepared error is meant for the next DeleteAccount
    // call.
    auth.FailNext("DeleteAccount", error);
    Delete();
    EXPECT_FALSE(display->deleted());
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FALSE(blocker->blockingActive());
    // Comparing the serialised save covers all its records at once, so a partial reset would be
    // noticed as well.
    EXPECT_EQ(SaveMaster::SerialiseCompact(SaveMaster::localSaveObject()), before);
    EXPECT_TRUE(auth.isSignedIn());
    EXPECT_EQ(auth.playerId(), player);
  }
  EXPECT_TRUE(auth.deletedPlayers.empty());
}

TEST_F(DeleteAccountDisplayTest, ADeletionResetsTheLocalSaveOnlyOnceTheServerHasDeletedThePlayer) {
  // Read now, because the player is no longer signed in once the deletion is through.
  const std::string player = auth.playerId();
  display->Show();
  box->ToggleState();
  Delete();
  EXPECT_TRUE(display->deleted());
  EXPECT_FALSE(failed->activeSelf());
  EXPECT_FALSE(blocker->blockingActive());
  EXPECT_EQ(auth.deletedPlayers, std::vector<std::string>{player});
  EXPECT_FALSE(auth.isSignedIn());
  EXPECT_FALSE(auth.sessionTokenExists());
  // A brand-new save with the starting deck, written at once.
  EXPECT_EQ(SaveMaster::arenaData().playerDisplayName(), "");
  EXPECT_FALSE(SaveMaster::appAndDeviceData().IsCodeClaimed("SPRING24"));
  EXPECT_EQ(SaveMaster::playerData().tutorialPartsCompleted(), 0);
  EXPECT_FALSE(SaveMaster::playerData().firstLanguageSelected());
  EXPECT_TRUE(SaveMaster::playerData().timeSensitiveDataInitialized());
  EXPECT_FALSE(SaveMaster::playerData().firstBoot());  // the starting deck, hero and items are given
  // Reads the stored entry itself, since the test makes no further save: the reset must already
  // have written the new one.
  const auto written = SaveMaster::localSaveStore().Load(std::string(SaveMaster::LOCAL_SAVE_KEY));
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, SaveMaster::SerialiseCompact(SaveMaster::localSaveObject()));
  // The old display name must be gone from the stored text too, not just from the records in
  // memory.
  EXPECT_EQ(written->find("Keeper"), std::string::npos);
}

}  // namespace
}  // namespace vestrel::test
