/*
 * Turns the text table into one key-to-text map per requested column. LoadCSV or SetText must
 * supply the text first; GetDictionaryValues then finds the column in the header and reads that
 * field from each later line. Header and lines are split by different rules, yet a cell's position
 * in the header has to match its field's position in a line. The set of reported duplicates lives
 * across calls and is cleared whenever new text arrives.
 */
#include "game/localisation/CSVLoader.h"

#include <cstddef>

#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"

namespace vestrel {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// The table's lines; a carriage return ending a line is part of the line break, not of the text
// (a table saved on Windows would otherwise end every German text with an invisible character).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(CSVLoader::lineSeperator, start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // Added before the end test, so even an empty text yields one line and lines.front() in
    // GetDictionaryValues is valid. Text ending in a line break yields a last empty line.
    lines.push_back(line);
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> SplitHeader(std::string_view header) {
  std::vector<std::string_view> cells;
  // Splitting at quote-comma-quote leaves the outer quotes on the end cells: "key","en","fr"
  // becomes "key then en then fr" with one stray quote at each end. The column search therefore
  // looks for the code inside a cell instead of comparing whole cells.
  const std::string& separator = CSVLoader::fieldSeperator().front();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = header.find(separator, start);
    if (end == std::string_view::npos) {
      cells.push_back(header.substr(start));
      break;
    }
    cells.push_back(header.substr(start, end - start));
    start = end + separator.size();
  }
  return cells;
}

std::string TrimField(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == CSVLoader::surround)) {
    field.remove_prefix(1);
  }
  while (!field.empty() && field.back() == CSVLoader::surround) {
    field.remove_suffix(1);
  }
  return std::string(field);
}

}  // namespace

const std::vector<std::string>& CSVLoader::fieldSeperator() {
  static const std::vector<std::string> separators{"\",\""};
  return separators;
}

bool CSVLoader::LoadCSV(const engine::Resources& resources) {
  _reportedDuplicates.clear();
  _csvFile = resources.LoadText(csvFilePath);
  // At this point any earlier table has been replaced, so after a failed load the maps come out
  // empty.
  if (!_csvFile) {
    spdlog::error("Localisation: the text table '{}' cannot be loaded; every text is missing", csvFilePath);
    return false;
  }
  return true;
}

void CSVLoader::SetText(std::string text) {
  _reportedDuplicates.clear();
  _csvFile = std::move(text);
}

std::vector<std::string> CSVLoader::SplitLine(std::string_view line) {
  // A comma splits when an even number of quotes follows it to the end of the line, i.e. when it
  // stands outside quotes. Counting once keeps this linear however many quotes a line holds.
  std::size_t quotesAfter = 0;
  for (char c : line) {
    if (c == surround) {
      ++quotesAfter;
    }
  }
  std::vector<std::string> fields;
  std::size_t start = 0;
  // For "k","a, b" the count starts at 4. The first comma has 2 quotes after it and splits; the
  // second has 1 and stays in the text, giving k and a, b.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == surround) {
      --quotesAfter;
    } else if (line[i] == ',' && quotesAfter % 2 == 0) {
      fields.push_back(TrimField(line.substr(start, i - start)));
      start = i + 1;
    }
  }
  fields.push_back(TrimField(line.substr(start)));
  return fields;
}

CSVLoader::Dictionary CSVLoader::GetDictionaryValues(std::string_view attributeId) {
  Dictionary dictionary;
  if (!_csvFile) {
    return dictionary;
  }
  // The lines and header cells below are views into _csvFile, so it must not change before the
  // loop ends.
  std::string_view text = *_csvFile;
  if (text.substr(0, UTF8_BOM.size()) == UTF8_BOM) {
    text.remove_prefix(UTF8_BOM.size());
  }
  const auto lines = SplitLines(text);
  const auto header = SplitHeader(lines.front());
  // One past the last cell stands for "not found".
  std::size_t column = header.size();
  if (!attributeId.empty()) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i].find(attributeId) != std::string_view::npos) {
        column = i;
        break;
      }
    }
  }
  if (column == header.size()) {
    spdlog::error("Localisation: the text table has no column '{}'; its texts are missing", attributeId);
    return dictionary;
  }
  for (std::size_t n = 1; n < lines.size(); ++n) {
    auto fields = SplitLine(lines[n]);
    // Skips blank lines, and lines too short to hold this column, so their keys are absent from
    // the map.
    if (fields.size() <= column) {
      continue;
    }
    // A copy, because fields[column] is moved from next and may be this same field when column is
    // 0.
    std::string key = fields.front();
    auto [it, added] = dictionary.try_emplace(std::move(key), std::move(fields[column]));
    // try_emplace keeps the first text. The set insert succeeds once per key, so reading further
    // columns does not repeat the warning.
    if (!added && _reportedDuplicates.insert(it->first).second) {
      spdlog::warn("Localisation: key '{}' appears again on line {}; its first line is used", it->first, n + 1);
    }
  }
  return dictionary;
}

}  // namespace vestrel
