/*
 * Runs a dropdown's selection and builds its list of options at runtime. A click or submit reaches
 * Show, which creates a full-screen blocker and a scrolling list on the root canvas, with one row
 * per option. Rows and blocker carry a DropdownItem that calls back into Pick or Hide. Value
 * changes go through Set, which clamps the index, refreshes the caption and then raises the event.
 * The refs to list, blocker and rows are filled by Show and emptied by Hide, and the list ref
 * alone decides whether the dropdown counts as open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

std::unique_ptr<Component> Dropdown::Clone() const {
  auto copy = std::make_unique<Dropdown>(*this);
  // A copy starts closed: the open list belongs to the original.
  copy->_list.Reset();
  // Hide destroys whatever these refs name, so a ref left in the copy would let it tear down the
  // original's list.
  copy->_blocker.Reset();
  copy->_items.clear();
  return copy;
}

void Dropdown::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(_captionText);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  _options = std::move(options);
  // The open rows hold the old labels and indices, so the list closes before the value is fitted
  // to the new options. The selection is kept by index, not by text: value 4 with three new
  // options becomes 2, and -1 becomes 0.
  if (isExpanded()) Hide();
  Set(_value, true);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  // Works on a full copy, so passing this dropdown's own options() is fine too.
  std::vector<std::string> all = _options;
  all.insert(all.end(), options.begin(), options.end());
  SetOptions(std::move(all));
}

// Leaves the value at -1 and the caption empty; listeners hear of it if an option was selected
// before.
void Dropdown::ClearOptions() { SetOptions({}); }

void Dropdown::Set(int index, bool notify) {
  const int count = static_cast<int>(_options.size());
  // With three options, index 5 becomes 2 and -4 becomes 0. The empty case is split off because
  // std::clamp needs its lower bound not to exceed its upper one, here 0 and -1.
  const int clamped = count == 0 ? -1 : std::clamp(index, 0, count - 1);
  const bool changed = clamped != _value;
  _value = clamped;
  // The caption is refreshed even if the index is unchanged, since the option's text may differ,
  // and before the event, so listeners find the control up to date.
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(_value);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::SetCaptionText(Text* caption) {
  _captionText = caption;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = _captionText.get()) {
    caption->SetText(_value >= 0 ? _options[static_cast<std::size_t>(_value)] : std::string{});
  }
}

GameObject* Dropdown::ItemObject(int index) const {
  if (index < 0 || index >= static_cast<int>(_items.size())) return nullptr;
  return _items[static_cast<std::size_t>(index)].get();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (isExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnSubmit(PointerEventData& eventData) { OnPointerClick(eventData); }

void Dropdown::Pick(int index) {
  // Closing first means a listener of onValueChanged sees a closed dropdown and may call Show
  // again without the new list being closed here.
  Hide();
  SetValue(index);
}

GameObject* Dropdown::BuildItem(GameObject& content, int index, float width, float height, float fontSize) {
  Scene& scene = content.scene();
  GameObject* item = scene.CreateUIObject("Item " + std::to_string(index), &content);
  RectTransform* rt = item->rectTransform();
  rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rt->SetPivot({0.5f, 1.0f});
  rt->SetSizeDelta({0.0f, height});
  // Rows hang from the content's top edge, with y pointing up: at height 40, row 2 sits at -80.
  rt->SetAnchoredPosition({0.0f, -height * static_cast<float>(index)});
  auto* background = item->AddComponent<Image>();
  background->SetColor(index == _value ? _style.selectedItem : _style.item);
  item->AddComponent<DropdownItem>(this, index);

  GameObject* label = scene.CreateUIObject("Label", item);
  RectTransform* lr = label->rectTransform();
  lr->Stretch();
  // A 300 by 40 row gets min(15, 12) = 12 units on each side.
  const float padding = std::min(width * 0.05f, height * 0.3f);
  lr->SetOffsetMin({padding, 0.0f});
  lr->SetOffsetMax({-padding, 0.0f});
  auto* text = label->AddComponent<Text>();
  text->SetText(_options[static_cast<std::size_t>(index)]);
  // Option text is shown literally, markup included.
  text->SetRichText(false);
  text->SetWordWrap(false);
  text->SetFontSize(fontSize);
  text->SetColor(_style.text);
  // The press must land on the row's background image, whose object holds the DropdownItem.
  text->SetRaycastTarget(false);
  text->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
  return item;
}

void Dropdown::Show() {
  if (isExpanded() || _options.empty() || !IsInteractable()) return;
  RectTransform* own = rectTransform();
  auto* canvas = gameObject().GetComponentInParent<Canvas>();
  // Checked before anything is created, so giving up here leaves no half-built list behind.
  if (own == nullptr || canvas == nullptr) return;
  Canvas* root = canvas->rootCanvas();
  Scene& scene = gameObject().scene();

  // Behind the list and over everything else: a tap on it closes the list.
  GameObject* blocker = scene.CreateUIObject("Dropdown Blocker", &root->gameObject());
  blocker->rectTransform()->Stretch();
  auto* blockerCanvas = blocker->AddComponent<Canvas>();
  blockerCanvas->SetOverrideSorting(true);
  // One below the list, so rows win over the blocker where they overlap.
  blockerCanvas->SetSortingOrder(_style.sortingOrder - 1);
  blocker->AddComponent<Image>()->SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
  blocker->AddComponent<DropdownItem>(this, -1);
  _blocker = blocker;

  const int count = static_cast<int>(_options.size());
  const float itemHeight = _style.itemHeight > 0.0f ? _style.itemHeight : std::max(1.0f, own->size().y);
  // Three options with a maximum of seven give a list three rows tall. The upper bound is at least
  // 1, as empty options returned above.
  const int visible = std::clamp(_style.maxVisibleItems, 1, count);
  float fontSize = _style.fontSize;
  if (!(fontSize > 0.0f)) fontSize = _captionText ? _captionText->fontSize() : 32.0f;

  // Placed under the dropdown's bottom edge, then moved to the root canvas: as a child of the
  // dropdown its presses would go to the dropdown.
  GameObject* list = scene.CreateUIObject("Dropdown List", &gameObject());
  RectTransform* lr = list->rectTransform();
  lr->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  lr->SetPivot({0.5f, 1.0f});
  lr->SetSizeDelta({own->size().x, itemHeight * static_cast<float>(visible)});
  lr->SetAnchoredPosition({0.0f, 0.0f});
  list->SetParent(&root->gameObject(), true);
  auto* listCanvas = list->AddComponent<Canvas>();
  listCanvas->SetOverrideSorting(true);
  listCanvas->SetSortingOrder(_style.sortingOrder);
  list->AddComponent<Image>()->SetColor(_style.background);
  list->AddComponent<RectMask>();
  auto* scroll = list->AddComponent<ScrollView>();
  _list = list;

  GameObject* content = scene.CreateUIObject("Content", list);
  RectTransform* cr = content->rectTransform();
  cr->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  cr->SetPivot({0.5f, 1.0f});
  cr->SetSizeDelta({0.0f, itemHeight * static_cast<float>(count)});
  cr->SetAnchoredPosition({0.0f, 0.0f});
  _items.clear();
  for (int i = 0; i < count; ++i) _items.emplace_back(BuildItem(*content, i, own->size().x, itemHeight, fontSize));

  scroll->SetContent(cr);
  scroll->FitLimitsToContent();
  // Open with the chosen option in view.
  const float wanted = itemHeight * static_cast<float>(std::max(0, _value - visible + 1));
  scroll->SetScrollPosition(std::clamp(wanted, scroll->motion().min(), scroll->motion().max()));
}

void Dropdown::Hide() {
  GameObject::Destroy(_list.get());
  GameObject::Destroy(_blocker.get());
  // Reset at once, so isExpanded is already false when this returns.
  _list.Reset();
  _blocker.Reset();
  _items.clear();
}

void Dropdown::OnDisable() {
  // The list hangs on the root canvas, not under this object, so disabling the dropdown would not
  // take it away.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace engine
