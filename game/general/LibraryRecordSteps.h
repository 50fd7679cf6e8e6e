#pragma once

namespace vestrel {

// What the player's saved records do when the asset library starts: the records sit above the
// library, so they install their steps here and the library runs them once its content is loaded
// and before it counts as initialised.
class LibraryRecordSteps {
public:
  virtual ~LibraryRecordSteps() = default;
  // The saved state brought in line with the loaded content (old decks, card progress, a new
  // player's start, the task lists).
  virtual void OnContentLoaded() = 0;
  // The card progress rebuilt over the playable cards, after the save object was replaced.
  virtual void ReloadProgressData() = 0;
};

}  // namespace vestrel
