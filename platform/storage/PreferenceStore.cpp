/*
 * Keeps the preferences as one JSON object in memory, filled from disk once in the constructor and
 * written back only by an explicit Save. The getters look keys up in that object and fall back to
 * the default; the setters and deletes change it and raise _dirty, which Save checks before
 * touching the disk. Two flags carry the outcome of a failed load: _loadedDamaged stays set for
 * the object's life, while _damagedStillInPlace makes the next writing Save move the old file
 * aside first. Nothing here takes a lock, so callers on several threads must arrange their own.
 */
#include "platform/storage/PreferenceStore.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/LocalSaveStore.h"

namespace vestrel::platform {

namespace {

namespace fs = std::filesystem;

// The float's shortest decimal form, as a double: 0.1f is written "0.1", not "0.10000000149011612",
// and reads back as the same float.
double ReadableFloat(float value) {
  char text[32];
  // to_chars writes no terminator, so one byte is held back for the one strtod needs.
  const auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
  if (error != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(DataFolder::Default()) {}

PreferenceStore::PreferenceStore(fs::path folder)
    : _folder(std::move(folder)), _file(_folder / FILE_NAME), _values(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  Load();
}

// Defined here because the header only forward-declares the JSON type, which unique_ptr must see
// whole to delete. It does not save: changes since the last Save are lost.
PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Load() {
  std::optional<std::string> text = AtomicFile::ReadWhole(_file);
  if (!text) {
    std::error_code ec;
    // No text and no file is the ordinary first start: the values stay empty and no flag is set.
    if (fs::exists(_file, ec)) {
      // Unreadable (logged): treat it like a damaged file, so it is not overwritten unseen.
      _loadedDamaged = _damagedStillInPlace = true;
    }
    return;
  }
  try {
    nlohmann::json parsed = nlohmann::json::parse(*text);
    // Only an object will do, since the setters index by key and that throws on an array or a
    // number.
    if (parsed.is_object()) {
      *_values = std::move(parsed);
      return;
    }
    spdlog::error("Preferences {} are damaged: not a JSON object; starting without them", _file.string());
  } catch (const nlohmann::json::exception& error) {
    spdlog::error("Preferences {} are damaged: {}; starting without them", _file.string(), error.what());
  }
  _loadedDamaged = _damagedStillInPlace = true;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = _values->find(key);
  if (found == _values->end() || !found->is_string()) return defaultValue;
  return found->get<std::string>();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  const auto found = _values->find(key);
  if (found == _values->end()) return defaultValue;
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
  // too, so this test comes first. 3000000000 is above INT_MAX and gives the default instead of
  // wrapping.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value) : defaultValue;
  }
  if (found->is_number_integer()) {
    const auto value = found->get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() ? static_cast<int>(value)
                                                                                               : defaultValue;
  }
  return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  const auto found = _values->find(key);
  if (found == _values->end() || !found->is_number()) return defaultValue;
  return static_cast<float>(found->get<double>());
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  (*_values)[key] = value;
  _dirty = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  (*_values)[key] = value;
  _dirty = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  (*_values)[key] = ReadableFloat(value);
  _dirty = true;
}

bool PreferenceStore::HasKey(const std::string& key) const { return _values->contains(key); }

void PreferenceStore::DeleteKey(const std::string& key) {
  // Removing an absent key leaves _dirty as it was, so it causes no write.
  if (_values->erase(key) > 0) _dirty = true;
}

void PreferenceStore::DeleteAll() {
  if (!_values->empty()) _dirty = true;
  *_values = nlohmann::json::object();
}

bool PreferenceStore::Save() {
  if (!_dirty) return true;
  if (!DataFolder::Ensure(_folder)) return false;
  if (_damagedStillInPlace) {
    const fs::path aside = LocalSaveStore::AsideName(_file, "damaged", std::chrono::system_clock::now());
    if (!AtomicFile::Rename(_file, aside)) {
      spdlog::error("Not saving preferences: the damaged {} could not be moved aside", _file.string());
      return false;
    }
    spdlog::warn("Moved the damaged preferences {} to {}", _file.string(), aside.string());
    // Cleared before the write, so that if the write fails the next Save does not try to move a
    // file that is no longer there.
    _damagedStillInPlace = false;
  }
  // A text that is not valid UTF-8 is written with replacement characters rather than blocking
  // every later save of the preferences.
  std::string text = _values->dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  if (!AtomicFile::WriteWhole(_file, text)) return false;
  _dirty = false;
  return true;
}

}  // namespace vestrel::platform
