#pragma once

#include <filesystem>

namespace engine {

// The OpenGL libraries the window's renderer opens next (the EGL or GLX dispatch library and Mesa's
// driver, which brings its shader compiler along), mapped ahead on a helper thread while the main
// thread starts the display: the renderer then finds them loaded instead of waiting for the loader.
// Nothing is started or changed in them: they are opened with the flags their own users open them
// with, so the later opens only count a reference. They stay open for the run, as SDL keeps its
// own: a GL driver is not safely unloaded.
class SdlGlLibraries {
public:
  // Opens what it finds; a library that is missing is skipped (the renderer then reports it), and
  // Mesa's driver where another vendor's driver is installed.
  // Returns how many were opened.
  static int MapAhead(bool egl);

  // Where Mesa's drivers are for a dispatch library at `library`: LIBGL_DRIVERS_PATH's first
  // folder when set, else the "dri" folder beside the library.
  static std::filesystem::path DriverFolder(const std::filesystem::path& library, const char* driversPath);
};

}  // namespace engine
