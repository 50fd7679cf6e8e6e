/*
 * Keeps four stacks of key listeners and, in each Update, sends at most one key event to the
 * newest live entry of the matching stack. The static Add and Remove calls reach the stacks
 * through _instance, which Awake sets; a listener added while there is no instance is logged and
 * not kept.
 */
#include "game/ui/general/KeyInputHandler.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/input/Input.h"
#include "game/ui/general/InputBlocker.h"
#include "game/cards/Utilities.h"

namespace vestrel {

// The stack comes as a pointer to member, so one template serves all four stacks of the current
// instance. Duplicates are accepted, and each push needs its own Pop.
template <class L>
void KeyInputHandler::Push(std::vector<Entry<L>> KeyInputHandler::*stack, L* listener, const char* what) {
  KeyInputHandler* handler = _instance.get();
  if (handler == nullptr) {
    spdlog::warn("KeyInputHandler: no key dispatcher in this scene; {} listener not added", what);
    return;
  }
  if (listener == nullptr) return;
  Entry<L> entry;
  entry.listener = listener;
  // Asks at run time whether the listener is also an engine object. One that isn't has no owner to
  // watch and counts as alive until removed, so it must be removed before it is destroyed.
  if (auto* object = dynamic_cast<engine::Object*>(listener)) {
    entry.owner = engine::Ref<engine::Object>(object);
    entry.isObject = true;
  }
  (handler->*stack).push_back(std::move(entry));
}

// Removes one entry, searching from the bottom: with A, B, A on the stack, removing A leaves B, A,
// so A still gets the keys.
template <class L>
void KeyInputHandler::Pop(std::vector<Entry<L>> KeyInputHandler::*stack, L* listener) {
  KeyInputHandler* handler = _instance.get();
  if (handler == nullptr || listener == nullptr) return;
  auto& entries = handler->*stack;
  // Dead entries go first: a new listener may sit at a destroyed one's address.
  std::erase_if(entries, [](const Entry<L>& e) { return !e.alive(); });
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry<L>& e) { return e.listener == listener; });
  if (it != entries.end()) entries.erase(it);
}

template <class L>
L* KeyInputHandler::Top(std::vector<Entry<L>>& stack) {
  while (!stack.empty()) {
    if (stack.back().alive()) return stack.back().listener;
    // Destroyed without removing itself: its memory may be gone, so only the weak reference is read.
    spdlog::debug("KeyInputHandler: dropping a destroyed key listener");
    stack.pop_back();
  }
  return nullptr;
}

// Counts live entries instead of using size(), since a dead entry below the top stays until Top
// uncovers it or a Pop sweeps that stack.
template <class L>
int KeyInputHandler::LiveCount(const std::vector<Entry<L>>& stack) {
  return static_cast<int>(std::count_if(stack.begin(), stack.end(), [](const Entry<L>& e) { return e.alive(); }));
}

void KeyInputHandler::AddEscapeKeyListener(IEscapeKeyInputListener* l) {
  Push(&KeyInputHandler::_escapeKeyInputListeners, l, "escape");
}
void KeyInputHandler::RemoveEscapeKeyListener(IEscapeKeyInputListener* l) {
  Pop(&KeyInputHandler::_escapeKeyInputListeners, l);
}
void KeyInputHandler::AddTabKeyListener(ITabKeyInputListener* l) { Push(&KeyInputHandler::_tabKeyInputListeners, l, "tab"); }
void KeyInputHandler::RemoveTabKeyListener(ITabKeyInputListener* l) { Pop(&KeyInputHandler::_tabKeyInputListeners, l); }
void KeyInputHandler::AddVerticalKeyListener(IVerticalKeyInputListener* l) {
  Push(&KeyInputHandler::_verticalKeyInputListeners, l, "vertical");
}
void KeyInputHandler::RemoveVerticalKeyListener(IVerticalKeyInputListener* l) {
  Pop(&KeyInputHandler::_verticalKeyInputListeners, l);
}
void KeyInputHandler::AddHorizontalKeyListener(IHorizontalKeyInputListener* l) {
  Push(&KeyInputHandler::_horizontalKeyInputListeners, l, "horizontal");
}
void KeyInputHandler::RemoveHorizontalKeyListener(IHorizontalKeyInputListener* l) {
  Pop(&KeyInputHandler::_horizontalKeyInputListeners, l);
}

void KeyInputHandler::Setup(const engine::Input* input, InputBlocker* inputBlocker) {
  _input = input;
  _inputBlocker = inputBlocker;
}

int KeyInputHandler::escapeListenerCount() const { return LiveCount(_escapeKeyInputListeners); }
int KeyInputHandler::tabListenerCount() const { return LiveCount(_tabKeyInputListeners); }
int KeyInputHandler::verticalListenerCount() const { return LiveCount(_verticalKeyInputListeners); }
int KeyInputHandler::horizontalListenerCount() const { return LiveCount(_horizontalKeyInputListeners); }

void KeyInputHandler::Awake() {
  // Must come before the Add calls below, which find this handler through _instance.
  _instance = this;
  _isPCVersion = Utilities::IsPCVersion();
  // The capacities are a starting reserve, not a limit: an eleventh escape listener still goes in.
  _escapeKeyInputListeners.reserve(ESCAPE_CAPACITY);
  _tabKeyInputListeners.reserve(TAB_CAPACITY);
  _verticalKeyInputListeners.reserve(VERTICAL_CAPACITY);
  _horizontalKeyInputListeners.reserve(HORIZONTAL_CAPACITY);
  AddEscapeKeyListener(this);
  AddTabKeyListener(this);
  AddVerticalKeyListener(this);
  AddHorizontalKeyListener(this);
}

void KeyInputHandler::Update() {
  if (_input == nullptr) return;
  // A key pressed during a block is not stored for later.
  if (_inputBlocker && _inputBlocker->blockingActive()) return;
  const engine::Input& in = *_input;
  using engine::Key;
  // Checked before the desktop test so that phones get it too. The return keeps a second key from
  // reaching stacks the listener may just have changed.
  if (in.GetKeyDown(Key::Escape)) {
    if (auto* top = Top(_escapeKeyInputListeners)) top->EscapeKeyPressed();
    return;
  }
  if (!_isPCVersion) return;
  // The chain sets a fixed priority: with Up and Left both held, only the vertical listener is
  // called, and with Up and Down both held, Up wins.
  if (in.GetKeyDown(Key::Tab)) {
    if (auto* top = Top(_tabKeyInputListeners)) top->TabKeyPressed();
  } else if (in.GetKey(Key::Up) || in.GetKey(Key::W)) {
    if (auto* top = Top(_verticalKeyInputListeners)) top->UpKeyPressed();
  } else if (in.GetKey(Key::Down) || in.GetKey(Key::S)) {
    if (auto* top = Top(_verticalKeyInputListeners)) top->DownKeyPressed();
  } else if (in.GetKey(Key::Left) || in.GetKey(Key::A)) {
    if (auto* top = Top(_horizontalKeyInputListeners)) top->LeftKeyPressed();
  } else if (in.GetKey(Key::Right) || in.GetKey(Key::D)) {
    if (auto* top = Top(_horizontalKeyInputListeners)) top->RightKeyPressed();
  }
}

}  // namespace vestrel
