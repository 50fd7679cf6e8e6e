#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace vestrel::platform {

// The player's preferences on this device: one JSON object in "prefs.json" in the data folder,
// readable and editable by a person. Reads come from memory; Set and Delete change memory, Save
// writes the file atomically (AtomicFile) when something changed.
//
// A value of another type than asked for reads as the default (an int can be read as a float). A
// prefs.json that does not parse is logged and read as empty, and is left untouched until the first
// Save, which first moves it aside as "prefs.damaged-YYYYMMDD-HHMMSS.json": reading never changes a
// file, and a damaged file is never overwritten.
class PreferenceStore {
public:
  static constexpr const char* FILE_NAME = "prefs.json";

  // In DataFolder::Default().
  PreferenceStore();
  explicit PreferenceStore(std::filesystem::path folder);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes prefs.json if anything changed since the load or the last Save. False, logged, when it
  // cannot (then the changes stay in memory for the next try).
  bool Save();

  // The file was there but could not be read as preferences.
  bool loadedDamaged() const { return _loadedDamaged; }
  const std::filesystem::path& filePath() const { return _file; }

private:
  void Load();

  std::filesystem::path _folder;
  std::filesystem::path _file;
  std::unique_ptr<nlohmann::json> _values;
  bool _dirty = false;
  bool _loadedDamaged = false;
  bool _damagedStillInPlace = false;  // the damaged file has not been moved aside yet
};

}  // namespace vestrel::platform
