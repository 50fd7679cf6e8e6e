#pragma once

#include <filesystem>
#include <string>

namespace vestrel::platform {

// The device's online credentials (the guest's session token) in one JSON file that only its
// owner may read or write (mode 0600, written atomically). Nothing here is ever logged.
class CredentialFile {
public:
  explicit CredentialFile(std::filesystem::path file) : _file(std::move(file)) {}

  // Empty when there is no file or it cannot be read (logged without its content).
  std::string LoadSessionToken() const;
  // False (logged) when it could not be written.
  bool SaveSessionToken(const std::string& token) const;
  const std::filesystem::path& path() const { return _file; }

private:
  std::filesystem::path _file;
};

}  // namespace vestrel::platform
