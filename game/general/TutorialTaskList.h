#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/general/TutorialTask.h"
#include "game/items/ItemReward.h"

namespace vestrel {

class CardSO;

// One part of the tutorial: its steps in order and the part that is complete when they end (1 and
// 3 run on the home map, 2 is the first campaign battle). The battle's part also names the cards
// both sides draw first; the last home part the rewards it hands out.
class TutorialTaskList : public DataAsset {
public:
  static constexpr int BATTLE_PART = 2;
  static constexpr int FINAL_TUTORIAL_PART = 3;

  // The scene a part runs in decides which pointers and specials it may use.
  enum class Scene { Home, Battle };

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  int tutorialPartNumber() const { return _tutorialPartNumber; }
  const std::vector<TutorialTask>& tutorialTasks() const { return _tutorialTasks; }
  // The cards in order, unknown names left out.
  std::vector<const CardSO*> deckCards() const;
  std::vector<const CardSO*> enemyDeckCards() const;
  const std::vector<ItemReward>& completionRewards() const { return _completionRewards; }
  Scene scene() const { return _tutorialPartNumber == BATTLE_PART ? Scene::Battle : Scene::Home; }

  // For tests and tools that author a list in code.
  void Set(int partNumber, std::vector<TutorialTask> tasks);
  void SetDeckCards(const std::vector<const CardSO*>& player, const std::vector<const CardSO*>& enemy);

  // Whether a scene has what a special needs: the battle runs only its own waits and locks, the
  // home map every special that has its event there.
  static bool SceneRuns(Scene scene, TutorialTask::SpecialFunctionality special);
  // The buttons a step may point at in each scene, by path; the scene builders keep these names.
  static const std::vector<std::string_view>& KnownButtons(Scene scene);

  static constexpr auto Fields() {
    using T = TutorialTaskList;
    return std::tuple{MakeField("tutorialPartNumber", &T::_tutorialPartNumber, Between(1, 3)),
                      MakeField("tutorialTasks", &T::_tutorialTasks),
                      MakeField("deckCards", &T::_deckCards),
                      MakeField("enemyDeckCards", &T::_enemyDeckCards),
                      MakeField("completionRewards", &T::_completionRewards)};
  }

private:
  int _tutorialPartNumber = 1;
  std::vector<TutorialTask> _tutorialTasks;
  std::vector<AssetReference<CardSO>> _deckCards;
  std::vector<AssetReference<CardSO>> _enemyDeckCards;
  std::vector<ItemReward> _completionRewards;
};

}  // namespace vestrel
