#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json_fwd.hpp>

#include "game/content/ContentReport.h"
#include "game/content/DefinitionReader.h"

namespace vestrel {

// Makes the entries of polymorphic content lists (combat effects, target definitions) from their
// "kind" tag. The shipped kinds come from one KindList; a later registration of a tag replaces
// the earlier one (content files never change), and Reset() returns to the shipped kinds.
//
// Base must offer: void Read(DefinitionReader&), and a constructor-set kind name.
template <class Base>
class KindRegistry {
public:
  using Factory = std::function<std::unique_ptr<Base>()>;
  // Puts the kinds the game ships into a registry.
  using Shipped = void (*)(KindRegistry&);
  static constexpr std::string_view KIND_KEY = "kind";

  KindRegistry() = default;
  explicit KindRegistry(Shipped shipped) : _shipped(shipped) { Reset(); }

  void Register(std::string kind, Factory factory) { _factories[std::move(kind)] = std::move(factory); }
  // A kind type under its own tag, Kind::KIND.
  template <class Kind>
  void Register() {
    Register(std::string(Kind::KIND), [] { return std::make_unique<Kind>(); });
  }
  bool Has(std::string_view kind) const { return _factories.find(kind) != _factories.end(); }

  std::unique_ptr<Base> Create(std::string_view kind) const {
    const auto it = _factories.find(kind);
    return it == _factories.end() ? nullptr : it->second();
  }

  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    kinds.reserve(_factories.size());
    for (const auto& [kind, factory] : _factories) {
      kinds.push_back(kind);
    }
    return kinds;
  }

  // Reads one {"kind": ..., fields...} object. An unknown or missing kind is reported and gives
  // none; so do unknown fields of a known kind (the entry itself is still made).
  std::unique_ptr<Base> Load(const nlohmann::json& json, const std::string& asset, ContentReport& report) const {
    const std::string* tag = DefinitionReader::ReadKindTag(json, KIND_KEY, asset, report);
    if (tag == nullptr) {
      return nullptr;
    }
    const std::string& kind = *tag;
    auto entry = Create(kind);
    if (entry == nullptr) {
      report.Add(ContentErrorKind::UnknownKind, asset, fmt::format("unknown kind \"{}\"", kind));
      return nullptr;
    }
    DefinitionReader reader(json, fmt::format("{} ({})", asset, kind), report);
    reader.MarkRead(KIND_KEY);
    entry->Read(reader);
    reader.Finish();
    return entry;
  }

  // The nested {"kind": ...} object under key, labelled "asset / key"; none when absent (a
  // required one is then reported) or of the wrong type (reported by the reader).
  std::unique_ptr<Base> ReadField(DefinitionReader& reader, std::string_view key, bool required) const {
    if (const auto* node = reader.ReadObject(key)) {
      return Load(*node, fmt::format("{} / {}", reader.asset(), key), reader.report());
    }
    if (required && !reader.Has(key)) {
      reader.Require(key);
    }
    return nullptr;
  }

  // True the first time a kind is named here since the last reset: for problems of a kind that
  // are logged once, not once per use.
  bool LogOnce(std::string_view kind) { return _logged.insert(std::string(kind)).second; }

  // Back to the shipped kinds only, with nothing logged yet, so that a test which registers its
  // own kinds leaves no trace for the next one.
  void Reset() {
    _factories.clear();
    _logged.clear();
    if (_shipped != nullptr) {
      _shipped(*this);
    }
  }

private:
  std::map<std::string, Factory, std::less<>> _factories;
  std::set<std::string, std::less<>> _logged;
  Shipped _shipped = nullptr;
};

}  // namespace vestrel
