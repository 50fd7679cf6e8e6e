/*
 * Builds the plain name-and-amount record, either from two given values or by reading both from an
 * ItemData.
 */
#include "game/items/LeanItemData.h"

#include "game/items/ItemData.h"

namespace vestrel {

LeanItemData::LeanItemData(std::string objectName, int amount) : _objectName(std::move(objectName)), _amount(amount) {}

LeanItemData::LeanItemData(const ItemData& itemData) : _objectName(itemData.objectName()), _amount(itemData.amount()) {}

}  // namespace vestrel
