// Content files are read at start-up and from modded folders: any bytes as any kind of definition
// file must end in a definition with its defaults or a report, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBacksideSO.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/CreatureCardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/cards/SpellCardSO.h"
#include "game/content/ContentReport.h"
#include "game/general/DefinitionLoader.h"
#include "game/items/ItemSO.h"
#include "game/tasks/TaskSO.h"

namespace {

using vestrel::DefinitionLoader;

template <class T>
void Load(const nlohmann::json& json, vestrel::ContentReport& report) {
  (void)DefinitionLoader::Load<T>("Fuzzed", json, "Fuzz/Fuzzed", report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size == 0) {
    return 0;
  }
  // The first byte picks the kind of file, the rest is the file.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    return 0;
  }
  vestrel::ContentReport report;
  switch (data[0] % 11) {
    case 0: Load<vestrel::CreatureCardSO>(json, report); break;
    case 1: Load<vestrel::SpellCardSO>(json, report); break;
    case 2: Load<vestrel::CounterCardSO>(json, report); break;
    case 3: Load<vestrel::HeroSO>(json, report); break;
    case 4: Load<vestrel::ActiveSkillSO>(json, report); break;
    case 5: Load<vestrel::PassiveSkillSO>(json, report); break;
    case 6: Load<vestrel::EnemyConfigSO>(json, report); break;
    case 7: Load<vestrel::CardBacksideSO>(json, report); break;
    case 8: Load<vestrel::ItemSO>(json, report); break;
    case 9: (void)DefinitionLoader::LoadSettings("Fuzzed", json, "Fuzz/Fuzzed", report); break;
    default: (void)DefinitionLoader::LoadTask("Fuzzed", json, "Fuzz/Fuzzed", report); break;
  }
  return 0;
}
