/*
 * Keeps track of the selected tab, recolours the headers and tells listeners about a choice.
 * MoveToTab plays the sound and raises the event; the other moves go through it or set
 * _currentIndex themselves. Layout is separate: headers move only when SetHeaderPositions is
 * called.
 */
#include "game/ui/general/TextHeaders.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/Header.h"

namespace vestrel {

void TextHeaders::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_titleBar);
  for (auto& header : _headers) map.Remap(header);
}

void TextHeaders::Setup(engine::GameObject* titleBar, std::vector<Header*> headers) {
  _titleBar = titleBar;
  _headers.clear();
  for (Header* header : headers) _headers.emplace_back(header);
}

void TextHeaders::Start() { SetHeadersUI(_currentIndex); }

int TextHeaders::ShownCount() const { return std::clamp(headersShown, 0, static_cast<int>(_headers.size())); }

void TextHeaders::SetHeadersUI(int index) {
  const int shown = ShownCount();
  for (int i = 0; i < shown; ++i) {
    if (Header* header = _headers[static_cast<std::size_t>(i)].get()) {
      header->SetSelectedUI(i == index, i == index ? selectedTextColor : normalTextColor);
    }
  }
}

void TextHeaders::MoveToTab(int index) {
  if (index == _currentIndex) return;
  // Set before the event, so a listener that reads currentIndex() sees the new tab.
  _currentIndex = index;
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Click);
  HeaderClicked.Invoke(index);
  SetHeadersUI(index);
}

void TextHeaders::MoveToTabWithoutClickEvent(int index) {
  _currentIndex = index;
  SetHeadersUI(index);
}

void TextHeaders::MoveToTab3() {
  // With -1 as the current index MoveToTab does not return early, so the event fires even when the
  // third tab is already open.
  _currentIndex = -1;
  MoveToTab(2);
}

void TextHeaders::MoveToNextTab() {
  if (_currentIndex + 1 < ShownCount()) MoveToTab(_currentIndex + 1);
}

void TextHeaders::MoveToPreviousTab() {
  if (_currentIndex > 0) MoveToTab(_currentIndex - 1);
}

void TextHeaders::ResetToFirstTab() {
  _currentIndex = 0;
  SetHeadersUI(0);
  HeaderClicked.Invoke(0);
}

void TextHeaders::SetHeaderPositions() {
  // At least 1, to keep the divisions by n valid when no header is shown.
  const int n = std::max(1, ShownCount());
  const float g = _gap;
  // The n + 2 gaps are n - 1 between headers and one and a half at each side. With width 1080, gap
  // 50 and three headers, w is 830, each header is about 276.7 wide and the centres lie at -326.7,
  // 0 and 326.7.
  const float w = width - g * static_cast<float>(n + 2);
  for (std::size_t i = 0; i < _headers.size(); ++i) {
    Header* header = _headers[i].get();
    if (header == nullptr) continue;
    if (static_cast<int>(i) < ShownCount()) {
      header->gameObject().SetActive(true);
      const float x = (-w - g * static_cast<float>(n)) * 0.5f + (static_cast<float>(i) + 0.5f) * (w / static_cast<float>(n) + g);
      header->SetPositionAndSize(x, w / static_cast<float>(n));
    } else {
      header->gameObject().SetActive(false);
    }
  }
  if (engine::GameObject* bar = _titleBar.get(); bar != nullptr && bar->rectTransform() != nullptr) {
    bar->rectTransform()->SetSizeDelta({width, bar->rectTransform()->sizeDelta().y});
  }
}

}  // namespace vestrel
