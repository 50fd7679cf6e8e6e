#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/general/CardBacksideSO.h"
#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/content/ContentReport.h"
#include "game/general/ContentLibrary.h"
#include "game/items/ItemSO.h"
#include "game/localisation/CSVLoader.h"
#include "game/localisation/Language.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {
namespace {

// Keys the code asks for by name rather than through a definition.
const std::vector<std::string>& CodeKeys() {
  static const std::vector<std::string> keys{
      "id_deck",  // the deck names of a new player: "<text> 1" ... "<text> 9"
  };
  return keys;
}

// Every key the shipped content makes the game look up, asked through the same operations the
// screens use, so derived keys (a name's key + "_descr") are covered too.
std::set<std::string> ContentKeys(const ContentLibrary& library) {
  std::set<std::string> keys;
  auto add = [&keys](const LocalisedString& string) {
    if (!string.key().empty()) {
      keys.insert(string.key());
    }
  };
  auto addSkill = [&](const ActiveSkillSO* skill) {
    if (skill != nullptr) {
      add(skill->skillName());
      add(skill->GetSkillEffectDescription(nullptr));
    }
  };
  for (const CardSO* card : library.allCardSOs().ordered()) {
    add(card->cardName());
    add(card->GetEffectDescription(nullptr, true));
    add(card->GetCreatureSkill1Name());
    add(card->GetCreatureSkill2Name());
    add(card->GetPassiveSkillDescription(1, true));
    addSkill(card->creatureSkill1());
    addSkill(card->creatureSkill2());
  }
  for (const ActiveSkillSO* skill : library.activeSkillSOs().ordered()) {
    add(skill->skillName());
  }
  // The skills a battle puts in place of a creature's own (reactions, attacks of an uncontrollable
  // creature, frenzy) show their texts as creature skills do.
  const auto& refs = library.references();
  for (const ActiveSkillSO* skill :
       {refs.thorns, refs.vampirismHeal, refs.regenerationHeal, refs.revive, refs.meleeAttack, refs.rangedAttack,
        refs.doubleMeleeAttack, refs.doubleRangedAttack, refs.randomMeleeAttack, refs.randomRangedAttack,
        refs.randomDoubleMeleeAttack, refs.randomDoubleRangedAttack, refs.enrage, refs.defend, refs.mayhem}) {
    addSkill(skill);
  }
  for (const PassiveSkillSO* passive : library.passiveSkillSOs().ordered()) {
    add(passive->skillName());
    add(passive->GetDescription(1, true));
  }
  for (const ItemSO* item : library.itemSOs().ordered()) {
    add(item->itemName());
    add(item->GetDescription());
  }
  for (const HeroSO* hero : library.heroSOs().ordered()) {
    add(hero->skillDescription());
  }
  for (const TaskSO* task : library.taskSOs().ordered()) {
    add(task->descriptionLocStr());
  }
  for (const CardBacksideSO* back : library.cardBacksideSOs().ordered()) {
    add(back->backsideName());
    add(back->GetRequirementDescription());
  }
  return keys;
}

class ShippedTableTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    engine::LogCapture log(spdlog::level::warn);
    engine::Resources resources{std::filesystem::path(VESTREL_ASSETS_DIR)};
    ContentReport report;
    library = ContentLibrary::Load(resources, report);
    for (const auto& issue : report.errors()) {
      ADD_FAILURE() << "shipped content: " << issue.ToString();
    }
    CSVLoader loader;
    ASSERT_TRUE(loader.LoadCSV(resources));
    for (std::size_t i = 0; i < LANGUAGE_CODES.size(); ++i) {
      columns[i] = loader.GetDictionaryValues(LANGUAGE_CODES[i]);
    }
    // Duplicate keys, missing columns: the shipped table reads without a single complaint.
    EXPECT_EQ(log.Count(spdlog::level::warn), 0u) << log.text();
  }
  static void TearDownTestSuite() { library.reset(); }

  static std::set<std::string> UsedKeys() {
    std::set<std::string> keys = ContentKeys(*library);
    keys.insert(CodeKeys().begin(), CodeKeys().end());
    return keys;
  }

  static inline std::unique_ptr<ContentLibrary> library;
  static inline std::array<CSVLoader::Dictionary, LANGUAGE_COUNT> columns;
};

TEST_F(ShippedTableTest, EveryUsedKeyHasATextInEveryLanguage) {
  const auto keys = UsedKeys();
  // Names and descriptions of cards, skills, passives, items, heroes, tasks and card backs.
  ASSERT_GT(keys.size(), 150u);
  for (const auto& key : keys) {
    for (std::size_t i = 0; i < LANGUAGE_CODES.size(); ++i) {
      const auto it = columns[i].find(key);
      if (it == columns[i].end()) {
        ADD_FAILURE() << "key '" << key << "' has no line for '" << LANGUAGE_CODES[i] << "'";
      } else {
        EXPECT_FALSE(it->second.empty()) << "key '" << key << "' is empty in '" << LANGUAGE_CODES[i] << "'";
      }
    }
  }
}

TEST_F(ShippedTableTest, TranslationsKeepThePlaceholdersOfTheEnglishText) {
  for (const auto& [key, english] : columns[0]) {
    for (std::size_t i = 1; i < LANGUAGE_CODES.size(); ++i) {
      const auto it = columns[i].find(key);
      if (it == columns[i].end()) {
        continue;
      }
      for (const char* placeholder : {"AMT%", "AMT", "DUR", "STRNAME"}) {
        EXPECT_EQ(english.find(placeholder) != std::string::npos, it->second.find(placeholder) != std::string::npos)
            << key << " / " << LANGUAGE_CODES[i] << ": " << placeholder << " in \"" << it->second << "\"";
      }
      // The reader does not undo doubled quotes: a text must not need them.
      EXPECT_EQ(it->second.find("\"\""), std::string::npos) << key << " / " << LANGUAGE_CODES[i];
    }
  }
}

TEST_F(ShippedTableTest, NoLanguageIsACopyOfTheEnglish) {
  // Names like "Jade" or "Ulmecatl" are the same in several languages; whole columns must not be.
  for (std::size_t i = 1; i < LANGUAGE_CODES.size(); ++i) {
    std::size_t same = 0;
    for (const auto& [key, english] : columns[0]) {
      const auto it = columns[i].find(key);
      if (it != columns[i].end() && it->second == english) {
        ++same;
      }
    }
    EXPECT_LT(same * 10, columns[0].size()) << LANGUAGE_CODES[i] << ": " << same << " texts equal to the English";
  }
}

}  // namespace
}  // namespace vestrel
