#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/content/DefinitionLookup.h"

namespace vestrel {

struct LibraryReferences;

// The content the running game uses, as the folders below the asset library see it: the library
// installs what it loaded here, so that a record finds its definition (and a definition the
// library's special assets) without including the library. Nothing is installed before the first
// load and after a reset; every answer is then none or empty.
class LiveContent {
public:
  static const DefinitionLookup* lookup();
  // The live definition of that kind and name; none for an unknown name or while nothing is live.
  template <class T>
  static const T* Find(const std::string& objectName) {
    const DefinitionLookup* live = lookup();
    return live == nullptr ? nullptr : live->Find<T>(objectName);
  }
  // Changes with every install and reset, so that a definition found earlier can be kept until
  // then; never 0.
  static std::uint64_t generation();
  static const LibraryReferences& references();
  // The playable cards in library order.
  static const std::vector<const CardSO*>& playableCards();

  static void Install(const DefinitionLookup& lookup, const LibraryReferences& references,
                      const std::vector<const CardSO*>& playableCards);
  static void Reset();
};

}  // namespace vestrel
