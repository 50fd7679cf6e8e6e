#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Resources;
}

namespace vestrel {

// Reads the text table: a header line naming the key column and one column per language code,
// then one line per key, fields separated by commas outside double quotes.
class CSVLoader {
public:
  using Dictionary = std::unordered_map<std::string, std::string>;

  static constexpr char lineSeperator = '\n';
  static constexpr char surround = '"';
  static constexpr std::string_view csvFilePath = "Localisation/localisation";
  static const std::vector<std::string>& fieldSeperator();

  // Loads the table resource; false (logged) when it cannot be read, and the table is then empty.
  bool LoadCSV(const engine::Resources& resources);
  // Takes the table text as it stands (tests, tools).
  void SetText(std::string text);
  const std::optional<std::string>& csvFile() const { return _csvFile; }

  // Key to text of the first column whose header contains attributeId. Empty (logged) when no
  // header cell has it or nothing is loaded. A key's first line wins; later ones are logged once.
  Dictionary GetDictionaryValues(std::string_view attributeId);

  // One table line split at the commas outside double quotes, each field trimmed: leading spaces
  // and double quotes, then trailing double quotes, go.
  static std::vector<std::string> SplitLine(std::string_view line);

private:
  std::optional<std::string> _csvFile;
  // Duplicate keys already reported since the text was loaded: one warning per key, not per column.
  std::unordered_set<std::string> _reportedDuplicates;
};

}  // namespace vestrel
