/*
 * Keeps a row of header buttons in which one looks selected. A click paints them all normal, then
 * the chosen one selected, and raises HeaderClicked; ForceToTab takes the same path from code.
 * Start connects the buttons, so the list has to be filled before it runs.
 */
#include "game/ui/general/ButtonHeaders.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/ui/general/HeaderButton.h"

namespace vestrel {

void ButtonHeaders::RemapReferences(const engine::CloneMap& map) {
  for (auto& button : headerButtons) map.Remap(button);
}

void ButtonHeaders::SetHeaderButtons(std::vector<HeaderButton*> buttons) {
  headerButtons.clear();
  for (HeaderButton* button : buttons) headerButtons.emplace_back(button);
}

void ButtonHeaders::Start() {
  for (auto& button : headerButtons) {
    if (button.get() != nullptr) button->OnClick = [this](HeaderButton& chosen) { OnClick(chosen); };
  }
}

void ButtonHeaders::SetNormalState() {
  for (auto& button : headerButtons) {
    if (button.get() != nullptr) button->SetUI(normalIconOrTextColor, normalBackgroundColor, true);
  }
}

void ButtonHeaders::OnClick(HeaderButton& headerButton) {
  SetNormalState();
  headerButton.SetUI(selectedIconOrTextColor, selectedBackgroundColor, false);
  // Listeners get the button's place among its siblings, while ForceToTab takes a place in
  // headerButtons. The two agree only if the hierarchy keeps the list's order with no other object
  // in front.
  HeaderClicked.Invoke(headerButton.gameObject().siblingIndex());
}

void ButtonHeaders::ForceToTab(int tabIndex) {
  // An index outside the list is ignored, and so is a button that no longer exists.
  if (tabIndex < 0 || tabIndex >= static_cast<int>(headerButtons.size())) return;
  if (HeaderButton* button = headerButtons[static_cast<std::size_t>(tabIndex)].get()) OnClick(*button);
}

void ButtonHeaders::OnDisable() {
  if (!_resetOnDisable) return;
  // Only the looks go back to the first button; HeaderClicked is not raised, so listeners hear
  // nothing of the reset.
  SetNormalState();
  if (!headerButtons.empty() && headerButtons.front().get() != nullptr) {
    headerButtons.front()->SetUI(selectedIconOrTextColor, selectedBackgroundColor, false);
  }
}

void ButtonHeaders::SetHeaderPositions() {
  // Keeps the divisor at 1 or more when no button is to be shown.
  const int n = buttonsShown > 0 ? buttonsShown : 1;
  for (std::size_t i = 0; i < headerButtons.size(); ++i) {
    HeaderButton* button = headerButtons[i].get();
    if (button == nullptr) continue;
    const bool shown = static_cast<int>(i) < buttonsShown;
    button->gameObject().SetActive(shown);
    if (!shown) continue;
    engine::RectTransform* rect = button->gameObject().rectTransform();
    if (rect == nullptr) continue;
    // Centres each button in its share of the width, measured from the middle of the row. With
    // width 600, three buttons and gap 0, the centres are -200, 0 and 200.
    const float x = (static_cast<float>(i) + 0.5f) * (width / static_cast<float>(n) + gap) - width * 0.5f;
    rect->SetLocalPosition({x, 0.0f, rect->localPosition().z});
    rect->SetSizeDelta({width / static_cast<float>(n), rect->sizeDelta().y});
  }
}

}  // namespace vestrel
