#include "support/TestEnvironment.h"

#include <spdlog/spdlog.h>

namespace vestrel::test {

void TestEnvironment::SetUp() { spdlog::set_level(spdlog::level::warn); }

}  // namespace vestrel::test
