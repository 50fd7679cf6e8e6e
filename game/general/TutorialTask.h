/*
 * Holds the data of one tutorial step and the table that ties its members to the keys of a content
 * file. A step is either filled through Fields() or made in code with the constructor, the
 * factories and the setters. The task type says what the step waits for, and for a click the
 * target type says whether the button path, the card or the field index counts. The rules here
 * look at one value at a time; those that join several fields or depend on the scene are in
 * TutorialTaskList::Validate.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "game/content/AssetReference.h"
#include "game/content/FieldEntry.h"
#include "game/localisation/LocalisedString.h"

namespace vestrel {

class CardSO;

// One authored step of a tutorial part: a talking character with a text, a pointer at one button,
// hand card or board card with an instruction beside it, or a wait for an event of the scene.
class TutorialTask {
public:
  // Content refers to these values by number, so existing numbers must stay as they are. A new
  // value also needs the upper bound in IsValidTaskType raised.
  enum class TaskType { CharacterTalks = 0, AwaitClick = 1, AwaitSpecial = 2 };
  // Where the instruction stands beside the cut-out.
  enum class TextPosition { Up = 0, Down = 1, Right = 2, Left = 3 };
  // Button goes with clickTarget, VestrelCardHand with cardSO and VestrelCardField with
  // fieldIndex. None belongs to steps that do not wait for a click; Validate reports either
  // mismatch.
  enum class ClickTargetType { None = 0, Button = 1, VestrelCardHand = 2, VestrelCardField = 3 };
  // Values 16 to 21 act only in the battle.
  enum class SpecialFunctionality {
    // A new value needs two more changes: the upper bound in IsValidSpecialFunctionality and a
    // case in TutorialTaskList::SceneRuns, which otherwise refuses it in both scenes.
    None = 0,
    FreezeTime = 1,
    UnfreezeTime = 2,
    AutoComplete = 3,
    SetTutorialCompleted = 4,
    MoveHomeMapMover = 5,
    ResetCampaignDragControllerPos = 6,
    MoveHomeMapMoverToMaxPos = 7,
    WaitForBattlePreviewOpen = 8,
    SetMarketPlaceItems = 9,
    SetCardToObtain = 10,
    // Values 11, 12, 14 and 15 pass the range check, but SceneRuns refuses them in both scenes, so
    // Validate reports a step that uses one.
    WaitForCardShown = 11,
    WaitAndCloseCardEditor = 12,
    ShowCompletionRewards = 13,
    SetVestrelCardHighlight = 14,
    RemoveVestrelCardHighlight = 15,
    WaitForPlayerTurn = 16,
    DisableHandCards = 17,
    EnableAvatarButton = 18,
    WaitUntilBattleFlowButtonsOpen = 19,
    DrawCard = 20,
    WaitUntilBattleFinished = 21,
    // Not part of the battle's block despite its number: SceneRuns accepts it for the home map
    // only.
    WaitUntilRewardsDisplayerClosed = 22,
  };
  // The enums have no gaps, so a range test is enough. The bounds are written by hand and must
  // follow the last enumerator: 3 is no task type but is a text position (Left).
  static constexpr bool IsValidTaskType(int value) { return value >= 0 && value <= 2; }
  static constexpr bool IsValidTextPosition(int value) { return value >= 0 && value <= 3; }
  static constexpr bool IsValidClickTargetType(int value) { return value >= 0 && value <= 3; }
  static constexpr bool IsValidSpecialFunctionality(int value) { return value >= 0 && value <= 22; }

  // Gives a CharacterTalks step with no target and no special, from the member defaults below.
  TutorialTask() = default;
  // A step made in code (tests).
  TutorialTask(TaskType taskType, LocalisedString text, SpecialFunctionality special = SpecialFunctionality::None)
      : _localisedString(std::move(text)), _taskType(taskType), _specialFunctionality(special) {}
  static TutorialTask Click(std::string buttonPath, LocalisedString text, TextPosition position = TextPosition::Up,
                            SpecialFunctionality special = SpecialFunctionality::None);
  static TutorialTask HandCard(const CardSO* card, LocalisedString text,
                               SpecialFunctionality special = SpecialFunctionality::None);
  static TutorialTask FieldCard(int fieldIndex, LocalisedString text);
  // The empty braces pass a default text, since a step that only waits is the one type Validate
  // accepts without a text key.
  static TutorialTask Wait(SpecialFunctionality special) { return {TaskType::AwaitSpecial, {}, special}; }

  const std::string& description() const { return _description; }
  const LocalisedString& localisedString() const { return _localisedString; }
  TaskType taskType() const { return _taskType; }
  bool screenSpaceCanvas() const { return _screenSpaceCanvas; }
  TextPosition textPosition() const { return _textPosition; }
  ClickTargetType clickTargetType() const { return _clickTargetType; }
  // The button's path in its scene ("Root/Child/Button").
  const std::string& clickTarget() const { return _clickTarget; }
  // Name and pointer are separate: a name may be there while cardSO() is still null, so check the
  // pointer before using the card.
  const std::string& cardSOName() const { return _cardSO.name(); }
  const CardSO* cardSO() const { return _cardSO.get(); }
  // 0 is also the default, so the index means something only when clickTargetType() is
  // VestrelCardField.
  int fieldIndex() const { return _fieldIndex; }
  SpecialFunctionality specialFunctionality() const { return _specialFunctionality; }
  float moveDistance() const { return _moveDistance; }
  float moveTime() const { return _moveTime; }

  // A step's card is kept usable too (a DisableHandCards step).
  void SetCard(const CardSO* card);
  // Nothing is checked here. In Fields() the time must be at least 0, while the distance has no
  // bound and may be negative.
  void SetMove(float distance, float time) {
    _moveDistance = distance;
    _moveTime = time;
  }

  static constexpr std::string_view RecordName() { return "TutorialTask"; }
  // The strings are the keys a content file uses, so members can be renamed but keys cannot
  // without touching the files. A member left out of this list is not read from a file. The third
  // argument, where there is one, is the rule for that value.
  static constexpr auto Fields() {
    using T = TutorialTask;
    return std::tuple{MakeField("description", &T::_description),
                      MakeField("localisedString", &T::_localisedString),
                      MakeField("taskType", &T::_taskType, &T::IsValidTaskType),
                      MakeField("screenSpaceCanvas", &T::_screenSpaceCanvas),
                      MakeField("textPosition", &T::_textPosition, &T::IsValidTextPosition),
                      MakeField("clickTargetType", &T::_clickTargetType, &T::IsValidClickTargetType),
                      MakeField("clickTarget", &T::_clickTarget),
                      MakeField("cardSO", &T::_cardSO),
                      MakeField("fieldIndex", &T::_fieldIndex, Between(0, 2)),
                      MakeField("specialFunctionality", &T::_specialFunctionality, &T::IsValidSpecialFunctionality),
                      MakeField("moveDistance", &T::_moveDistance),
                      MakeField("moveTime", &T::_moveTime, AtLeast(0))};
  }

private:
  std::string _description;
  LocalisedString _localisedString;
  TaskType _taskType = TaskType::CharacterTalks;
  bool _screenSpaceCanvas = true;
  TextPosition _textPosition = TextPosition::Up;
  ClickTargetType _clickTargetType = ClickTargetType::None;
  std::string _clickTarget;
  AssetReference<CardSO> _cardSO;
  int _fieldIndex = 0;
  SpecialFunctionality _specialFunctionality = SpecialFunctionality::None;
  float _moveDistance = 0.0f;
  float _moveTime = 0.0f;
};

}  // namespace vestrel
