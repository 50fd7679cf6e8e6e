#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vestrel {

// What can be wrong with the shipped definitions. Everything but MissingPicture is an error: the
// content does not load cleanly and the content check fails.
enum class ContentErrorKind {
  UnreadableFile,     // not JSON, or not a JSON object
  DuplicateName,      // an object name taken twice where names must be unique
  DanglingReference,  // a reference to an object name nothing has
  UnknownKind,        // a kind tag no registered kind answers to
  UnknownField,       // a key the loader never read (usually a typo in a field name)
  MissingField,       // a required field absent
  InvalidValue,       // a value of the wrong type or out of its range
  ZeroInterval,       // a divisor of 0 (interval sizes, restorative amounts, per-use amounts)
  TableTooShort,      // a per-level table with fewer entries than the levels that read it
  MissingContent,     // something the game needs that nothing provides
  MissingPicture,     // a picture or material path with no file behind it (a warning)
};

std::string_view ToString(ContentErrorKind kind);

struct ContentIssue {
  ContentErrorKind kind = ContentErrorKind::InvalidValue;
  std::string asset;    // folder and object name, "Cards/Creatures/JaguarWarrior"
  std::string message;

  bool isWarning() const { return kind == ContentErrorKind::MissingPicture; }
  // "asset: message [kind]"
  std::string ToString() const;
};

// A picture or material path a definition read, for the check that its file exists.
struct PicturePath {
  std::string asset;  // the file's label, "Cards/Creatures/JaguarWarrior"
  std::string field;
  std::string path;
};

// A text key a definition read, for the check that the localisation table has it.
struct TextKeyUse {
  std::string asset;
  std::string field;
  std::string key;
};

// Collects the problems found while loading and checking content, in the order found, and the
// picture paths read on the way.
class ContentReport {
public:
  // Longer messages are cut in the middle.
  static constexpr std::size_t MESSAGE_LIMIT = 400;

  void Add(ContentErrorKind kind, std::string asset, std::string message);
  void AddPicture(PicturePath picture) { _pictures.push_back(std::move(picture)); }
  const std::vector<PicturePath>& pictures() const { return _pictures; }
  void AddTextKey(TextKeyUse use) { _textKeys.push_back(std::move(use)); }
  const std::vector<TextKeyUse>& textKeys() const { return _textKeys; }

  const std::vector<ContentIssue>& issues() const { return _issues; }
  std::vector<ContentIssue> errors() const;
  std::vector<ContentIssue> warnings() const;
  bool HasErrors() const;
  std::size_t CountOf(ContentErrorKind kind) const;

private:
  std::vector<ContentIssue> _issues;
  std::vector<PicturePath> _pictures;
  std::vector<TextKeyUse> _textKeys;
};

}  // namespace vestrel
