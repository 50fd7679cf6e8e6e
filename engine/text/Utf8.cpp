/*
 * Classifies UTF-8 bytes by their high bits alone; continuation bytes are not checked, so a
 * SequenceLength may reach past the end of cut text.
 */
#include "engine/text/Utf8.h"

#include <algorithm>

namespace engine {

std::size_t Utf8::CountCodePoints(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t Utf8::SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace engine
