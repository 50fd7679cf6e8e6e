/*
 * Turns a chest's gold and jade amounts into item stacks, looking the items up in the library at
 * each call.
 */
#include "game/saving/data/ChestData.h"

#include <spdlog/spdlog.h>

#include "game/general/SOLibrary.h"

namespace vestrel {

namespace {

ItemData Stack(const ItemSO* item, int amount, const char* what) {
  // Checked first because the stack below is built by dereferencing the pointer.
  if (item == nullptr) {
    spdlog::error("ChestData: the library has no {} item; the chest gives none", what);
    return {};
  }
  return ItemData(*item, amount);
}

}  // namespace

ItemData ChestData::GetGoldReward() const { return Stack(SOLibrary::gold(), _goldAmount, "gold"); }
ItemData ChestData::GetJadeReward() const { return Stack(SOLibrary::jade(), _jadeAmount, "jade"); }

}  // namespace vestrel
