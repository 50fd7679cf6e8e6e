#pragma once

#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace vestrel {

class TextLocalizerUI;

// One option of a list of work durations (mine, forest) or starting floors (maze entrance). A
// locked option shows its lock and, for durations, the establishment level that opens it; what a
// tap on a locked option may do is up to its canvas group and its owner.
class TimeFrame : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TimeFrame>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // Any part may be null; button may be null when the owner binds ButtonClicked itself.
  void Setup(engine::GameObject* selectedImage, engine::CanvasGroup* canvasGroup, engine::GameObject* lock,
             TextLocalizerUI* levelText, engine::Button* button = nullptr);

  void SetIndex(int index) { _index = index; }
  void SetUI(bool selected);
  void ButtonClicked();
  // timeframesUnlocked holds, per establishment level (level 1 first), how many options are open.
  void SetLocked(int index, std::span<const int> timeframesUnlocked, int level);
  void SetLocked(int highestFloor, int startingFloor);

  // How many options the table opens at a level: levels below the table open none, levels past
  // it keep the last entry.
  static int OpenAtLevel(std::span<const int> timeframesUnlocked, int level);
  // The first level (1-based) that opens the option, 0 when no level of the table does.
  static int UnlockLevel(std::span<const int> timeframesUnlocked, int index);

  int index() const { return _index; }
  bool locked() const { return _locked; }

  engine::Callback<int> OnClick;

private:
  void ShowLock();

  engine::Ref<engine::GameObject> _selectedImage;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::GameObject> _lock;
  engine::Ref<TextLocalizerUI> _levelText;
  int _index = 0;
  bool _locked = false;
};

}  // namespace vestrel
