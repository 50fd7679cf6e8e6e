#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/content/KindRegistry.h"

namespace vestrel {

// The one list of the kind types a polymorphic content list may name. Each kind type names its
// content tag once, as its static KIND; registering, listing and testing the kinds all walk this.
template <class... Kinds>
struct KindList {
  static constexpr std::size_t COUNT = sizeof...(Kinds);

  static constexpr std::array<std::string_view, COUNT> Tags() { return {Kinds::KIND...}; }

  template <class Base>
  static void RegisterAll(KindRegistry<Base>& registry) {
    (registry.template Register<Kinds>(), ...);
  }

  // Calls visit.template operator()<Kind>() for each kind in list order.
  template <class Visit>
  static void ForEach(Visit&& visit) {
    (visit.template operator()<Kinds>(), ...);
  }
};

}  // namespace vestrel
