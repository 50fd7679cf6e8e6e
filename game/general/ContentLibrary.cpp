/*
 * Builds the whole library in one pass from JSON files under the asset root. ContentLibrary::Load
 * makes an empty library and lets a short-lived Loader fill it: each file is parsed, turned into
 * an asset, adopted into _assets and then indexed by object name. Only after every folder and the
 * references file are in does the Loader resolve references between assets, and only after that
 * validate them. Problems go to the shared ContentReport and loading goes on; a name clash also
 * clears _complete. The indexes hold raw pointers into _assets, so assets must be adopted before
 * they are indexed and never removed.
 */
#include "game/general/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/resources/JsonText.h"
#include "game/content/DuplicateKeys.h"
#include "engine/resources/Resources.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/general/CardBacksideSO.h"
#include "game/cards/CardSO.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/CreatureCardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/cards/SpellCardSO.h"
#include "game/general/ArenaSettingsSO.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLoader.h"
#include "game/general/SettingsKinds.h"
#include "game/content/DefinitionReader.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/MerchantShipSettingsSO.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/TempleSettingsSO.h"
#include "game/general/TutorialTaskList.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {

namespace {

// Names a file in the report by folder and object name, so "Heroes" and a file named "A" give
// "Heroes/A".
std::string Label(std::string_view folder, const std::string& name) { return fmt::format("{}/{}", folder, name); }

// The file's JSON, or none (reported) when it cannot be read or parsed.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path, const std::string& label,
                                       ContentReport& report) {
  // Binary mode hands the parser the file's bytes as they are, with no newline translation on
  // platforms that do it.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    report.Add(ContentErrorKind::UnreadableFile, label, fmt::format("cannot open {}", path.string()));
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = engine::JsonText::Parse(text.str());
  if (!parsed.json) {
    report.Add(ContentErrorKind::UnreadableFile, label, parsed.error);
    return std::nullopt;
  }
  auto& json = *parsed.json;
  // Valid JSON may still be an array or a bare number; what follows looks fields up by key, so
  // only an object goes on.
  if (!json.is_object()) {
    report.Add(ContentErrorKind::UnreadableFile, label, fmt::format("expected a JSON object, found {}", json.type_name()));
    return std::nullopt;
  }
  // The reader keeps the last of two equal keys: the file says two things and one is lost.
  for (const auto& duplicate : DuplicateKeys::Find(text.str())) {
    // Unlike the failures above, this one does not drop the file: it is reported and still loaded
    // with the last value.
    report.Add(ContentErrorKind::InvalidValue, label,
               fmt::format("the key {} is given twice; only the last value is read", duplicate));
  }
  // The result is a member of a local, which a plain return would copy; the move avoids copying
  // the whole JSON tree.
  return std::move(parsed.json);
}

}  // namespace

// Does the loading for one library. Being nested, it can fill the private indexes while the
// library's public side stays read-only. It holds only references, so the library, resources and
// report must outlive it.
class ContentLibrary::Loader {
public:
  Loader(ContentLibrary& library, const engine::Resources& resources, ContentReport& report)
      : _library(library), _resources(resources), _report(report) {}

  // The order of the steps matters: folders fill the indexes, LoadReferences looks names up in
  // them, and resolving needs every index complete, because an asset may name one from a folder
  // loaded later.
  void Run() {
    // Cards first, each folder in object-name order: that is library order.
    for (auto* creature : LoadFolder<CreatureCardSO>(CREATURES_FOLDER)) {
      // The kind index is filled through a callback, so that AddCard can first decide whether the
      // card is admitted at all.
      AddCard(*creature, [&] { return _library._creatureCardSOs.Add(creature->objectName(), creature); });
    }
    for (auto* spell : LoadFolder<SpellCardSO>(SPELLS_FOLDER)) {
      AddCard(*spell, [&] { return _library._spellCardSOs.Add(spell->objectName(), spell); });
    }
    for (auto* counter : LoadFolder<CounterCardSO>(COUNTERS_FOLDER)) {
      AddCard(*counter, [&] { return _library._counterCardSOs.Add(counter->objectName(), counter); });
    }
    // From here on each folder has its own index, so names must be unique within a folder only: an
    // item and a hero may share one.
    AddAll(LoadFolder<ItemSO>(ITEMS_FOLDER), _library._itemSOs, ITEMS_FOLDER);
    AddAll(LoadFolder<HeroSO>(HEROES_FOLDER), _library._heroSOs, HEROES_FOLDER);
    AddAll(LoadTasks(), _library._taskSOs, TASKS_FOLDER);
    AddAll(LoadFolder<ActiveSkillSO>(SKILLS_FOLDER), _library._activeSkillSOs, SKILLS_FOLDER);
    AddAll(LoadFolder<PassiveSkillSO>(PASSIVE_SKILLS_FOLDER), _library._passiveSkillSOs, PASSIVE_SKILLS_FOLDER);
    AddAll(LoadFolder<EnemyConfigSO>(ENEMIES_FOLDER), _library._enemyConfigSOs, ENEMIES_FOLDER);
    AddAll(LoadFolder<CardBacksideSO>(CARD_BACKS_FOLDER), _library._cardBacksideSOs, CARD_BACKS_FOLDER);
    LoadSettingsFolder();
    LoadReferences();

    // Everything is known now: names become pointers, then values are checked.
    for (const auto& asset : _library._assets) {
      // Nothing may be added to _assets in this loop, since growing the vector would invalidate
      // the iteration.
      asset->ResolveReferences(_library, _report);
    }
    for (const auto& asset : _library._assets) {
      // A separate loop, because a check may read other assets: by now each of them has been
      // through ResolveReferences.
      asset->Validate(_report);
    }
  }

private:
  // Lists the folder's .json files, including those in subfolders, and reports the files the
  // listing had to skip.
  std::vector<engine::Resources::Entry> List(std::string_view folder) {
    // A folder the content does not have is simply empty (a small fixture tree, say).
    std::error_code ec;
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // directory and gives an empty list too.
    if (!std::filesystem::is_directory(_resources.Root() / std::filesystem::path(std::string(folder)), ec)) {
      return {};
    }
    std::vector<engine::Resources::Skipped> skipped;
    auto entries = _resources.ListFolderRecursive(folder, ".json", &skipped);
    for (const auto& file : skipped) {
      const auto relative = file.path.lexically_relative(_resources.Root()).generic_string();
      // lexically_relative gives an empty path when it can form no relative one; the full path is
      // then used, so the report still names the file.
      _report.Add(ContentErrorKind::UnreadableFile, relative.empty() ? file.path.string() : relative,
                  fmt::format("left out: {}", file.reason));
    }
    return entries;
  }

  // Gives the library ownership and returns a plain pointer for the indexes. The pointer stays
  // valid when _assets grows, since only the unique_ptrs move, not the objects they own.
  template <class T>
  T* Adopt(std::unique_ptr<T> asset) {
    T* raw = asset.get();
    _library._assets.push_back(std::move(asset));
    return raw;
  }

  // Loads every definition file of the folder with load(name, json, label, report) and hands each
  // asset it gives, adopted by the library, to keep; files that cannot be read or loaded are
  // reported and left out.
  template <class T, class LoadOne, class Keep>
  void LoadEach(std::string_view folder, LoadOne load, Keep keep) {
    for (const auto& entry : List(folder)) {
      const std::string label = Label(folder, entry.name);
      auto json = ReadJson(entry.path, label, _report);
      if (!json) {
        continue;
      }
      // The loader function reports its own failures; a null asset here just means there is
      // nothing to keep.
      std::unique_ptr<T> asset = load(entry.name, *json, label, _report);
      if (asset != nullptr) {
        keep(Adopt(std::move(asset)));
      }
    }
  }

  // Collects the folder's assets in listing order without indexing them. They are owned by the
  // library already, so the vector may be dropped after use.
  template <class T, class LoadOne>
  std::vector<T*> LoadAll(std::string_view folder, LoadOne load) {
    std::vector<T*> loaded;
    LoadEach<T>(folder, load, [&loaded](T* asset) { loaded.push_back(asset); });
    return loaded;
  }

  template <class T>
  std::vector<T*> LoadFolder(std::string_view folder) {
    return LoadAll<T>(folder, &DefinitionLoader::Load<T>);
  }

  // Tasks go through TaskSO's own load function instead of the DefinitionLoader template used for
  // the other typed folders.
  std::vector<TaskSO*> LoadTasks() { return LoadAll<TaskSO>(TASKS_FOLDER, &TaskSO::Load); }

  // The rejected asset stays in _assets, so it is still resolved and validated, but no index leads
  // to it. Nothing sets _complete back to true, so one clash marks the whole load.
  void Duplicate(const DataAsset& asset, std::string_view where) {
    _report.Add(ContentErrorKind::DuplicateName, asset.assetLabel(),
                fmt::format("the object name \"{}\" is taken already in {}; this one is ignored", asset.objectName(), where));
    _library._complete = false;
  }

  // Admits a card by name first and by kind second. A creature and a spell with the same name
  // therefore clash, and the one loaded first, the creature, wins.
  template <class AddToKind>
  void AddCard(CardSO& card, AddToKind addToKind) {
    // The three card folders share one set of names.
    if (!_library._allCardSOs.Add(card.objectName(), &card)) {
      Duplicate(card, "the cards");
      return;
    }
    // A card that is not playable is found by FindCard and through allCardSOs, but is in neither
    // its kind's index nor the playable one.
    if (card.isPlayable()) {
      // The result needs no check: names in the kind index are a subset of those in _allCardSOs,
      // where this name was just accepted as new.
      addToKind();
      _library._allPlayableCardSOs.Add(card.objectName(), &card);
    }
  }

  // Indexes assets in the order given. The first holder of a name keeps it, and later ones are
  // reported with the folder as the place of the clash.
  template <class T>
  void AddAll(const std::vector<T*>& assets, NameIndex<T>& index, std::string_view folder) {
    for (T* asset : assets) {
      if (!index.Add(asset->objectName(), asset)) {
        Duplicate(*asset, folder);
      }
    }
  }

  void LoadSettingsFolder() {
    // Settings files in one folder are of different classes, so they are loaded and indexed as
    // DataAsset; LoadSettings recovers the class when a reference asks for it.
    LoadEach<DataAsset>(SETTINGS_FOLDER, &SettingsKinds::Load, [this](DataAsset* asset) {
      if (!_library._settingsAssets.Add(asset->objectName(), asset)) {
        Duplicate(*asset, SETTINGS_FOLDER);
      }
    });
  }

  // The four Load functions from here on differ in the index they search. Their name endings are
  // the kinds that the macro in LoadReferences pastes together, so renaming one breaks that
  // expansion.
  template <class T>
  const T* LoadItem(DefinitionReader& reader, std::string_view key) {
    return Ref<T>(reader, key, [this](const std::string& n) { return _library._itemSOs.Find(n); });
  }
  template <class T>
  const T* LoadCard(DefinitionReader& reader, std::string_view key) {
    return Ref<T>(reader, key, [this](const std::string& n) { return _library._allCardSOs.Find(n); });
  }
  template <class T>
  const T* LoadSkill(DefinitionReader& reader, std::string_view key) {
    return Ref<T>(reader, key, [this](const std::string& n) { return _library._activeSkillSOs.Find(n); });
  }

  template <class T>
  const T* LoadSettings(DefinitionReader& reader, std::string_view key) {
    const auto find = [this](const std::string& n) { return _library._settingsAssets.Find(n); };
    const DataAsset* asset = Ref<DataAsset>(reader, key, find);
    if (asset == nullptr) {
      return nullptr;
    }
    // The shared index knows only DataAsset, so the cast checks the class. A name that exists but
    // belongs to another class gives null and its own error, distinct from a dangling name.
    const T* typed = dynamic_cast<const T*>(asset);
    if (typed == nullptr) {
      reader.Error(ContentErrorKind::InvalidValue,
                   fmt::format("field \"{}\" names \"{}\", a settings asset of another kind", key, asset->objectName()));
    }
    return typed;
  }

  // Every reference of the file is required; an empty one is a missing field of the file.
  template <class T, class Find>
  const T* Ref(DefinitionReader& reader, std::string_view key, Find find) {
    std::string name;
    reader.ReadReference(key, name);
    if (name.empty()) {
      reader.Error(ContentErrorKind::MissingField, fmt::format("field \"{}\" names no asset", key));
      return nullptr;
    }
    // The empty name is dealt with above, so Resolve can only fail here on a name that nothing
    // has, which it reports as dangling.
    return DefinitionLookup::Resolve<T>(name, find, key, reader.asset(), reader.report());
  }

  // Fills the library's named references from one file. It has to follow the folders, as it
  // searches their indexes. When the file is missing or unreadable, the references keep their
  // initial state and the folders' content stays usable.
  void LoadReferences() {
    const std::string label(REFERENCES_FILE);
    const auto path = _resources.Resolve(REFERENCES_FILE);
    if (!path) {
      _report.Add(ContentErrorKind::MissingContent, label, "the library's references are missing");
      return;
    }
    auto json = ReadJson(*path, label, _report);
    if (!json) {
      return;
    }
    DefinitionReader reader(*json, label, _report);
    auto& r = _library._references;
// Expands once per entry of the list. An entry (ItemSO, gem, Item) would become r.gem =
// LoadItem<ItemSO>(reader, "_gem"), so the JSON key is the member's name with an underscore in
// front.
#define VESTREL_LOAD_REFERENCE(Type, name, kind) r.name = Load##kind<Type>(reader, "_" #name);
    VESTREL_LIBRARY_REFERENCES(VESTREL_LOAD_REFERENCE)
#undef VESTREL_LOAD_REFERENCE
    reader.Finish();
  }

  ContentLibrary& _library;
  const engine::Resources& _resources;
  ContentReport& _report;
};

// Constructor and destructor are defined here because the header only declares DataAsset, and
// destroying the unique_ptrs in _assets needs the complete type.
ContentLibrary::ContentLibrary() = default;
ContentLibrary::~ContentLibrary() = default;

std::unique_ptr<ContentLibrary> ContentLibrary::Load(const engine::Resources& resources, ContentReport& report) {
  auto library = std::make_unique<ContentLibrary>();
  // The Loader is a temporary that ends with this statement; what it produced lives in the library
  // and the report.
  Loader(*library, resources, report).Run();
  return library;
}

// The lookups search the indexes that loading filled. This one covers every admitted card,
// playable or not.
const CardSO* ContentLibrary::FindCard(const std::string& objectName) const { return _allCardSOs.Find(objectName); }
const ActiveSkillSO* ContentLibrary::FindActiveSkill(const std::string& objectName) const {
  return _activeSkillSOs.Find(objectName);
}
const PassiveSkillSO* ContentLibrary::FindPassiveSkill(const std::string& objectName) const {
  return _passiveSkillSOs.Find(objectName);
}
const HeroSO* ContentLibrary::FindHero(const std::string& objectName) const { return _heroSOs.Find(objectName); }
const ItemSO* ContentLibrary::FindItem(const std::string& objectName) const { return _itemSOs.Find(objectName); }
const TaskSO* ContentLibrary::FindTask(const std::string& objectName) const { return _taskSOs.Find(objectName); }
const EnemyConfigSO* ContentLibrary::FindEnemyConfig(const std::string& objectName) const {
  return _enemyConfigSOs.Find(objectName);
}
const CardBacksideSO* ContentLibrary::FindCardBackside(const std::string& objectName) const {
  return _cardBacksideSOs.Find(objectName);
}

}  // namespace vestrel
