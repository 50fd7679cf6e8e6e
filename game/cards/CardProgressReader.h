#pragma once

#include <optional>
#include <string_view>

namespace vestrel {

// The player's progress on one card as plain values: what the card definitions and card records
// need to know of the saved profile.
struct CardProgressFacts {
  int level = 0;  // 0 = locked
  int copiesOwned = 0;
  int selectedEffectMaterialIndex = -1;
  bool newlyUnlocked = false;
};

// Read-only access to the player's card progress by card object name. The cards sit below the
// saved records, so the records install a reader here instead of the cards reaching up to them.
// Without a reader (or for a card the profile has no record of) there is no progress.
class CardProgressReader {
public:
  virtual ~CardProgressReader() = default;
  virtual std::optional<CardProgressFacts> GetCardProgress(std::string_view cardObjName) const = 0;

  // The reader is not owned; none removes it (tests, shut-down).
  static void Install(const CardProgressReader* reader);
  static const CardProgressReader* installed();
  static std::optional<CardProgressFacts> Find(std::string_view cardObjName);
};

}  // namespace vestrel
