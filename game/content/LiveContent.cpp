/*
 * Holds one set of pointers to the content in use, plus a counter that grows with each change of
 * that set. The getters read the set afresh on each call and fall back to none or an empty object.
 * The installed objects are kept by address, so they must outlive their time here.
 */
#include "game/content/LiveContent.h"

#include "game/content/LibraryReferences.h"

namespace vestrel {
namespace {

struct Installed {
  const DefinitionLookup* lookup = nullptr;
  const LibraryReferences* references = nullptr;
  const std::vector<const CardSO*>* playableCards = nullptr;
  std::uint64_t generation = 1;
};

Installed& Live() {
  static Installed installed;
  return installed;
}

}  // namespace

const DefinitionLookup* LiveContent::lookup() { return Live().lookup; }

std::uint64_t LiveContent::generation() { return Live().generation; }

const LibraryReferences& LiveContent::references() {
  static const LibraryReferences none;
  return Live().references != nullptr ? *Live().references : none;
}

const std::vector<const CardSO*>& LiveContent::playableCards() {
  static const std::vector<const CardSO*> none;
  return Live().playableCards != nullptr ? *Live().playableCards : none;
}

void LiveContent::Install(const DefinitionLookup& lookup, const LibraryReferences& references,
                          const std::vector<const CardSO*>& playableCards) {
  // The right side reads the old counter before the assignment replaces the whole set, so a first
  // install takes it from 1 to 2.
  Live() = {&lookup, &references, &playableCards, Live().generation + 1};
}

void LiveContent::Reset() { Live() = {nullptr, nullptr, nullptr, Live().generation + 1}; }

}  // namespace vestrel
