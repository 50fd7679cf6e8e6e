#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sdl/SdlGlLibraries.h"

namespace {

using engine::SdlGlLibraries;

TEST(SdlGlLibraries, TheDriverFolderIsTheDriversPathOrBesideTheDispatchLibrary) {
  struct Case {
    const char* library;
    const char* driversPath;
    const char* folder;
  };
  const Case cases[] = {
      {"/usr/lib/x86_64-linux-gnu/libEGL.so.1", nullptr, "/usr/lib/x86_64-linux-gnu/dri"},
      {"/usr/lib/x86_64-linux-gnu/libGL.so.1", "", "/usr/lib/x86_64-linux-gnu/dri"},
      // Mesa reads the first folder of the list.
      {"/usr/lib/x86_64-linux-gnu/libEGL.so.1", "/opt/mesa/dri:/usr/lib/dri", "/opt/mesa/dri"},
      {"", "/opt/mesa/dri", "/opt/mesa/dri"},
      // Nothing found and nothing named: no folder to look in.
      {"", nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdlGlLibraries::DriverFolder(c.library, c.driversPath), std::filesystem::path(c.folder))
        << c.library << " / " << (c.driversPath ? c.driversPath : "(unset)");
  }
}

// Mapped ahead, the libraries are the ones the renderer's own opens then find loaded: the
// dispatch library and Mesa's driver beside it.
TEST(SdlGlLibraries, MapsTheDispatchLibraryAndTheDriverTheRendererOpensNext) {
  void* probe = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (probe == nullptr) GTEST_SKIP() << "no OpenGL library on this machine";
  link_map* map = nullptr;
  ASSERT_EQ(dlinfo(probe, RTLD_DI_LINKMAP, &map), 0);
  const std::filesystem::path driver =
      SdlGlLibraries::DriverFolder(map->l_name, std::getenv("LIBGL_DRIVERS_PATH")) / "swrast_dri.so";
  dlclose(probe);
  // Mesa's driver is left alone where NVIDIA's is installed (that one is used).
  const bool driverThere = std::filesystem::is_regular_file(driver) &&
                           !std::filesystem::exists("/usr/share/glvnd/egl_vendor.d/10_nvidia.json");

  EXPECT_EQ(SdlGlLibraries::MapAhead(/*egl=*/false), driverThere ? 2 : 1);
  void* loaded = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr);
  if (loaded != nullptr) dlclose(loaded);
  if (driverThere) {
    void* mapped = dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(mapped, nullptr) << driver;
    if (mapped != nullptr) dlclose(mapped);
  }
}

}  // namespace
