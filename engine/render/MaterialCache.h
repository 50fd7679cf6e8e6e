#pragma once

#include "engine/render/Material.h"
#include "engine/resources/ResourceCache.h"

namespace engine {

// Materials by asset path ("Materials/Effects/FireBright", extension optional), each a JSON file
// read by Material::FromJson and shared by every user. A missing or malformed file is logged once
// and reads as none, so the picture is drawn plain.
class MaterialCache : public ResourceCache<Material> {
public:
  explicit MaterialCache(const Resources& resources);
};

}  // namespace engine
