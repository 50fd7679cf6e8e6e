#include "game/content/DataAsset.h"

namespace vestrel {

void DataAsset::ResolveReferences(const DefinitionLookup& /*lookup*/, ContentReport& /*report*/) {}

void DataAsset::Validate(ContentReport& /*report*/) const {}

}  // namespace vestrel
