#pragma once

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/localisation/LocalisationSystem.h"

namespace vestrel::test {

// The small table of tests/fixtures/localisation, with the stored language kept in `stored`.
class LocalisationTest : public testing::Test {
protected:
  LocalisationTest() {
    LocalisationSystem::Reset();
    LocalisationSystem::SetResources(engine::Resources(std::filesystem::path(VESTREL_FIXTURES_DIR) / "localisation"));
    LocalisationSystem::SetLanguageSetting({[this] { return stored; }, [this](int value) { stored = value; }});
  }
  ~LocalisationTest() override { LocalisationSystem::Reset(); }

  std::optional<int> stored;
};

}  // namespace vestrel::test
