/*
 * Loads one part of the tutorial and checks that its scene can carry out its steps. The part
 * number fixes the scene, and the scene picks the buttons and specials that Validate measures each
 * step against. Validate only reports: it goes on after a problem, so one step can give several
 * entries, and it leaves the list unchanged. Cards are kept as references and turned into plain
 * pointers each time a deck is asked for.
 */
#include "game/general/TutorialTaskList.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/cards/CardSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/items/ItemSO.h"

namespace vestrel {

namespace {

using Special = TutorialTask::SpecialFunctionality;
using Target = TutorialTask::ClickTargetType;

// The result can be shorter than the authored list and its positions can shift: A, an unknown
// name, C gives A, C.
std::vector<const CardSO*> Resolved(const std::vector<AssetReference<CardSO>>& cards) {
  std::vector<const CardSO*> result;
  for (const auto& card : cards) {
    if (card.get() != nullptr) result.push_back(card.get());
  }
  return result;
}

// Keeps one entry per card given, also for a null, which becomes a reference without a name that
// Resolved later skips.
std::vector<AssetReference<CardSO>> References(const std::vector<const CardSO*>& cards) {
  std::vector<AssetReference<CardSO>> result;
  for (const CardSO* card : cards) {
    AssetReference<CardSO> reference(card);
    if (card != nullptr) reference.SetName(card->objectName());
    result.push_back(std::move(reference));
  }
  return result;
}

}  // namespace

void TutorialTaskList::Read(DefinitionReader& reader) { FieldList::Read(reader, *this); }

void TutorialTaskList::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

std::vector<const CardSO*> TutorialTaskList::deckCards() const { return Resolved(_deckCards); }
std::vector<const CardSO*> TutorialTaskList::enemyDeckCards() const { return Resolved(_enemyDeckCards); }

// Replaces all steps and leaves the decks and rewards alone. The scene follows the number at once:
// after Set(2, ...) Validate expects both decks.
void TutorialTaskList::Set(int partNumber, std::vector<TutorialTask> tasks) {
  _tutorialPartNumber = partNumber;
  _tutorialTasks = std::move(tasks);
}

void TutorialTaskList::SetDeckCards(const std::vector<const CardSO*>& player, const std::vector<const CardSO*>& enemy) {
  _deckCards = References(player);
  _enemyDeckCards = References(enemy);
}

// The switch has no default on purpose of coverage: compilers can then warn when a new enumerator
// has no case.
bool TutorialTaskList::SceneRuns(Scene scene, Special special) {
  switch (special) {
    case Special::None:
      return true;
    case Special::WaitForPlayerTurn:
    case Special::DisableHandCards:
    case Special::EnableAvatarButton:
    case Special::WaitUntilBattleFlowButtonsOpen:
    case Special::DrawCard:
    case Special::WaitUntilBattleFinished:
      return scene == Scene::Battle;
    // Even the general ones, such as FreezeTime and AutoComplete, belong to the home map alone: a
    // battle step with special 1 is reported.
    case Special::FreezeTime:
    case Special::UnfreezeTime:
    case Special::AutoComplete:
    case Special::SetTutorialCompleted:
    case Special::MoveHomeMapMover:
    case Special::ResetCampaignDragControllerPos:
    case Special::MoveHomeMapMoverToMaxPos:
    case Special::WaitForBattlePreviewOpen:
    case Special::SetMarketPlaceItems:
    case Special::SetCardToObtain:
    case Special::ShowCompletionRewards:
    case Special::WaitUntilRewardsDisplayerClosed:
      return scene == Scene::Home;
    // The home map has no card editor backdrop or card-back picture to point at, and the pack
    // reveal raises no card-shown event: a list that waits for one would never go on.
    case Special::WaitForCardShown:
    case Special::WaitAndCloseCardEditor:
    case Special::SetVestrelCardHighlight:
    case Special::RemoveVestrelCardHighlight:
      return false;
  }
  // Reached for a number that is no enumerator, or for one without a case above.
  return false;
}

// Paths are compared whole and with case, so an entry must match the scene's names to the letter
// ("End Turn" in the HUD, but "Menu End turn" in the menu). The views point at string literals and
// the lists are static, so the returned reference stays valid.
const std::vector<std::string_view>& TutorialTaskList::KnownButtons(Scene scene) {
  static const std::vector<std::string_view> home{
      "Home/Home Map/Top Bar/Inventory Button",
      "Inventory/Body/Close",
      "Home/Home Map/Map View/Map/Campaign",
      "Home/Home Map/Decks Button",
      "Home/Tab Campaign/Map View/Map/Level 1",
      "Home/Tab Campaign/Battle Preview/Body/Fight",
      "Home/Tab Campaign/Bottom Bar/Home Button",
  };
  static const std::vector<std::string_view> battle{
      "HUD/HUD Root/End Turn",
      "Screens/Card Preview/Content/Buttons/Play",
      "Screens/Card Preview/Content/Buttons/Skill 1",
      "Screens/Card Preview/Content/Buttons/Skill 2",
      "Menu Opener/Opener Safe Area/Menu Opener",
      "Battle Menu/Menu Safe Area/Menu Centre/Menu End turn",
  };
  return scene == Scene::Home ? home : battle;
}

void TutorialTaskList::Validate(ContentReport& report) const {
  // The field rules come first, but a bad part number does not stop the checks below: part 5
  // counts as a home part, because scene() tests for 2 alone.
  FieldList::Validate(*this, report, assetLabel());
  const auto& known = KnownButtons(scene());
  const char* sceneName = scene() == Scene::Home ? "the home map" : "the battle";
  // Without steps the loop below does nothing, while the deck and reward checks still run.
  if (_tutorialTasks.empty()) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "tutorialTasks has no step");
  }
  for (std::size_t i = 0; i < _tutorialTasks.size(); ++i) {
    const TutorialTask& task = _tutorialTasks[i];
    // The index counts from 0, so the fourth step is reported as tutorialTasks[3].
    const std::string where = fmt::format("tutorialTasks[{}]", i);
    const bool clicks = task.taskType() == TutorialTask::TaskType::AwaitClick;
    // Talking and clicking steps need a text key; a step that only waits may be silent. Just the
    // presence of the key is tested, not whether a text exists for it.
    if (task.taskType() != TutorialTask::TaskType::AwaitSpecial && task.localisedString().key().empty()) {
      report.Add(ContentErrorKind::MissingField, assetLabel(), where + " shows no text (localisedString has no key)");
    }
    if (scene() == Scene::Battle && task.taskType() == TutorialTask::TaskType::CharacterTalks) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(), where + ": the battle guide has no talking character");
    }
    if (clicks && task.clickTargetType() == Target::None) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(), where + " waits for a click on nothing");
    }
    if (!clicks && task.clickTargetType() != Target::None) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(), where + " names a click target but does not wait for a click");
    }
    // An empty path is in neither list and is reported here too, as is a shortened one such as
    // "Home Map/Decks Button" without its leading "Home/".
    if (clicks && task.clickTargetType() == Target::Button &&
        std::find(known.begin(), known.end(), task.clickTarget()) == known.end()) {
      report.Add(ContentErrorKind::DanglingReference, assetLabel(),
                 fmt::format("{} points at \"{}\", which is no button of {}", where, task.clickTarget(), sceneName));
    }
    // Limited to click steps, so a waiting step with a card target gets only the entry about
    // naming a target without a click.
    const bool cardTarget = clicks && (task.clickTargetType() == Target::VestrelCardHand ||
                                       task.clickTargetType() == Target::VestrelCardField);
    if (cardTarget && scene() != Scene::Battle) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(), where + " points at a battle card outside the battle");
    }
    // A board card is found by its index and needs no name. DisableHandCards needs one whatever
    // the step's type, for the card that stays usable.
    const bool needsCard = (clicks && task.clickTargetType() == Target::VestrelCardHand) ||
                           task.specialFunctionality() == Special::DisableHandCards;
    // Tests the name, not the pointer: a name that leads to no card passes here, as finding cards
    // is the work of ResolveReferences.
    if (needsCard && task.cardSOName().empty()) {
      report.Add(ContentErrorKind::MissingField, assetLabel(), where + " names no card (cardSO)");
    }
    if (!SceneRuns(scene(), task.specialFunctionality())) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                 fmt::format("{}: {} cannot run special {}", where, sceneName,
                             static_cast<int>(task.specialFunctionality())));
    }
  }
  // One empty deck is enough for the entry. The authored lists are tested, so names without a card
  // still count as present.
  if (scene() == Scene::Battle && (_deckCards.empty() || _enemyDeckCards.empty())) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "the battle part needs deckCards and enemyDeckCards");
  }
  // The reverse rule: a single card in either deck of a home part is reported.
  if (scene() != Scene::Battle && (!_deckCards.empty() || !_enemyDeckCards.empty())) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(), "only the battle part draws authored cards");
  }
  for (const ItemReward& reward : _completionRewards) {
    // Zero and negative amounts are reported, whatever the part number.
    if (reward.itemAmount() < 1) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                 fmt::format("a completion reward of {} gives {}", reward.itemSOName(), reward.itemAmount()));
    }
  }
}

}  // namespace vestrel
