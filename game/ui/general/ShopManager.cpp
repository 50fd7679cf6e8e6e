/*
 * Connects a bar of text headers to the shop's tab objects, pairing them by index. Setup has to
 * come before Start, which hooks the click callback and opens the first tab.
 */
#include "game/ui/general/ShopManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/ui/general/TextHeaders.h"

namespace vestrel {

void ShopManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_textHeaders);
  for (auto& tab : _shopTabs) map.Remap(tab);
}

void ShopManager::Setup(TextHeaders* textHeaders, std::vector<engine::GameObject*> shopTabs) {
  _textHeaders = textHeaders;
  _shopTabs.assign(shopTabs.begin(), shopTabs.end());
}

void ShopManager::Start() {
  if (_textHeaders.get() != nullptr) {
    // The bar may outlive the shop: a destroyed shop is simply not called.
    engine::Ref<ShopManager> self(this);
    _textHeaders->HeaderClicked = [self](int index) {
      if (ShopManager* shop = self.get()) shop->ShowTab(index);
    };
  }
  ShowTab(0);
}

void ShopManager::ShowTab(int index) {
  if (index < 0 || index >= static_cast<int>(_shopTabs.size())) {
    // There is no return here on purpose of the result: the loop below then matches no tab and
    // hides them all.
    spdlog::warn("Shop: there is no tab {} of {}", index, _shopTabs.size());
  }
  for (std::size_t i = 0; i < _shopTabs.size(); ++i) {
    // Destroyed tabs are skipped and keep their index, so the later headers still match.
    if (_shopTabs[i].get() != nullptr) _shopTabs[i]->SetActive(static_cast<int>(i) == index);
  }
}

}  // namespace vestrel
