/*
 * Checks that the JSON is an object, picks a class by its tag when the file is polymorphic, and
 * then fills the definition through a DefinitionReader. LoadTagged chains these steps, and
 * ReadInto does the filling for tagged and plain loads alike. A null result means that no
 * definition was created; one with bad fields is still returned, so callers must look at the
 * report too.
 */
#include "game/content/DefinitionLoader.h"

#include <string>

#include <nlohmann/json.hpp>

namespace vestrel {
namespace {

constexpr std::string_view KIND_KEY = KindRegistry<DataAsset>::KIND_KEY;

}  // namespace

bool DefinitionLoader::IsObject(const nlohmann::json& json, const std::string& assetLabel, ContentReport& report) {
  if (!json.is_object()) {
    report.Add(ContentErrorKind::UnreadableFile, assetLabel,
               fmt::format("expected a JSON object, found {}", json.type_name()));
    return false;
  }
  return true;
}

// The pointer refers to the string inside json, so it lasts only as long as json is neither
// destroyed nor changed.
const std::string* DefinitionLoader::KindOf(const nlohmann::json& json, const std::string& assetLabel,
                                            ContentReport& report) {
  if (!IsObject(json, assetLabel, report)) {
    return nullptr;
  }
  const auto it = json.find(KIND_KEY);
  if (it == json.end() || !it->is_string()) {
    report.Add(ContentErrorKind::UnknownKind, assetLabel,
               fmt::format("the file has no \"{}\" tag naming its class", KIND_KEY));
    return nullptr;
  }
  return &it->get_ref<const std::string&>();
}

void DefinitionLoader::ReadInto(DataAsset& asset, const std::string& objectName, const nlohmann::json& json,
                                const std::string& assetLabel, ContentReport& report,
                                std::initializer_list<std::string_view> ignoredKeys) {
  // The name and label are set first so that the definition's own Read can use them.
  asset.SetObjectName(objectName);
  asset.SetAssetLabel(assetLabel);
  DefinitionReader reader(json, assetLabel, report);
  for (const auto key : ignoredKeys) {
    reader.MarkRead(key);
  }
  asset.Read(reader);
  // Comes last because it reports each key that is not marked read by then.
  reader.Finish();
}

std::unique_ptr<DataAsset> DefinitionLoader::LoadTagged(const KindRegistry<DataAsset>& kinds, std::string_view what,
                                                        const std::string& objectName, const nlohmann::json& json,
                                                        const std::string& assetLabel, ContentReport& report) {
  const std::string* kind = KindOf(json, assetLabel, report);
  if (kind == nullptr) {
    return nullptr;
  }
  auto asset = kinds.Create(*kind);
  if (asset == nullptr) {
    report.Add(ContentErrorKind::UnknownKind, assetLabel, fmt::format("unknown {} \"{}\"", what, *kind));
    return nullptr;
  }
  ReadInto(*asset, objectName, json, assetLabel, report, {KIND_KEY});
  return asset;
}

}  // namespace vestrel
