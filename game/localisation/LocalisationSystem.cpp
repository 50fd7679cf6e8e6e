/*
 * Holds the process-wide text maps and the current language, and answers key lookups from them.
 * Init takes the table parsed by LoadTableAhead or parses it itself, then reads the stored
 * language and redraws the localisers. A lookup before that runs Init on demand, so SetResources
 * and SetLanguageSetting have to come first. Everything sits in one State without a lock, which is
 * why the early parse must not overlap other calls.
 */
#include "game/localisation/LocalisationSystem.h"

#include <array>
#include <exception>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"
#include "game/localisation/CSVLoader.h"
#include "game/localisation/TextLocalizerUI.h"

namespace vestrel {

namespace {

// A parsed table ready to be moved into State; the maps are indexed by language value, matching
// the order of LANGUAGE_CODES.
struct Table {
  std::unique_ptr<CSVLoader> loader;
  std::array<LocalisationSystem::Dictionary, LANGUAGE_COUNT> dictionaries;
};

Table ParseTable(const engine::Resources& resources) {
  Table table{std::make_unique<CSVLoader>(), {}};
  // The result can be ignored: with no text loaded, each GetDictionaryValues call logs nothing and
  // returns an empty map.
  table.loader->LoadCSV(resources);
  for (std::size_t i = 0; i < LANGUAGE_CODES.size(); ++i) {
    table.dictionaries[i] = table.loader->GetDictionaryValues(LANGUAGE_CODES[i]);
  }
  return table;
}

}  // namespace

struct LocalisationSystem::State {
  Language language = Language::English;
  std::array<Dictionary, LANGUAGE_COUNT> dictionaries;
  // Parsed by LoadTableAhead from the resources under this root, until Init takes it.
  std::optional<Table> ahead;
  std::filesystem::path aheadRoot;
  bool isInit = false;
  std::unique_ptr<CSVLoader> csvLoader;
  std::optional<engine::Resources> resources;
  LanguageSetting setting;
};

LocalisationSystem::State& LocalisationSystem::state() {
  static State instance;
  return instance;
}

void LocalisationSystem::SetLanguageSetting(LanguageSetting setting) { state().setting = std::move(setting); }

// Loads nothing by itself; the resources take effect at the next Init.
void LocalisationSystem::SetResources(const engine::Resources& resources) { state().resources = resources; }

namespace {

// The stored language, or English when the settings cannot be read or hold no language.
Language StoredLanguage(const LocalisationSystem::LanguageSetting& setting) {
  if (!setting.read) {
    return Language::English;
  }
  std::optional<int> stored;
  // The reader is installed from outside, so whatever it throws is caught here and start-up goes
  // on in English.
  try {
    stored = setting.read();
  } catch (const std::exception& e) {
    spdlog::warn("Localisation: the settings cannot be read ({}); English is used", e.what());
    return Language::English;
  } catch (...) {
    spdlog::warn("Localisation: the settings cannot be read; English is used");
    return Language::English;
  }
  if (!stored) {
    return Language::English;
  }
  const auto language = LanguageFromValue(*stored);
  if (!language) {
    spdlog::warn("Localisation: the stored language {} is not a language; English is used", *stored);
    return Language::English;
  }
  return *language;
}

}  // namespace

void LocalisationSystem::LoadTableAhead(const engine::Resources& resources) {
  State& s = state();
  s.ahead = ParseTable(resources);
  s.aheadRoot = resources.Root();
}

void LocalisationSystem::Init() {
  State& s = state();
  std::optional<Table> table;
  // Root equality decides whether the early parse belongs to the current resources; a table from
  // another root is dropped.
  if (s.ahead && s.resources && s.aheadRoot == s.resources->Root()) table = std::move(s.ahead);
  // Moving out of an optional leaves it engaged, so the reset is needed in both cases. A later
  // Init then parses the table afresh.
  s.ahead.reset();
  if (!table && s.resources) table = ParseTable(*s.resources);
  if (!table) {
    spdlog::error("Localisation: no resources to load the text table from; every text is missing");
    // Empty maps still complete the initialisation, so lookups find no text and do not run Init
    // again each time.
    table = Table{std::make_unique<CSVLoader>(), {}};
    for (std::size_t i = 0; i < LANGUAGE_CODES.size(); ++i) {
      table->dictionaries[i] = table->loader->GetDictionaryValues(LANGUAGE_CODES[i]);
    }
  }
  s.csvLoader = std::move(table->loader);
  s.dictionaries = std::move(table->dictionaries);
  s.language = StoredLanguage(s.setting);
  // Set before the redraw, because UpdateText does nothing until isInit is true. The maps and
  // language must be in place by then too.
  s.isInit = true;
  TextLocalizerUI::UpdateAll();
}

bool LocalisationSystem::isInit() { return state().isInit; }

LocalisationSystem::Language LocalisationSystem::language() { return state().language; }

const LocalisationSystem::Dictionary& LocalisationSystem::CurrentDictionary() {
  // A language outside the table reads English rather than showing raw keys.
  const auto valid = LanguageFromValue(static_cast<int>(state().language));
  return state().dictionaries[static_cast<std::size_t>(valid.value_or(Language::English))];
}

std::optional<std::string> LocalisationSystem::GetLocalisedValue(std::string_view key) {
  if (!state().isInit) {
    Init();
  }
  const Dictionary& dictionary = CurrentDictionary();
  const auto it = dictionary.find(std::string(key));
  if (it == dictionary.end()) {
    return std::nullopt;
  }
  // Returns a copy, so callers can fill placeholders without altering the stored text.
  return it->second;
}

void LocalisationSystem::ChangeLanguage(int value) {
  const auto language = LanguageFromValue(value);
  if (!language) {
    spdlog::warn("Localisation: language {} does not exist; the language stays", value);
    return;
  }
  State& s = state();
  s.language = *language;
  // Redraws after the language is set, as the localisers read it through CurrentDictionary.
  // Storing comes last, so an exception from write leaves the new language already shown.
  TextLocalizerUI::UpdateAll();
  // An empty std::function throws when called, and the setting may not have been installed.
  if (s.setting.write) {
    s.setting.write(value);
  }
}

const LocalisationSystem::Dictionary& LocalisationSystem::GetDictionary(Language language) {
  if (!state().isInit) {
    Init();
  }
  const auto valid = LanguageFromValue(static_cast<int>(language));
  return state().dictionaries[static_cast<std::size_t>(valid.value_or(Language::English))];
}

const LocalisationSystem::Dictionary& LocalisationSystem::GetDictionaryForEditor() {
  return GetDictionary(Language::English);
}

// Clears the State in place. References from GetDictionary then see an empty map, and the next
// lookup runs Init again.
void LocalisationSystem::Reset() { state() = State{}; }

}  // namespace vestrel
