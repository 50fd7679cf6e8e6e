/*
 * Checks logging through spdlog's global calls. A capture records messages while it is in scope,
 * whatever the console level, and a file sink writes them to disk, or comes back null with a
 * logged error when its path cannot be used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"

namespace {

TEST(Log, CaptureSeesMessagesBelowTheConsoleLevelOnlyWhileItLives) {
  engine::Log::Init(spdlog::level::warn);
  {
    engine::LogCapture capture;
    spdlog::debug("loading {}", "Heroes");
    spdlog::error("broken card {}", 7);
    EXPECT_TRUE(capture.Contains("loading Heroes"));
    EXPECT_TRUE(capture.Contains("broken card 7", spdlog::level::err));
    // The message was logged at debug, so asking for it at warn finds nothing.
    EXPECT_FALSE(capture.Contains("loading Heroes", spdlog::level::warn));
    EXPECT_EQ(capture.Count(spdlog::level::err), 1u);
    capture.Clear();
    EXPECT_TRUE(capture.messages().empty());
  }
  engine::LogCapture later;
  spdlog::info("after");
  EXPECT_EQ(later.messages().size(), 1u);
}

TEST(Log, FileSinkWritesAndFailsSoftly) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vestrel_log_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  const auto file = dir / "logs" / "game.log";
  const auto sink = engine::Log::AddFileSink(file, spdlog::level::warn);
  ASSERT_NE(sink, nullptr);
  spdlog::warn("written to file");
  // Without the flush the line could still sit in a buffer when the file is read back.
  spdlog::default_logger()->flush();
  engine::Log::RemoveSink(sink);
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_NE(text.str().find("written to file"), std::string::npos);

  engine::LogCapture capture;
  // `file` is a regular file by now, so no folder can be made beneath it.
  EXPECT_EQ(engine::Log::AddFileSink(file / "not-a-folder" / "x.log"), nullptr);
  EXPECT_TRUE(capture.Contains("Cannot log", spdlog::level::err));
  std::filesystem::remove_all(dir);
}

}  // namespace
