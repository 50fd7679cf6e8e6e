#include "game/general/MaterialPair.h"

#include "game/content/DefinitionReader.h"

namespace vestrel {

void MaterialPair::Read(DefinitionReader& reader) {
  reader.Read("_brightMaterial", _brightMaterial);
  reader.Read("_darkMaterial", _darkMaterial);
}

}  // namespace vestrel
