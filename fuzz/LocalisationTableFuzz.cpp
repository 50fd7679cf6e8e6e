// The text table reader on arbitrary bytes: it must neither crash nor hang, and what it reads must
// hold together (no more keys than lines after the header, no text longer than the input).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "game/localisation/CSVLoader.h"
#include "game/localisation/Language.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Duplicate keys and missing columns are logged; printing them would only slow the run down.
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 1;
  for (char c : text) {
    lines += c == '\n' ? 1 : 0;
  }
  vestrel::CSVLoader loader;
  loader.SetText(text);
  for (std::string_view code : vestrel::LANGUAGE_CODES) {
    const auto dictionary = loader.GetDictionaryValues(code);
    if (dictionary.size() >= lines) {
      std::abort();
    }
    for (const auto& [key, value] : dictionary) {
      if (key.size() > size || value.size() > size) {
        std::abort();
      }
    }
  }
  // A column code taken from the input itself reaches the header matching with odd ids too.
  if (size > 0) {
    (void)loader.GetDictionaryValues(text.substr(0, static_cast<std::size_t>(data[0] % 4)));
  }
  const auto fields = vestrel::CSVLoader::SplitLine(text);
  if (fields.empty()) {
    std::abort();
  }
  return 0;
}
