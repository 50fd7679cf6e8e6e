#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/general/IEscapeKeyInputListener.h"
#include "game/ui/general/IHorizontalKeyInputListener.h"
#include "game/ui/general/ITabKeyInputListener.h"
#include "game/ui/general/IVerticalKeyInputListener.h"

namespace engine {
class Input;
}  // namespace engine

namespace vestrel {

class InputBlocker;

// The scene's one key dispatcher: four listener stacks, each key goes to the top of its stack only,
// so the screen opened last gets the back key first. Phones dispatch only the back key; the desktop
// build also Tab, the arrows and W/A/S/D. Nothing is dispatched while the scene's input block is up.
// Listeners that are components are held weakly: one destroyed while registered is dropped, never
// called.
class KeyInputHandler : public engine::Component,
                        public IEscapeKeyInputListener,
                        public ITabKeyInputListener,
                        public IVerticalKeyInputListener,
                        public IHorizontalKeyInputListener {
public:
  static constexpr int ESCAPE_CAPACITY = 10;
  static constexpr int TAB_CAPACITY = 10;
  static constexpr int VERTICAL_CAPACITY = 5;
  static constexpr int HORIZONTAL_CAPACITY = 5;

  // The scene's dispatcher, or null (none made yet, or its scene has gone).
  static KeyInputHandler* instance() { return _instance.get(); }

  // Push on / remove the first occurrence (from the bottom) from a stack of the scene's dispatcher.
  // Without a dispatcher they do nothing (logged).
  static void AddEscapeKeyListener(IEscapeKeyInputListener* listener);
  static void RemoveEscapeKeyListener(IEscapeKeyInputListener* listener);
  static void AddTabKeyListener(ITabKeyInputListener* listener);
  static void RemoveTabKeyListener(ITabKeyInputListener* listener);
  static void AddVerticalKeyListener(IVerticalKeyInputListener* listener);
  static void RemoveVerticalKeyListener(IVerticalKeyInputListener* listener);
  static void AddHorizontalKeyListener(IHorizontalKeyInputListener* listener);
  static void RemoveHorizontalKeyListener(IHorizontalKeyInputListener* listener);

  // The input to read and the scene's block; both may be null (no keys / never blocked).
  void Setup(const engine::Input* input, InputBlocker* inputBlocker);

  // Its own entries, at the bottom of every stack, swallow keys nothing else wants.
  void EscapeKeyPressed() override {}
  void TabKeyPressed() override {}
  void UpKeyPressed() override {}
  void DownKeyPressed() override {}
  void LeftKeyPressed() override {}
  void RightKeyPressed() override {}

  bool isPCVersion() const { return _isPCVersion; }
  // Live entries of each stack, bottom first (the dispatcher itself is the first).
  int escapeListenerCount() const;
  int tabListenerCount() const;
  int verticalListenerCount() const;
  int horizontalListenerCount() const;

  static void ResetStatics() { _instance.Reset(); }

protected:
  void Awake() override;
  void Update() override;

private:
  // A listener with the weak reference of the component it is, when it is one.
  template <class L>
  struct Entry {
    L* listener = nullptr;
    engine::Ref<engine::Object> owner;
    bool isObject = false;
    bool alive() const { return !isObject || static_cast<bool>(owner); }
  };
  template <class L>
  static void Push(std::vector<Entry<L>> KeyInputHandler::*stack, L* listener, const char* what);
  template <class L>
  static void Pop(std::vector<Entry<L>> KeyInputHandler::*stack, L* listener);
  // The live top of a stack, dropping destroyed entries on the way.
  template <class L>
  static L* Top(std::vector<Entry<L>>& stack);
  template <class L>
  static int LiveCount(const std::vector<Entry<L>>& stack);

  inline static engine::Ref<KeyInputHandler> _instance;

  engine::Ref<InputBlocker> _inputBlocker;
  const engine::Input* _input = nullptr;
  std::vector<Entry<IEscapeKeyInputListener>> _escapeKeyInputListeners;
  std::vector<Entry<ITabKeyInputListener>> _tabKeyInputListeners;
  std::vector<Entry<IVerticalKeyInputListener>> _verticalKeyInputListeners;
  std::vector<Entry<IHorizontalKeyInputListener>> _horizontalKeyInputListeners;
  bool _isPCVersion = true;
};

}  // namespace vestrel
