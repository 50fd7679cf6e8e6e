#pragma once

#include <string>

namespace vestrel {

class ContentReport;
class DefinitionLookup;
class DefinitionReader;

// Base of every definition loaded from the content files. A definition is read once, its
// references are resolved once everything is loaded, and it is read-only afterwards.
class DataAsset {
public:
  DataAsset() = default;
  virtual ~DataAsset() = default;
  DataAsset(const DataAsset&) = delete;
  DataAsset& operator=(const DataAsset&) = delete;

  // The asset's object name (its file stem); records name definitions by it.
  const std::string& objectName() const { return _objectName; }
  void SetObjectName(std::string objectName) { _objectName = std::move(objectName); }

  // Where the asset came from in reports ("Cards/Creatures/JaguarWarrior"); the object name when unset.
  const std::string& assetLabel() const { return _assetLabel.empty() ? _objectName : _assetLabel; }
  void SetAssetLabel(std::string assetLabel) { _assetLabel = std::move(assetLabel); }

  // Reads the fields from the asset's JSON object; every problem goes into the reader's report.
  virtual void Read(DefinitionReader& reader) = 0;
  // Turns the names of other assets into pointers; a name nothing has is reported.
  virtual void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report);
  // Checks values that would break the game at run time (divisors of 0, short level tables).
  virtual void Validate(ContentReport& report) const;

private:
  std::string _objectName;
  std::string _assetLabel;
};

}  // namespace vestrel
