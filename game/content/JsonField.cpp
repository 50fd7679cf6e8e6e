#include "game/content/JsonField.h"

#include <spdlog/spdlog.h>

namespace vestrel {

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
