/*
 * Shortens long texts for quoting in messages and writes the error lines that the JsonField
 * readers ask for when saved data does not fit; the log functions leave the record alone, since
 * keeping the default or skipping the entry happens in the calling reader.
 */
#include "game/content/JsonField.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace vestrel {

std::string JsonField::Shortened(std::string_view text, std::size_t limit) {
  if (text.size() <= limit || limit < 8) {
    return std::string(text);
  }
  const auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  // Two thirds of the limit go to the start and the rest to the end: with limit 160 and 1000 ASCII
  // bytes, head is 106, tail is 946 and 840 bytes are left out.
  std::size_t head = limit * 2 / 3;
  while (head > 0 && isContinuation(text[head])) --head;
  std::size_t tail = text.size() - (limit - limit * 2 / 3);
  while (tail < text.size() && isContinuation(text[tail])) ++tail;
  return fmt::format("{}…({} bytes left out)…{}", text.substr(0, head), tail - head, text.substr(tail));
}

void JsonField::LogNotAnObject(std::string_view record, std::string_view found) {
  spdlog::error("{}: expected a JSON object, found {}; keeping defaults", record, found);
}

void JsonField::LogWrongType(std::string_view record, std::string_view key, std::string_view found) {
  spdlog::error("{}: field \"{}\" has the wrong type ({}); keeping its default", record, key, found);
}

void JsonField::LogNotAList(std::string_view record, std::string_view key, std::string_view found) {
  spdlog::error("{}: field \"{}\" should be a list, found {}; keeping its default", record, key, found);
}

void JsonField::LogWrongEntry(std::string_view record, std::string_view key, std::string_view found) {
  spdlog::error("{}: an entry of \"{}\" has the wrong type ({}); skipped", record, key, found);
}

}  // namespace vestrel
