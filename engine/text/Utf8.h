#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The little UTF-8 the engine needs: text is measured and cut by code point, never decoded.
struct Utf8 {
  // Code points in the text: every byte that is not a continuation byte (10xxxxxx) starts one.
  static std::size_t CountCodePoints(std::string_view utf8);
  // Bytes of the sequence a lead byte starts; 1 for a stray continuation or an invalid byte, so a
  // walk over bad input always moves on.
  static std::size_t SequenceLength(unsigned char lead);
};

}  // namespace engine
