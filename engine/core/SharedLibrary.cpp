/*
 * Opens a library with dlopen and looks up its entry points, logging failures. After a failed
 * open, lookups return null without logging again.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include <spdlog/spdlog.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* area, const char* file, bool bindNow, const char* without)
    : _area(area), _file(file) {
  _handle = dlopen(file, (bindNow ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL);
  if (_handle == nullptr) {
    const char* why = dlerror();
    spdlog::error("{}: cannot open {} ({}): {}", area, file, why ? why : "unknown", without);
  }
}

void* SharedLibrary::Symbol(const char* name) const {
  if (_handle == nullptr) return nullptr;
  void* entry = dlsym(_handle, name);
  if (entry == nullptr) spdlog::error("{}: {} has no {}", _area, _file, name);
  return entry;
}

}  // namespace engine
