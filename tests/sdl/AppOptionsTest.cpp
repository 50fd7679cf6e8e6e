/*
 * Checks how AppOptions::Parse turns a list of arguments into options or refuses it. A good list
 * gives a value whose fields are compared one by one, and a bad list gives none and fills the
 * error text. The tests also pin the defaults, by parsing an empty list, and the rules between
 * options, such as which ones need another and which exclude each other. Everything works on plain
 * strings, so no window is opened and no folder is touched.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

using vestrel::AppOptions;

// Each Parse call replaces the whole result, so an option given in one call must not show in the
// next. That is why the defaults can be checked between the calls.
TEST(AppOptions, ReadsTheCommandLine) {
  std::string error;
  // The size text is split at the x: "720x1280" gives width 720 and height 1280.
  auto options = AppOptions::Parse({"--screenshot", "out/shot.png", "--assets", "/tmp/a", "--size", "720x1280"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->screenshot, std::filesystem::path("out/shot.png"));
  EXPECT_EQ(options->frames, AppOptions::DEFAULT_SCREENSHOT_FRAMES);  // a screenshot needs an end
  EXPECT_EQ(options->assets, std::filesystem::path("/tmp/a"));
  EXPECT_EQ(options->width, 720);
  EXPECT_EQ(options->height, 1280);
  EXPECT_FALSE(options->offscreen);

  options = AppOptions::Parse({}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->frames, -1);  // runs until closed
  EXPECT_EQ(options->width, 540);
  EXPECT_EQ(options->height, 960);

  EXPECT_TRUE(options->dataDir.empty());  // the player's data folder
  EXPECT_EQ(options->timeServer, AppOptions::DEFAULT_TIME_SERVER);

  options = AppOptions::Parse({"--time-server", "http://127.0.0.1:9/"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->timeServer, "http://127.0.0.1:9/");

  options = AppOptions::Parse({"--data-dir", "/tmp/saves"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->dataDir, std::filesystem::path("/tmp/saves"));

  options = AppOptions::Parse({"--frames", "5", "--offscreen"}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->frames, 5);
  EXPECT_TRUE(options->offscreen);
  EXPECT_FALSE(options->demo);
  EXPECT_FALSE(options->cards);
  EXPECT_FALSE(options->phone);

  options = AppOptions::Parse({"--walk", "Home,,Battlefield,popup", "--phone", "--demo"}, error);
  ASSERT_TRUE(options) << error;
  // The empty name between the two commas is dropped, leaving three steps. A list with nothing but
  // empty names is refused in the test of malformed input.
  EXPECT_EQ(options->walk, (std::vector<std::string>{"Home", "Battlefield", "popup"}));
  EXPECT_TRUE(options->phone);
  EXPECT_TRUE(options->demo);

  options = AppOptions::Parse({"--cards"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->cards);
}

// A run on a data folder of its own logs there too, not into the player's folder.
TEST(AppOptions, TheLogGoesToTheDataFolderGiven) {
  std::string error;
  auto options = AppOptions::Parse({"--data-dir", "/tmp/run-data"}, error);
  ASSERT_TRUE(options) << error;
  // The argument is the player's folder and serves only as the fallback: with a data folder given,
  // the log path is built from that one and the argument is ignored.
  EXPECT_EQ(options->LogFile("/home/p/.local/share/Vestrel/Vestrel"), std::filesystem::path("/tmp/run-data/logs/vestrel.log"));
  options = AppOptions::Parse({}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->LogFile("/home/p/.local/share/Vestrel/Vestrel"),
            std::filesystem::path("/home/p/.local/share/Vestrel/Vestrel/logs/vestrel.log"));
}

TEST(AppOptions, ASimulatedDeviceShapesTheWindowUnlessASizeIsGiven) {
  // Without a size, the longer side becomes 960 and the shorter follows the device's proportions:
  // 9x19.5 gives 960 * 9 / 19.5 = 443.08, so a width of 443. A given size wins whether it stands
  // before or after the device, so the window cannot simply be set as each argument is met.
  const struct {
    std::vector<std::string> args;
    int width, height;
  } cases[] = {
      {{"--device", "tall-phone"}, 432, 960},
      {{"--device", "tablet"}, 720, 960},
      {{"--device", "landscape"}, 960, 540},
      {{"--device", "9x19.5"}, 443, 960},
      {{"--device", "tablet", "--size", "600x800"}, 600, 800},
      {{"--size", "600x800", "--device", "1080x2400:120,60,0,0"}, 600, 800},
  };
  for (const auto& c : cases) {
    std::string error;
    auto options = AppOptions::Parse(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->width, c.width) << c.args[1];
    EXPECT_EQ(options->height, c.height) << c.args[1];
  }
  std::string error;
  auto options = AppOptions::Parse({"--widgets", "--device", "notched-phone"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->widgets);
  EXPECT_EQ(options->device, "notched-phone");
}

TEST(AppOptions, AComputerBattleNamesItsSetUpAndTakesATurnCapFrameTimesAndASeed) {
  std::string error;
  auto options = AppOptions::Parse({"--computer-battle", "hero-less", "--turn-cap", "12", "--frame-times", "f.csv",
                                    "--seed", "18446744073709551615"},
                                   error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->computerBattle, "hero-less");
  EXPECT_EQ(options->turnCap, 12);
  EXPECT_EQ(options->frameTimes, std::filesystem::path("f.csv"));
  // This is 2^64 - 1, the largest 64-bit seed. The number one higher is among the refused inputs,
  // so the limit is checked from both sides.
  EXPECT_EQ(options->seed, 18446744073709551615ull);

  options = AppOptions::Parse({"--computer-battle", "bot-fight"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->turnCap, AppOptions::DEFAULT_TURN_CAP);
  // The seed is optional rather than zero by default, so a run without one can be told from a run
  // with seed 0.
  EXPECT_FALSE(options->seed);
  options = AppOptions::Parse({}, error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->computerBattle.empty()) << "the game as usual";
}

TEST(AppOptions, AMazeWalkTakesItsStepsAndFrameTimes) {
  std::string error;
  auto options = AppOptions::Parse({"--maze-walk", "300", "--frame-times", "walk.csv"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->mazeWalk, 300);
  EXPECT_EQ(options->frameTimes, std::filesystem::path("walk.csv"));
  options = AppOptions::Parse({}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->mazeWalk, 0) << "no walk unless asked";
}

TEST(AppOptions, ADuelMeetsOnTheServerByHostingJoiningQuickMatchOrTheTabsButtons) {
  std::string error;
  // The mode is kept as the whole text, with the room code still behind "join:".
  for (const char* mode : {"host", "quick", "play", "join:K7PQ2M"}) {
    auto options = AppOptions::Parse({"--server", "http://127.0.0.1:1", "--duel", mode}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->duel, mode);
    EXPECT_EQ(options->duelTurns, 0) << "the walk waits for no turns unless asked";
  }
  auto options = AppOptions::Parse({"--server", "http://127.0.0.1:1", "--duel", "play", "--duel-turns", "3"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->duelTurns, 3);
}

TEST(AppOptions, RefusesMalformedInput) {
  // Grouped by option: a missing value, a value out of range or with trailing characters, an
  // unknown name, and combinations that do not go together. Names are matched by case ("Default"
  // is refused), "--frame-times" and "--seed" need more than themselves or a usable number, and
  // "--duel" needs a server. The code ABC is too short, while ABC-12 has the length of the
  // accepted K7PQ2M but contains a dash.
  const std::vector<std::vector<std::string>> bad{
      {"--frames"},           {"--frames", "0"},        {"--frames", "ten"},    {"--frames", "5x"},
      {"--frames", "-3"},     {"--size", "540"},        {"--size", "0x960"},    {"--size", "540x960x2"},
      {"--size", "99999x5"},  {"--screenshot"},         {"--assets"},           {"--fullscreen-please"},
      {"--walk"},             {"--walk", ","},
      {"--data-dir"},         {"--data-dir", ""},
      {"--time-server"},      {"--time-server", "ftp://127.0.0.1/"},  {"--time-server", "127.0.0.1:9"},
      {"--device"},           {"--device", "toaster"},  {"--device", "0x100"},  {"--device", "100x100:1,2"},
      {"--computer-battle"},  {"--computer-battle", "given"},  {"--computer-battle", "Default"},
      {"--computer-battle", "default", "--turn-cap", "0"},  {"--computer-battle", "default", "--turn-cap", "x"},
      {"--computer-battle", "default", "--frame-times", ""},  {"--frame-times", "f.csv"},
      {"--computer-battle", "default", "--cards"},  {"--demo", "--computer-battle", "ruins"},
      {"--maze-walk"},        {"--maze-walk", "0"},     {"--maze-walk", "many"},
      {"--maze-walk", "10", "--computer-battle", "default"},
      {"--duel", "host"},  {"--server", "http://127.0.0.1:1", "--duel", "join:ABC"},
      {"--server", "http://127.0.0.1:1", "--duel", "join:ABC-12"},  {"--server", "http://127.0.0.1:1", "--duel", "guest"},
      {"--server", "http://127.0.0.1:1", "--duel", "host", "--screen", "lobby"},
      {"--duel-turns", "3"},  {"--server", "http://127.0.0.1:1", "--duel", "play", "--duel-turns", "0"},
      {"--server", "http://127.0.0.1:1", "--duel", "play", "--duel-turns", "few"},
      {"--seed"},             {"--seed", "-1"},         {"--seed", "12a"},      {"--seed", "18446744073709551616"},
  };
  for (const auto& args : bad) {
    // The text starts empty for each case, so a message left by the case before cannot hide a
    // refusal that gives no reason.
    std::string error;
    EXPECT_FALSE(AppOptions::Parse(args, error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
