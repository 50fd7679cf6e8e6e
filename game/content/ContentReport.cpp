/*
 * Collects the issues found in content and answers questions about them. Add appends to _issues,
 * and the queries scan that list on each call. isWarning alone decides the side, so an issue
 * appears in either errors() or warnings(), not both.
 */
#include "game/content/ContentReport.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/content/JsonField.h"

namespace vestrel {

std::string_view ToString(ContentErrorKind kind) {
  switch (kind) {
    case ContentErrorKind::UnreadableFile: return "unreadable file";
    case ContentErrorKind::DuplicateName: return "duplicate name";
    case ContentErrorKind::DanglingReference: return "dangling reference";
    case ContentErrorKind::UnknownKind: return "unknown kind";
    case ContentErrorKind::UnknownField: return "unknown field";
    case ContentErrorKind::MissingField: return "missing field";
    case ContentErrorKind::InvalidValue: return "invalid value";
    case ContentErrorKind::ZeroInterval: return "zero interval";
    case ContentErrorKind::TableTooShort: return "table too short";
    case ContentErrorKind::MissingContent: return "missing content";
    case ContentErrorKind::MissingPicture: return "missing picture";
  }
  // Covers a value outside the listed kinds, so the function still returns text.
  return "unknown";
}

std::string ContentIssue::ToString() const {
  // The free function needs its namespace here, because the member of the same name hides it. An
  // issue of kind TableTooShort ends in "[table too short]".
  return fmt::format("{}: {} [{}]", asset, message, vestrel::ToString(kind));
}

void ContentReport::Add(ContentErrorKind kind, std::string asset, std::string message) {
  // A message quotes what it found; a file can hold a value of any length.
  if (message.size() > MESSAGE_LIMIT) message = JsonField::Shortened(message, MESSAGE_LIMIT);
  // The asset name gets the same limit as the message.
  if (asset.size() > MESSAGE_LIMIT) asset = JsonField::Shortened(asset, MESSAGE_LIMIT);
  _issues.push_back({kind, std::move(asset), std::move(message)});
}

// Returns copies in the order they were added; issues added later do not show up in the result.
std::vector<ContentIssue> ContentReport::errors() const {
  std::vector<ContentIssue> out;
  std::copy_if(_issues.begin(), _issues.end(), std::back_inserter(out),
               [](const ContentIssue& i) { return !i.isWarning(); });
  return out;
}

std::vector<ContentIssue> ContentReport::warnings() const {
  std::vector<ContentIssue> out;
  std::copy_if(_issues.begin(), _issues.end(), std::back_inserter(out),
               [](const ContentIssue& i) { return i.isWarning(); });
  return out;
}

// Stops at the first issue that is not a warning. An empty report, or one with warnings only,
// gives false.
bool ContentReport::HasErrors() const {
  return std::any_of(_issues.begin(), _issues.end(), [](const ContentIssue& i) { return !i.isWarning(); });
}

// Counts by kind alone, so warnings and errors both count.
std::size_t ContentReport::CountOf(ContentErrorKind kind) const {
  return static_cast<std::size_t>(
      std::count_if(_issues.begin(), _issues.end(), [kind](const ContentIssue& i) { return i.kind == kind; }));
}

}  // namespace vestrel
