#include "support/TestEnvironment.h"

#include <spdlog/spdlog.h>

#include "engine/log/Log.h"

namespace vestrel::test {

// Warnings and errors reach the console; engine::LogCapture lets a test collect everything else.
void TestEnvironment::SetUp() { engine::Log::Init(spdlog::level::warn); }

}  // namespace vestrel::test
