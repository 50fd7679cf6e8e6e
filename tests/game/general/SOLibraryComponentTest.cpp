/*
 * Runs SOLibrary as a scene component and checks that its content is shared static state: the
 * first component becomes the instance, while the loaded definitions persist independently of the
 * scene.
 */
#include <gtest/gtest.h>

#include "game/cards/CardSO.h"
#include "game/general/SOLibrary.h"
#include "game/support/LibraryFixture.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

class SOLibraryComponentTest : public testing::Test {
protected:
  // The static library would otherwise carry over from one test to the next.
  void SetUp() override { SOLibrary::Reset(); }
  void TearDown() override { SOLibrary::Reset(); }
};

TEST_F(SOLibraryComponentTest, TheFirstComponentLoadsTheContentAndLaterOnesChangeNothing) {
  EngineHarness h(MinimalContentRoot());
  auto* first = h.scene().CreateGameObject("Library")->AddComponent<SOLibrary>();
  h.Frame();
  EXPECT_EQ(SOLibrary::instance(), first);
  EXPECT_TRUE(SOLibrary::isInitialized());
  const ContentLibrary* content = SOLibrary::content();
  ASSERT_NE(SOLibrary::GetCardSO("JaguarWarrior"), nullptr);

  auto* second = h.scene().CreateGameObject("Another library")->AddComponent<SOLibrary>();
  // The second component gets a frame to start up as well, yet it neither replaces the instance
  // nor reloads: the content address is unchanged.
  h.Frame();
  EXPECT_NE(second, first);
  EXPECT_EQ(SOLibrary::instance(), first);
  EXPECT_EQ(SOLibrary::content(), content);
}

TEST_F(SOLibraryComponentTest, TheContentOutlivesTheComponent) {
  {
    EngineHarness h(MinimalContentRoot());
    h.scene().CreateGameObject("Library")->AddComponent<SOLibrary>();
    h.Frame();
    ASSERT_NE(SOLibrary::instance(), nullptr);
  }
  // The scene is gone with its engine; the definitions stay for the rest of the run.
  EXPECT_EQ(SOLibrary::instance(), nullptr);
  EXPECT_TRUE(SOLibrary::isInitialized());
  EXPECT_NE(SOLibrary::GetCardSO("JaguarWarrior"), nullptr);
}

}  // namespace
}  // namespace vestrel::test
