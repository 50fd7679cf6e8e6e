/*
 * Keeps one process-wide pointer to the progress reader and forwards lookups to it.
 */
#include "game/cards/CardProgressReader.h"

namespace vestrel {
namespace {

// Returns a reference so that Install can assign through it; the local static is null until then,
// whatever the start-up order.
const CardProgressReader*& Installed() {
  static const CardProgressReader* reader = nullptr;
  return reader;
}

}  // namespace

void CardProgressReader::Install(const CardProgressReader* reader) { Installed() = reader; }

const CardProgressReader* CardProgressReader::installed() { return Installed(); }

std::optional<CardProgressFacts> CardProgressReader::Find(std::string_view cardObjName) {
  const CardProgressReader* reader = Installed();
  if (reader == nullptr) {
    return std::nullopt;
  }
  return reader->GetCardProgress(cardObjName);
}

}  // namespace vestrel
