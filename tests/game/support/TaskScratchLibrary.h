#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/support/LibraryFixture.h"

namespace vestrel::test {

// One task file of a scratch library.
struct TaskFile {
  std::string name;
  std::string kind;
  int group = 2;  // TaskGroup
  int mode = 1;   // CalculationMode
  std::vector<int> targets{1000};
  int displayOrder = 0;
};

// The minimal tree with its tasks replaced by the given ones, loaded as the live library: a test
// decides which tasks compete for a counter.
class TaskScratchLibrary {
public:
  TaskScratchLibrary(const std::string& name, const std::vector<TaskFile>& tasks) : _content(name) {
    const auto folder = _content / "Tasks/In Build";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& task : tasks) {
      nlohmann::json text = {
          {"kind", task.kind},
          {"_descriptionLocStr", {{"key", "id_task_play_cards_daily"}}},
          {"_displayOrder", task.displayOrder},
          {"_stagedItemReward", {{"_item", "Gold"}, {"_baseAmount", 100}, {"_increasePerInterval", 50}, {"_intervalSize", 1}, {"_firstStage", 1}, {"_stageInterval", 1}}},
          {"_taskGroup", task.group},
          {"_calculationMode", task.mode},
          {"_targetAmounts", task.targets}};
      std::ofstream(folder / (task.name + ".json")) << text.dump(2);
    }
    // The card backs' requirements named the tasks just removed.
    for (const auto& entry : std::filesystem::directory_iterator(_content / "CardBacks")) {
      nlohmann::json back = nlohmann::json::parse(std::ifstream(entry.path()));
      back["_taskRequirement"] = nullptr;
      std::ofstream(entry.path()) << back.dump(2);
    }
    loaded = LoadFixtureLibrary(_content.root());
  }
  ~TaskScratchLibrary() { SOLibrary::Reset(); }

  const ScratchContent& content() const { return _content; }
  bool loaded = false;

private:
  ScratchContent _content;
};

}  // namespace vestrel::test
