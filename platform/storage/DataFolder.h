#pragma once

#include <filesystem>
#include <string>

namespace vestrel::platform {

// The player's data folder: saves, preferences, the local cloud folder and logs live here.
class DataFolder {
public:
  static constexpr const char* ORGANISATION = "Vestrel";
  static constexpr const char* APPLICATION = "Vestrel";

  // $XDG_DATA_HOME/Vestrel/Vestrel, or ~/.local/share/Vestrel/Vestrel when XDG_DATA_HOME is unset
  // or not an absolute path; the same folder the desktop build logs to. Empty when there is no
  // home folder to be found.
  static std::filesystem::path Default();
  // Makes the folder (owner-only) if it is missing. False, logged, when that fails.
  static bool Ensure(const std::filesystem::path& folder);
  // Whether files can be made in the folder (made first when missing): a file is made there and
  // removed again. False with the reason in `why`; nothing is logged.
  static bool CheckWritable(const std::filesystem::path& folder, std::string* why = nullptr);
};

}  // namespace vestrel::platform
