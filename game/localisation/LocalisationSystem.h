#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/localisation/Language.h"

namespace engine {
class Resources;
}

namespace vestrel {

class CSVLoader;

// The one text table of the game, one key-to-text map per language, and the language shown.
// Process-wide: Init once at start-up after the save is loaded; Reset for tests.
class LocalisationSystem {
public:
  using Language = vestrel::Language;
  using Dictionary = std::unordered_map<std::string, std::string>;

  // Where the player's choice is kept (the settings record's selected language). The save hub
  // installs it; read gives none when the settings cannot be read. Without it the language starts
  // as English and a change is not remembered.
  struct LanguageSetting {
    std::function<std::optional<int>()> read;
    std::function<void(int)> write;
  };
  static void SetLanguageSetting(LanguageSetting setting);

  // The resources the table is loaded from (copied; the game's asset root).
  static void SetResources(const engine::Resources& resources);

  // Loads the table, builds the seven maps, takes the stored language (English when it cannot be
  // read or is not a language) and redraws every enabled text localiser.
  static void Init();
  static bool isInit();
  // Reads and parses the table of these resources ahead of Init, on a start-up thread while the
  // window opens: Init then takes the parsed maps when its resources have the same root, instead
  // of reading the file again. Nothing else of the system may run meanwhile.
  static void LoadTableAhead(const engine::Resources& resources);

  static Language language();
  // The text of the key in the current language; none when that language has no such key.
  static std::optional<std::string> GetLocalisedValue(std::string_view key);
  // Switches to a language (0 ... 6), redraws the enabled text localisers and stores the choice
  // in the settings; any other value is ignored. Requests no save.
  static void ChangeLanguage(int value);

  // The map of one language (after Init when needed).
  static const Dictionary& GetDictionary(Language language);
  // The English map; an editing aid.
  static const Dictionary& GetDictionaryForEditor();

  // Forgets the table, the language, the setting and the resources.
  static void Reset();

private:
  struct State;
  static State& state();
  static const Dictionary& CurrentDictionary();
};

}  // namespace vestrel
