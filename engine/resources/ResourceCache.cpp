/*
 * Logs a failed cache lookup together with the root that was searched.
 */
#include "engine/resources/ResourceCache.h"

#include <spdlog/spdlog.h>

namespace engine::detail {

void LogResourceMissing(std::string_view kind, std::string_view path, const Resources& resources) {
  spdlog::error("{} '{}' not found under {}", kind, path, resources.Root().string());
}

}  // namespace engine::detail
