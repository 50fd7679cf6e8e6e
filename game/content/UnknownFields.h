#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vestrel {

// Keys of a saved text that this version does not know, each with its value as compact JSON text,
// in the order they came. A save written by a newer version keeps them through a load and a save
// here, so going back and forth between versions loses nothing.
class UnknownFields {
public:
  using Entry = std::pair<std::string, std::string>;

  const std::vector<Entry>& entries() const { return _entries; }
  bool empty() const { return _entries.empty(); }
  void Clear() { _entries.clear(); }
  void Add(std::string key, std::string jsonText) { _entries.emplace_back(std::move(key), std::move(jsonText)); }

  // Carried along, not part of the record's value: two cards are the same card whatever a newer
  // version added to one of them.
  bool operator==(const UnknownFields&) const { return true; }

private:
  std::vector<Entry> _entries;
};

}  // namespace vestrel
