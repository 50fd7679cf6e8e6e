/*
 * Fills a pair's two material paths from a definition through MaterialPair::Fields().
 */
#include "game/general/MaterialPair.h"

#include "game/content/DefinitionReader.h"
#include "game/content/FieldList.h"

namespace vestrel {

void MaterialPair::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

}  // namespace vestrel
