#pragma once

namespace engine {

// How a drawn quad combines with what is already on screen. A closed set on purpose: the software
// renderer supports exactly these, so anything built on them also works in screenshot tests.
enum class BlendMode {
  Alpha,     // ordinary transparency
  Additive,  // glows, light discs
  Multiply,  // light maps, darkening
  Opaque,    // copy, ignore alpha
};

}  // namespace engine
