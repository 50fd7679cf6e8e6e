/*
 * Keeps save texts in one JSON file with a backup beside it, and reads and writes that JSON with
 * its own parser and serialiser. Operations that need the default file's contents start with
 * Refresh, which rereads it, classes it as missing, whole, damaged or unreadable, and leaves its
 * entries and raw bytes in the cache. Writes then pass through PrepareWrite and Write to the
 * configured writer, and the cache takes the new contents only after the write has worked.
 * Classing the file before writing is what lets Save refuse a damaged file and RestoreBackup put
 * it aside first.
 */
#include "platform/storage/LocalSaveStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <system_error>
#include <tuple>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/text/Utf8.h"

namespace vestrel::platform {

namespace {

namespace fs = std::filesystem;

// The suffix goes between stem and extension, so save.json gives save_backup.json in the same
// folder. The += joins without a separator, where / would start a new path level.
fs::path BackupNameFor(const fs::path& file) {
  fs::path name = file.stem();
  name += "_backup";
  name += file.extension();
  return file.parent_path() / name;
}

// symlink_status does not follow links, so a dangling link counts as existing: the name is taken
// even though nothing can be read through it.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

LocalSaveStore::LocalSaveStore() : LocalSaveStore(DataFolder::Default()) {}

// Each path is built from the one before it, so _folder, _file and _backup must stay declared in
// this order in the class; members are initialised in declaration order, not in the order written
// here.
LocalSaveStore::LocalSaveStore(fs::path folder, std::string fileName)
    : _folder(std::move(folder)),
      _file(_folder / fileName),
      _backup(BackupNameFor(_file)),
      _writer([](const fs::path& target, std::string_view bytes, std::string* error) {
        return AtomicFile::WriteWhole(target, bytes, error);
      }) {}

void LocalSaveStore::SetWriter(Writer writer) {
  // An empty function puts the atomic writer back, so _writer can be called without a check.
  _writer = writer ? std::move(writer) : Writer([](const fs::path& target, std::string_view bytes, std::string* error) {
    return AtomicFile::WriteWhole(target, bytes, error);
  });
}

bool LocalSaveStore::Write(const fs::path& target, std::string_view bytes) {
  std::string error;
  // Passing &error makes the default writer describe a failure instead of logging it, which leaves
  // the decision to log to this method.
  if (_writer(target, bytes, &error)) {
    if (_failedWrites > 0) {
      spdlog::info("Writing {} works again, after {} failed write(s)", target.string(), _failedWrites);
    }
    // Success ends the run of failures. Clearing the reason as well means that the same failure is
    // logged again if it returns later.
    _failedWrites = 0;
    _lastFailure.clear();
    return true;
  }
  if (error.empty()) error = fmt::format("Cannot write {}", target.string());
  ++_failedWrites;
  // The reason without the file's name: the file, its backup and a kept-aside copy failing alike
  // are one episode.
  const auto colon = error.rfind(": ");
  // The text after the last ": " is taken as the reason: "Cannot write /a/save.json: No space left
  // on device" gives "No space left on device", which equals the reason for the backup's path.
  // Without a colon the whole message is compared.
  std::string reason = colon == std::string::npos ? error : error.substr(colon + 2);
  if (reason != _lastFailure) {
    spdlog::error("{} (the same failure is not logged again until a write works)", error);
    _lastFailure = std::move(reason);
  }
  // A failing disk leaves temporary files behind no sooner than a crash does, but it fails again
  // and again: clear what piles up now rather than at the next start.
  AtomicFile::RemoveLeftovers(target, std::chrono::minutes(10));
  return false;
}

namespace {

// Whether any of eight bytes is a quote, a backslash or a control character: the bytes a JSON text
// cannot hold as they are. Lets the long save text be scanned a word at a time.
bool NeedsEscapeIn(const char* eight) {
  constexpr std::uint64_t ONES = 0x0101010101010101ull;
  constexpr std::uint64_t HIGHS = 0x8080808080808080ull;
  std::uint64_t word = 0;
  // memcpy reads the word from any address, where a cast pointer would need alignment.
  std::memcpy(&word, eight, sizeof word);
  // Subtracting 1 from a zero byte sets its top bit, and ~v discards bytes whose top bit was set
  // already. A borrow can wrongly flag a higher byte, but only after a lower byte has truly
  // matched, so the answer for the whole word is exact in either byte order.
  const auto hasZero = [](std::uint64_t v) { return ((v - ONES) & ~v & HIGHS) != 0; };
  // The same test with 0x20 in place of 1: byte 0x1F becomes 0xFF and is flagged, 0x20 becomes
  // 0x00 and is not. Bytes from 0x80 up, which belong to multi-byte UTF-8 characters, are dropped
  // by ~word.
  const bool control = ((word - ONES * 0x20) & ~word & HIGHS) != 0;
  // XOR with a repeated character turns each matching byte into zero, which reduces the search for
  // it to hasZero.
  return control || hasZero(word ^ (ONES * '"')) || hasZero(word ^ (ONES * '\\'));
}

// The store file is plain JSON (an object of texts), but it is read and written here rather than
// through a general JSON library: a save entry is one long text, and escaping and unescaping it
// character by character took several times the disk's own time.
class EntryReader {
public:
  // Holds only a view, so the text must outlive the reader. A reader serves for one Read: the
  // position is not reset and the reason is moved out.
  explicit EntryReader(std::string_view text) : _text(text) {}

  std::optional<std::map<std::string, std::string>> Read(std::string* why) {
    auto entries = ReadObject();
    if (!entries && why != nullptr) *why = std::move(_why);
    return entries;
  }

private:
  bool Fail(std::string why) {
    // The first reason wins. ReadString may report "bad escape" and ReadObject then adds "expected
    // a key"; the inner, more exact one is kept.
    if (_why.empty()) _why = std::move(why);
    return false;
  }
  bool FailAt(std::string_view what) { return Fail(fmt::format("{} at byte {}", what, _pos)); }

  void SkipSpace() {
    while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\n' || _text[_pos] == '\r' || _text[_pos] == '\t')) {
      ++_pos;
    }
  }
  // Consumes c only when it comes next after any blanks. On a mismatch only blanks are gone, so
  // callers can try one character after another, as with ',' and then '}'.
  bool Take(char c) {
    SkipSpace();
    if (_pos < _text.size() && _text[_pos] == c) {
      ++_pos;
      return true;
    }
    return false;
  }

  std::optional<std::map<std::string, std::string>> ReadObject() {
    // Checking the whole text once up front lets ReadString copy long runs of bytes without
    // looking at their encoding.
    if (!Utf8::IsValid(_text)) {
      Fail("not UTF-8 text");
      return std::nullopt;
    }
    if (!Take('{')) {
      FailAt("not a JSON object");
      return std::nullopt;
    }
    std::map<std::string, std::string> entries;
    // The empty object is settled here, so inside the loop a key is required each time. That is
    // why {"a":"b",} fails with "expected a key" after its last comma.
    if (!Take('}')) {
      for (;;) {
        std::string key;
        std::string value;
        if (!Take('"') || !ReadString(key)) {
          FailAt("expected a key");
          return std::nullopt;
        }
        if (!Take(':')) {
          FailAt("expected ':'");
          return std::nullopt;
        }
        // Take skips blanks before the quote, not after it, so blanks at the start of a text are
        // kept.
        if (!Take('"')) {
          Fail(fmt::format("entry \"{}\" is not a text", key));
          return std::nullopt;
        }
        if (!ReadString(value)) return std::nullopt;
        entries[std::move(key)] = std::move(value);  // as in JSON readers, the last of a key wins
        if (Take(',')) continue;
        if (Take('}')) break;
        FailAt("expected ',' or '}'");
        return std::nullopt;
      }
    }
    SkipSpace();
    if (_pos != _text.size()) {
      FailAt("text after the object");
      return std::nullopt;
    }
    return entries;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool ReadHex4(std::uint32_t& unit) {
    // This one length check covers all four digits, so the loop below can index without testing
    // the end again.
    if (_pos + 4 > _text.size()) return FailAt("cut-off escape");
    unit = 0;
    for (int k = 0; k < 4; ++k) {
      const int digit = HexDigit(_text[_pos++]);
      if (digit < 0) return FailAt("bad \\u escape");
      unit = unit * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }
  // Expects a code point up to 0x10FFFF that is not a surrogate, which ReadString sees to before
  // calling. For example 0xE9 takes the two-byte form: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // After the opening quote, up to and past the closing one.
  bool ReadString(std::string& out) {
    for (;;) {
      // Ordinary bytes are appended as one run. The word scan stops at a word containing a special
      // byte, or with fewer than eight bytes left, and the byte loop then walks to the exact spot.
      // Stopping early costs a few steps but never skips a quote.
      const std::size_t start = _pos;
      while (_pos + 8 <= _text.size() && !NeedsEscapeIn(_text.data() + _pos)) _pos += 8;
      while (_pos < _text.size()) {
        const auto c = static_cast<unsigned char>(_text[_pos]);
        if (c == '"' || c == '\\' || c < 0x20) break;
        ++_pos;
      }
      out.append(_text.data() + start, _pos - start);
      if (_pos >= _text.size()) return FailAt("cut-off text");
      // The run ended on a quote, a backslash or a control character, so whatever is neither of
      // the first two must be a raw control character, which JSON does not allow inside a text.
      const char c = _text[_pos++];
      if (c == '"') return true;
      if (c != '\\') return FailAt("control character in a text");
      if (_pos >= _text.size()) return FailAt("cut-off escape");
      switch (_text[_pos++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t unit = 0;
          if (!ReadHex4(unit)) return false;
          // Half a surrogate pair has no UTF-8 form. Refusing it here and below keeps the decoded
          // texts valid UTF-8, which SerialiseEntries demands when they are written back.
          if (unit >= 0xDC00 && unit <= 0xDFFF) return FailAt("lone low surrogate");
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            if (_pos + 2 > _text.size() || _text[_pos] != '\\' || _text[_pos + 1] != 'u') return FailAt("lone high surrogate");
            _pos += 2;
            if (!ReadHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return FailAt("lone high surrogate");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, unit);
          break;
        }
        default:
          return FailAt("bad escape");
      }
    }
  }

  std::string_view _text;
  std::size_t _pos = 0;
  std::string _why;
};

// The escape of each byte in a JSON text: 0 for none, else the letter after the backslash ('u' for
// the \u00XX form); and how many bytes the escape adds.
struct EscapeTables {
  std::array<char, 256> letter{};
  std::array<std::uint8_t, 256> extra{};
};
constexpr EscapeTables MakeEscapeTables() {
  EscapeTables tables;
  // All control characters get the long form first; the assignments below then replace it for
  // those with a short escape, so this loop has to run before them.
  for (int c = 0; c < 0x20; ++c) tables.letter[static_cast<std::size_t>(c)] = 'u';
  tables.letter['"'] = '"';
  tables.letter['\\'] = '\\';
  tables.letter['\b'] = 'b';
  tables.letter['\f'] = 'f';
  tables.letter['\n'] = 'n';
  tables.letter['\r'] = 'r';
  tables.letter['\t'] = 't';
  for (std::size_t c = 0; c < 256; ++c) {
    tables.extra[c] = tables.letter[c] == 0 ? 0 : tables.letter[c] == 'u' ? 5 : 1;
  }
  return tables;
}
constexpr EscapeTables ESCAPES = MakeEscapeTables();

// Sized first, then written in place, a word at a time between escapes: save texts are dense with
// quotes, and growing the string escape by escape cost more than the disk.
void AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::size_t extra = 0;
  // The cast matters: char may be signed, and a UTF-8 byte above 0x7F would otherwise become a
  // huge index.
  for (const char c : text) extra += ESCAPES.extra[static_cast<unsigned char>(c)];
  const std::size_t at = out.size();
  // The size must be exact, since the loop below writes through a raw pointer without bounds
  // checks; a change to the escapes has to change the table and the branches together. For the
  // four bytes a, quote, b, newline it is 4 + 2 extra + 2 enclosing quotes = 8.
  out.resize(at + text.size() + extra + 2);
  char* write = out.data() + at;
  *write++ = '"';
  const char* read = text.data();
  const char* const end = read + text.size();
  while (read < end) {
    // A word goes over whole only when nothing in it needs escaping. Otherwise one byte is handled
    // and the test is repeated from the next; the last few bytes also go singly.
    if (end - read >= 8 && !NeedsEscapeIn(read)) {
      std::memcpy(write, read, 8);
      write += 8;
      read += 8;
      continue;
    }
    const auto byte = static_cast<unsigned char>(*read++);
    const char letter = ESCAPES.letter[byte];
    if (letter == 0) {
      *write++ = static_cast<char>(byte);
    } else if (letter != 'u') {
      *write++ = '\\';
      *write++ = letter;
    } else {
      *write++ = '\\';
      *write++ = 'u';
      *write++ = '0';
      *write++ = '0';
      *write++ = HEX[byte >> 4];
      *write++ = HEX[byte & 0xF];
    }
  }
  *write = '"';
}

}  // namespace

std::optional<std::map<std::string, std::string>> LocalSaveStore::ParseEntries(std::string_view text,
                                                                               std::string* why) {
  return EntryReader(text).Read(why);
}

std::optional<std::string> LocalSaveStore::SerialiseEntries(const std::map<std::string, std::string>& entries) {
  // Only a guess for reserve, allowing one escape per eight bytes of text. A low guess costs a
  // reallocation, not correctness.
  std::size_t size = 4;
  for (const auto& [key, text] : entries) {
    // One bad entry refuses the whole file. Written out, it would make the file fail ParseEntries,
    // and every other entry would be lost to the reader with it. An invalid key is logged as "?"
    // so the log line stays readable.
    if (!Utf8::IsValid(key) || !Utf8::IsValid(text)) {
      spdlog::error("Cannot write save entry \"{}\": not UTF-8 text", Utf8::IsValid(key) ? key : "?");
      return std::nullopt;
    }
    size += key.size() + text.size() + text.size() / 8 + 16;
  }
  if (entries.empty()) return std::string("{}\n");
  std::string out;
  out.reserve(size);
  out += "{\n";
  bool first = true;
  for (const auto& [key, text] : entries) {
    if (!first) out += ",\n";
    first = false;
    out += "  ";
    AppendQuoted(out, key);
    out += ": ";
    AppendQuoted(out, text);
  }
  out += "\n}\n";
  return out;
}

fs::path LocalSaveStore::AsideName(const fs::path& file, std::string_view label,
                                   std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  // UTC keeps the stamps in order when the time zone or daylight saving changes.
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = fmt::format("{}.{}-{}", file.stem().string(), label, stamp);
  const std::string extension = file.extension().string();
  fs::path candidate = file.parent_path() / (base + extension);
  // Two copies within one second would share a name, so the second becomes
  // save.damaged-<stamp>-2.json, the next one -3, and so on.
  for (int n = 2; Exists(candidate) && n < 10000; ++n) {
    candidate = file.parent_path() / fmt::format("{}-{}{}", base, n, extension);
  }
  return candidate;
}

void LocalSaveStore::PruneAside(const fs::path& file, std::string_view label, std::size_t keep) {
  // For save.json and "damaged" the prefix is "save.damaged-". Copies of the backup start with
  // "save_backup.damaged-" and do not match, so each file and label has its own quota.
  const std::string prefix = fmt::format("{}.{}-", file.stem().string(), label);
  const std::string extension = file.extension().string();
  std::vector<std::pair<fs::file_time_type, fs::path>> copies;
  std::error_code ec;
  fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    // The length test comes first: it keeps the subtraction below from wrapping around and stops
    // prefix and extension from matching overlapping characters.
    if (name.size() <= prefix.size() + extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
      continue;
    }
    std::error_code timeError;
    const auto written = fs::last_write_time(it->path(), timeError);
    // A copy whose time cannot be read is neither counted nor removed.
    if (!timeError) copies.emplace_back(written, it->path());
  }
  if (copies.size() <= keep) return;
  // Newest first; within one time the numbered name ("-2", "-3") was made later.
  const auto order = [](const auto& copy) {
    const std::string name = copy.second.filename().string();
    // Length is compared before the name because "-10" sorts before "-2" as text, although it was
    // made later.
    return std::tuple(copy.first, name.size(), name);
  };
  std::sort(copies.begin(), copies.end(), [&order](const auto& a, const auto& b) { return order(a) > order(b); });
  for (std::size_t i = keep; i < copies.size(); ++i) {
    std::error_code removeError;
    if (fs::remove(copies[i].second, removeError)) {
      spdlog::info("Removed {}: only the {} newest kept copies stay", copies[i].second.string(), keep);
    }
  }
}

LocalSaveStore::FileState LocalSaveStore::Refresh() {
  std::optional<std::string> bytes = AtomicFile::ReadWhole(_file);
  if (!bytes) {
    _entries.clear();
    _fileText.clear();
    // The read failed either way; whether the name exists tells a fresh start, where Save may
    // create the file, from contents that must not be overwritten.
    _state = Exists(_file) ? FileState::Unreadable : FileState::Missing;
    return _state;
  }
  // The state is tested along with the bytes because _fileText is also empty after Missing,
  // Unreadable and Forget; an empty file would otherwise match and keep that old state. For a
  // damaged file the early return also means its error is logged once, not on every call.
  if ((_state == FileState::Whole || _state == FileState::Damaged) && *bytes == _fileText) return _state;
  std::string why;
  if (auto entries = ParseEntries(*bytes, &why)) {
    _entries = std::move(*entries);
    _state = FileState::Whole;
  } else {
    spdlog::error("Save file {} is damaged: {}", _file.string(), why);
    _entries.clear();
    _state = FileState::Damaged;
  }
  // The bytes are kept for a damaged file too: RestoreBackup writes its kept-aside copy from them.
  _fileText = std::move(*bytes);
  return _state;
}

void LocalSaveStore::Forget() {
  // Refresh reuses its cache only from Whole or Damaged, so Unknown forces the next operation to
  // parse the file afresh.
  _state = FileState::Unknown;
  _entries.clear();
  _fileText.clear();
}

bool LocalSaveStore::PrepareWrite() {
  if (!DataFolder::Ensure(_folder)) return false;
  if (!_leftoversChecked) {
    // The folder is scanned once per store object, before its first write, so a store that only
    // reads removes nothing.
    _leftoversChecked = true;
    AtomicFile::RemoveLeftovers(_file);
    AtomicFile::RemoveLeftovers(_backup);
  }
  return true;
}

bool LocalSaveStore::Save(const std::string& key, std::string_view text) {
  const FileState state = Refresh();
  if (state == FileState::Damaged || state == FileState::Unreadable) {
    spdlog::error("Not saving \"{}\": {} cannot be read back and is kept as it is", key, _file.string());
    return false;
  }
  if (!PrepareWrite()) return false;
  // The change is made on a copy, so a failed write leaves the cache describing what was last
  // read. For a missing file _entries is empty and the new file starts with this one entry.
  std::map<std::string, std::string> entries = _entries;
  entries[key] = std::string(text);
  std::optional<std::string> serialised = SerialiseEntries(entries);
  if (!serialised || !Write(_file, *serialised)) return false;
  _entries = std::move(entries);
  _fileText = std::move(*serialised);
  _state = FileState::Whole;
  return true;
}

std::optional<std::string> LocalSaveStore::Load(const std::string& key) {
  // Missing, damaged and unreadable all give none here; DefaultFileDamaged is what tells a lost
  // save from a first start.
  if (Refresh() != FileState::Whole) return std::nullopt;
  const auto found = _entries.find(key);
  if (found == _entries.end()) return std::nullopt;
  return found->second;
}

bool LocalSaveStore::DefaultFileExists() const { return Exists(_file); }

bool LocalSaveStore::BackupExists() const { return Exists(_backup); }

bool LocalSaveStore::DefaultFileDamaged() {
  const FileState state = Refresh();
  return state == FileState::Damaged || state == FileState::Unreadable;
}

bool LocalSaveStore::CopyToBackup() {
  switch (Refresh()) {
    case FileState::Whole:
      break;
    case FileState::Missing:
      spdlog::warn("No save file {} to back up", _file.string());
      return false;
    case FileState::Damaged:
    case FileState::Unreadable:
    case FileState::Unknown:
      spdlog::error("Not backing up {}: it cannot be read back", _file.string());
      return false;
  }
  // Writes the bytes that Refresh has just parsed rather than reading the file a second time, so
  // the backup holds exactly what was checked.
  return PrepareWrite() && Write(_backup, _fileText);
}

LocalSaveStore::RestoreResult LocalSaveStore::RestoreBackup() {
  if (!Exists(_backup)) return RestoreResult::NoBackup;
  // The backup is read and parsed before the default file is touched, so a bad backup changes
  // nothing on disk.
  std::optional<std::string> backup = AtomicFile::ReadWhole(_backup);
  if (!backup) return RestoreResult::BackupDamaged;  // unreadable (logged)
  std::string why;
  std::optional<std::map<std::string, std::string>> entries = ParseEntries(*backup, &why);
  if (!entries) {
    spdlog::error("Backup {} is damaged: {}; not restoring it", _backup.string(), why);
    return RestoreResult::BackupDamaged;
  }
  const FileState state = Refresh();
  if (!PrepareWrite()) return RestoreResult::NotWritten;
  if (state == FileState::Unreadable) {
    // Its bytes cannot be copied, but a rename keeps them whatever they are.
    const fs::path aside = AsideName(_file, "unreadable", std::chrono::system_clock::now());
    if (!AtomicFile::Rename(_file, aside)) {
      spdlog::error("Not restoring the backup over {}: it cannot be read, nor moved aside", _file.string());
      return RestoreResult::NotWritten;
    }
    spdlog::warn("Moved the unreadable {} to {} before restoring its backup", _file.string(), aside.string());
    // The file's own path is passed, not the aside name, since the prefix is derived from its
    // stem.
    PruneAside(_file, "unreadable", KEPT_ASIDE_COPIES);
  } else if (state != FileState::Missing && _fileText != *backup) {
    // The file may hold the only copy of something (a newer save, a hand edit): keep it.
    const std::string_view label = state == FileState::Damaged ? "damaged" : "replaced";
    const fs::path aside = AsideName(_file, label, std::chrono::system_clock::now());
    // A copy is written instead of renaming, so the default file stays in place until the final
    // write replaces it. If the copy fails, the restore stops with the file still there.
    if (!Write(aside, _fileText)) {
      spdlog::error("Not restoring the backup over {}: cannot keep the file aside", _file.string());
      return RestoreResult::NotWritten;
    }
    spdlog::warn("Kept {} as {} before restoring its backup", _file.string(), aside.string());
    PruneAside(_file, label, KEPT_ASIDE_COPIES);
  }
  if (!Write(_file, *backup)) {
    // The default file may already have been moved aside, so the cache can no longer be relied on
    // to match the disk.
    Forget();
    return RestoreResult::NotWritten;
  }
  _entries = std::move(*entries);
  _fileText = std::move(*backup);
  _state = FileState::Whole;
  return RestoreResult::Restored;
}

// Works on local data and leaves the cache alone, since that describes the default file; the
// backup is therefore parsed in full on each call.
std::optional<std::string> LocalSaveStore::LoadBackup(const std::string& key) const {
  std::optional<std::string> bytes = AtomicFile::ReadWhole(_backup);
  if (!bytes) return std::nullopt;
  std::string why;
  auto entries = ParseEntries(*bytes, &why);
  if (!entries) {
    spdlog::error("Backup {} is damaged: {}", _backup.string(), why);
    return std::nullopt;
  }
  const auto found = entries->find(key);
  if (found == entries->end()) return std::nullopt;
  return found->second;
}

std::vector<fs::path> LocalSaveStore::MoveAside(std::chrono::system_clock::time_point when) {
  std::vector<fs::path> moved;
  for (const fs::path& path : {_file, _backup}) {
    if (!Exists(path)) continue;
    const fs::path aside = AsideName(path, "damaged", when);
    // A rename needs no readable contents, so it serves for unreadable files as well. One that
    // fails leaves its file in place and out of the result, and the other file is still tried.
    if (AtomicFile::Rename(path, aside)) moved.push_back(aside);
  }
  PruneAside(_file, "damaged", KEPT_ASIDE_COPIES);
  PruneAside(_backup, "damaged", KEPT_ASIDE_COPIES);
  // The default file has probably gone from its old name, so the cached entries must not outlive
  // the move.
  Forget();
  return moved;
}

}  // namespace vestrel::platform
