// Content files are read at start-up and from modded folders: any bytes as any kind of definition
// file must end in a definition with its defaults or a report, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/resources/JsonText.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/CreatureCardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/cards/SpellCardSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLoader.h"
#include "game/content/DuplicateKeys.h"
#include "game/general/CardBacksideSO.h"
#include "game/general/SettingsKinds.h"
#include "game/items/ItemSO.h"
#include "game/tasks/TaskSO.h"

namespace {

using vestrel::DefinitionLoader;

template <class T>
void Load(const nlohmann::json& json, vestrel::ContentReport& report) {
  (void)DefinitionLoader::Load<T>("Fuzzed", json, "Fuzz/Fuzzed", report);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte picks the kind of file, the rest is the file, read as the library reads it.
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto parsed = engine::JsonText::Parse(text);
  if (!parsed.json) {
    return 0;
  }
  (void)vestrel::DuplicateKeys::Find(text);
  const nlohmann::json& json = *parsed.json;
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
    case 9: (void)vestrel::SettingsKinds::Load("Fuzzed", json, "Fuzz/Fuzzed", report); break;
    default: (void)vestrel::TaskSO::Load("Fuzzed", json, "Fuzz/Fuzzed", report); break;
  }
  return 0;
}
