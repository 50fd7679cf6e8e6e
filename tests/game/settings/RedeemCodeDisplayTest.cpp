/*
 * Drives the code popup against a fake server step and checks which texts are accepted, which
 * message shows and what reaches the save. Apply types a text, calls ApplyCode and runs frames
 * until the popup is idle, so a test reads a finished outcome. The fake answers from its codes and
 * redeemed collections and counts requests, which lets a test tell a local refusal from a server
 * one. The first test needs no popup and checks the format and upper-casing rules alone.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/accounts/AccountsFixture.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/Inventory.h"
#include "game/settings/RedeemCodeDisplay.h"
#include "game/ui/general/InputBlocker.h"
#include "platform/online/FakeCodeRedeemer.h"
#include "protocol/RedeemCode.h"

namespace vestrel::test {
namespace {

using Outcome = RedeemCodeDisplay::Outcome;

TEST(RedeemCode, OnlyFourToTwentyCapitalsAndDigitsAreCodes) {
  struct Case {
    const char* typed;
    bool code;
  };
  // Both length limits are tested from each side: 4 and 20 characters pass, 3 and 21 fail. "ÄBCD"
  // is 5 bytes in UTF-8, within the length range, so it is refused for its non-ASCII letter and
  // not for its size.
  const Case cases[] = {
      {"ABCD", true},
      {"SPRING2024", true},
      {"ABCDEFGHIJ0123456789", true},
      {"ABC", false},
      {"ABCDEFGHIJ01234567890", false},
      {"", false},
      {"ABC D", false},
      {"ABC/D", false},
      {"../minVersion", false},
      {"ABCD.json", false},
      {"ÄBCD", false},
      {"abcd", false},  // a lookup upper-cases first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(protocol::IsRedeemCode(c.typed), c.code);
  }
  EXPECT_EQ(protocol::UpperCaseCode("spring24"), "SPRING24");
  EXPECT_EQ(protocol::UpperCaseCode("ä1b2"), "ä1B2");  // only ASCII letters change
}

// The popup on the fake server step: the input field, the two message lines and the input block.
class RedeemCodeDisplayTest : public AccountsFixture {
protected:
  void SetUp() override {
    AccountsFixture::SetUp();
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(assets));
    SaveMaster::LoadData();
    engine::Scene& scene = harness.scene();
    engine::GameObject* root = scene.CreateUIObject("Redeem Code", nullptr);
    // The root stays inactive until Setup and SetCodeRedeemer have run, so the popup first becomes
    // active with its field, messages and redeemer in place.
    root->SetActive(false);
    display = root->AddComponent<RedeemCodeDisplay>();
    engine::GameObject* fieldObject = scene.CreateUIObject("Field", root);
    field = fieldObject->AddComponent<engine::InputField>();
    invalid = scene.CreateUIObject("Invalid", root);
    notAvailable = scene.CreateUIObject("Not Available", root);
    engine::GameObject* blockerObject = scene.CreateUIObject("Blocker", nullptr);
    blocker = blockerObject->AddComponent<InputBlocker>();
    blocker->Setup(blockerObject->AddComponent<engine::Image>());
    display->Setup(field, nullptr, invalid, notAvailable, nullptr, blocker);
    display->SetCodeRedeemer(&codes);
    root->SetActive(true);
    codes.codes["SPRING24"] = {true, {{"Gold", 500}, {"Jade", 20}}};
    codes.codes["OLDCODE1"] = {false, {{"Gold", 1}}};
    harness.Frame();
  }
  void TearDown() override {
    SOLibrary::Reset();
    AccountsFixture::TearDown();
  }
  Outcome Apply(const std::string& typed) {
    field->SetText(typed);
    display->ApplyCode();
    // The answer to a request arrives over later frames; reading the outcome before busy() falls
    // could give that of an earlier attempt.
    harness.RunUntil([&] { return !display->busy(); }, 2.0);
    return display->lastOutcome();
  }
  // Dereferences the library's gold item, so it works only while the library is loaded, between
  // SetUp and TearDown.
  int Gold() const { return SaveMaster::inventory().GetItemAmount(*SOLibrary::gold()); }

  platform::FakeCodeRedeemer codes{queue};
  RedeemCodeDisplay* display = nullptr;
  engine::InputField* field = nullptr;
  engine::GameObject* invalid = nullptr;
  engine::GameObject* notAvailable = nullptr;
  InputBlocker* blocker = nullptr;
};

TEST_F(RedeemCodeDisplayTest, MalformedCodesAreRefusedBeforeAnyRequest) {
  for (const char* typed : {"abc", "ABC/DEF", "../minVersion", "SPRING 24", "ABCDEFGHIJ01234567890", "?orderBy=x",
                            "spring24%2F", "ÅBCD"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(Apply(typed), Outcome::Invalid);
    EXPECT_TRUE(invalid->activeSelf());
    EXPECT_FALSE(notAvailable->activeSelf());
    EXPECT_FALSE(blocker->blockingActive());
  }
  // The count covers the whole loop: eight texts, no request. "abc" would become "ABC" in upper
  // case, which is still one character short.
  EXPECT_EQ(codes.requests, 0);
  // An empty field does nothing at all.
  EXPECT_EQ(Apply(""), Outcome::Invalid);  // the last outcome stays
  EXPECT_EQ(codes.requests, 0);
}

TEST_F(RedeemCodeDisplayTest, ACodeIsRedeemedOnceUnderItsUpperCaseKey) {
  // Gold is compared by difference, so the test does not depend on what a new save starts with.
  const int gold = Gold();
  EXPECT_EQ(Apply("spring24"), Outcome::Redeemed);
  EXPECT_FALSE(invalid->activeSelf());
  EXPECT_FALSE(notAvailable->activeSelf());
  EXPECT_EQ(Gold(), gold + 500);
  EXPECT_TRUE(SaveMaster::appAndDeviceData().IsCodeClaimed("SPRING24"));
  EXPECT_FALSE(blocker->blockingActive());
  EXPECT_EQ(codes.requests, 1);
  // This save has it: refused without asking again.
  EXPECT_EQ(Apply("SPRING24"), Outcome::NotAvailable);
  EXPECT_TRUE(notAvailable->activeSelf());
  // The count staying at 1 shows that the second refusal came from the claim kept in the save, not
  // from the fake.
  EXPECT_EQ(codes.requests, 1);
  EXPECT_EQ(Gold(), gold + 500);
}

TEST_F(RedeemCodeDisplayTest, EveryRefusalShowsItsMessageAndReleasesTheInput) {
  struct Case {
    const char* typed;
    std::optional<platform::OnlineError> failure;
    Outcome outcome;
  };
  codes.redeemed.insert("ELSEWHERE");  // redeemed by this player on another device
  // The entry is marked true like that of SPRING24, so only its place in the redeemed set can
  // cause the refusal.
  codes.codes["ELSEWHERE"] = {true, {{"Gold", 10}}};
  const Case cases[] = {
      {"OLDCODE1", std::nullopt, Outcome::NotAvailable},
      {"ELSEWHERE", std::nullopt, Outcome::NotAvailable},
      {"NOSUCHCODE", std::nullopt, Outcome::Invalid},
      {"SPRING24", platform::OnlineError{platform::OnlineError::Kind::Request, "", "no answer", 0}, Outcome::Invalid},
      {"SPRING24", platform::OnlineError{platform::OnlineError::Kind::Request, "BAD_ANSWER", "malformed", 200},
       Outcome::Invalid},
  };
  const int gold = Gold();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The failure hits the next request, so it has to be set before Apply. SPRING24 is a good
    // code, and its two rows fail only because of this.
    if (c.failure) codes.FailNext(*c.failure);
    EXPECT_EQ(Apply(c.typed), c.outcome);
    EXPECT_EQ(invalid->activeSelf(), c.outcome == Outcome::Invalid);
    EXPECT_EQ(notAvailable->activeSelf(), c.outcome == Outcome::NotAvailable);
    EXPECT_FALSE(blocker->blockingActive());
    // A refused code must not be recorded as claimed, or the retry at the end would give
    // NotAvailable instead of Redeemed.
    EXPECT_FALSE(SaveMaster::appAndDeviceData().IsCodeClaimed(c.typed));
  }
  EXPECT_EQ(Gold(), gold);
  // Back online, the code that failed to arrive is redeemed.
  EXPECT_EQ(Apply("SPRING24"), Outcome::Redeemed);
}

}  // namespace
}  // namespace vestrel::test
