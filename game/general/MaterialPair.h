#pragma once

#include <string>
#include <tuple>

#include "game/content/FieldEntry.h"

namespace vestrel {

// One card effect: a bright and a dark material (paths of material assets). A card uses the
// bright one when its definition asks for bright effects.
class MaterialPair {
public:
  MaterialPair() = default;
  MaterialPair(std::string brightMaterial, std::string darkMaterial)
      : _brightMaterial(std::move(brightMaterial)), _darkMaterial(std::move(darkMaterial)) {}

  const std::string& brightMaterial() const { return _brightMaterial; }
  const std::string& darkMaterial() const { return _darkMaterial; }

  static constexpr auto Fields() {
    return std::tuple{MakeField("_brightMaterial", &MaterialPair::_brightMaterial),
                      MakeField("_darkMaterial", &MaterialPair::_darkMaterial)};
  }

private:
  std::string _brightMaterial;
  std::string _darkMaterial;
};

}  // namespace vestrel
