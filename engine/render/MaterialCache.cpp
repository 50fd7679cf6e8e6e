/*
 * Gives the generic resource cache its loader for materials: parse the file, then let
 * Material::FromJson build the result.
 */
#include "engine/render/MaterialCache.h"

#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

std::shared_ptr<Material> LoadMaterial(const std::filesystem::path& file) {
  std::ifstream in(file);
  // With exceptions turned off, a file that cannot be opened or parsed comes back as a discarded
  // value.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    spdlog::error("MaterialCache: '{}' is not JSON", file.string());
    return nullptr;
  }
  return Material::FromJson(file.stem().string(), json);
}

}  // namespace

MaterialCache::MaterialCache(const Resources& resources)
    : ResourceCache<Material>(resources, "MaterialCache: material", {".json"}, LoadMaterial) {}

}  // namespace engine
