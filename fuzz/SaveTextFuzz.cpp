// The save text is untrusted (another device, another version, a hand edit): any bytes must
// parse into a save or be refused, never crash, and a save that parsed must write and read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <spdlog/spdlog.h>

#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto save = vestrel::SaveMaster::ParseSaveObject(text);
  if (save == nullptr) {
    return 0;
  }
  const auto compact = vestrel::SaveMaster::SerialiseCompact(*save);
  auto again = vestrel::SaveMaster::ParseSaveObject(compact);
  if (again == nullptr || vestrel::SaveMaster::SerialiseCompact(*again) != compact) {
    __builtin_trap();  // what we write must read back as the same save
  }
  (void)vestrel::SaveMaster::SerialiseIndented(*save);
  return 0;
}
