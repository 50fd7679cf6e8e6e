#include "engine/sdl/SdlGlLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine {

namespace {

// Where the GL dispatch library learns of NVIDIA's driver.
constexpr const char* NVIDIA_EGL_VENDOR = "/usr/share/glvnd/egl_vendor.d/10_nvidia.json";

// The file a handle was opened from, as the loader found it.
std::filesystem::path PathOf(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) return {};
  return map->l_name;
}

}  // namespace

std::filesystem::path SdlGlLibraries::DriverFolder(const std::filesystem::path& library, const char* driversPath) {
  if (driversPath != nullptr && *driversPath != '\0') {
    const std::string folders(driversPath);
    return folders.substr(0, folders.find(':'));
  }
  if (library.empty()) return {};
  return library.parent_path() / "dri";
}

int SdlGlLibraries::MapAhead(bool egl) {
  // SDL opens its GL libraries with RTLD_NOW | RTLD_LOCAL; through EGL it opens both.
  std::vector<const char*> dispatch{"libGL.so.1"};
  if (egl) dispatch.insert(dispatch.begin(), "libEGL.so.1");
  int opened = 0;
  std::filesystem::path found;
  for (const char* name : dispatch) {
    if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
      ++opened;
      if (found.empty()) found = PathOf(handle);
    }
  }
  // Mesa's drivers are one file under many names (swrast, iris, radeonsi, ...), which the loader
  // knows as one object: mapping the software one maps whichever the display picks. Mesa opens
  // it with RTLD_NOW | RTLD_GLOBAL. Where NVIDIA's own driver is installed it is the one used,
  // and Mesa's (with its compiler) would only take memory.
  const std::filesystem::path driver = DriverFolder(found, std::getenv("LIBGL_DRIVERS_PATH")) / "swrast_dri.so";
  std::error_code ec;
  const bool otherVendor = std::filesystem::exists(NVIDIA_EGL_VENDOR, ec);
  if (!found.empty() && !otherVendor && std::filesystem::is_regular_file(driver, ec)) {
    if (dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL) != nullptr) ++opened;
  }
  spdlog::debug("SDL: {} OpenGL libraries mapped ahead", opened);
  return opened;
}

}  // namespace engine
