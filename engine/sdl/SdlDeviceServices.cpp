/*
 * Passes link and clipboard requests to SDL, turning its error codes into a logged message and
 * false.
 */
#include "engine/sdl/SdlDeviceServices.h"

#include <string>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine {

bool SdlDeviceServices::OpenUrl(std::string_view url) {
  if (url.empty()) {
    spdlog::error("DeviceServices: empty link not opened");
    return false;
  }
  // SDL needs a null-terminated string, which a string_view does not guarantee.
  std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    spdlog::error("DeviceServices: cannot open '{}' ({})", text, SDL_GetError());
    return false;
  }
  return true;
}

bool SdlDeviceServices::SetClipboardText(std::string_view utf8) {
  std::string text(utf8);
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    spdlog::error("DeviceServices: cannot set the clipboard ({})", SDL_GetError());
    return false;
  }
  return true;
}

std::string SdlDeviceServices::GetClipboardText() {
  char* raw = SDL_GetClipboardText();  // never null; empty on failure
  std::string text = raw ? raw : "";
  // SDL allocated this text, so it goes back through SDL_free once copied.
  SDL_free(raw);
  return text;
}

}  // namespace engine
