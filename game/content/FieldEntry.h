#pragma once

#include <string_view>
#include <tuple>

#include "game/content/UnknownFields.h"

namespace vestrel {

// Bounds of a number field (or of each entry of a list of numbers). Content outside them is a
// content error; a saved value outside them is logged and clamped into them when it loads, so a
// damaged or hand-edited save never reaches the game with an index or amount it cannot use.
struct FieldRange {
  double min;
  double max;
};

// What a content field asks beyond its type. Required: the key must be there with a value (an
// empty object name does not count), reported as a missing field when the file is read. NamesAsset: a
// reference whose empty name is reported as missing content when references are resolved.
// KeepsPlace: a list of nested records that saved records index into; an entry that is not an
// object is reported and kept in its place as a default record instead of being left out.
enum class FieldRequirement : unsigned char { None, Required, NamesAsset, KeepsPlace };
inline constexpr FieldRequirement Required = FieldRequirement::Required;
inline constexpr FieldRequirement NamesAsset = FieldRequirement::NamesAsset;
inline constexpr FieldRequirement KeepsPlace = FieldRequirement::KeepsPlace;

// A lower bound only.
constexpr FieldRange AtLeast(double min) { return {min, 1.0e300}; }
constexpr FieldRange Between(double min, double max) { return {min, max}; }

// One entry of a type's field list: the JSON key (the member's own name, leading underscore and
// all), the member, its bounds, and for an enumeration the test of a valid number. The member's
// initialiser is the field's default, so a key missing from a text keeps it.
template <class Owner, class T>
struct FieldEntry {
  using OwnerType = Owner;
  using ValueType = T;

  std::string_view key;
  T Owner::*member;
  bool bounded = false;
  FieldRange range{0.0, 0.0};
  bool (*isValid)(int) = nullptr;
  FieldRequirement requirement = FieldRequirement::None;
};

template <class Owner, class T>
constexpr FieldEntry<Owner, T> MakeField(std::string_view key, T Owner::*member) {
  return {key, member};
}

template <class Owner, class T>
constexpr FieldEntry<Owner, T> MakeField(std::string_view key, T Owner::*member, FieldRange range) {
  return {key, member, true, range};
}

template <class Owner, class T>
constexpr FieldEntry<Owner, T> MakeField(std::string_view key, T Owner::*member, FieldRequirement requirement) {
  return {key, member, false, {0.0, 0.0}, nullptr, requirement};
}

// An enumeration stored as its number; numbers the enumeration does not have are refused.
template <class Owner, class T>
constexpr FieldEntry<Owner, T> MakeField(std::string_view key, T Owner::*member, bool (*isValid)(int)) {
  return {key, member, false, {0.0, 0.0}, isValid};
}

// The keys a newer version saved that this one does not know; kept through a load and a save.
// A record opts in by listing KeepUnknownFields(&Record::_unknownFields) in its field list.
template <class Owner, class T>
struct UnknownFieldsEntry {
  using OwnerType = Owner;
  using ValueType = T;
  T Owner::*member;
};

template <class Owner, class T>
constexpr UnknownFieldsEntry<Owner, T> KeepUnknownFields(T Owner::*member) {
  return {member};
}

}  // namespace vestrel

// A saved record's fields, one line each: VESTREL_FIELD(type, name, default[, bounds or enum test]).
// The list declares the private member `_name` with its default, the read accessor `name()` and
// the record's static Fields(), whose key for the member is "_name". Put it last in the class:
//
//   #define STATISTICS_DATA_FIELDS(FIELD)          (each line but the last ends in a backslash)
//     FIELD(int, battlesWon, 0, AtLeast(0))
//     FIELD(int, battlesLost, 0, AtLeast(0))
//   VESTREL_RECORD_FIELDS(StatisticsData, STATISTICS_DATA_FIELDS);
//
// A type or default with a comma in it goes in parentheses (the default) or behind an alias (the type).
// Keys a newer version saved that this one does not know are kept in `_unknownFields` and written
// back after the known ones.
#define VESTREL_FIELD_ACCESSOR_(type, name, init, ...) \
  const type& name() const { return _##name; }
#define VESTREL_FIELD_MEMBER_(type, name, init, ...) type _##name = init;
#define VESTREL_FIELD_ENTRY_(type, name, init, ...) \
  ::vestrel::MakeField<Self_, type>("_" #name, &Self_::_##name __VA_OPT__(, ) __VA_ARGS__),
#define VESTREL_RECORD_FIELDS(Record, LIST)                                 \
 public:                                                                    \
  LIST(VESTREL_FIELD_ACCESSOR_)                                             \
  static constexpr std::string_view RecordName() { return #Record; }        \
  static constexpr auto Fields() {                                          \
    using Self_ = Record;                                                   \
    return std::tuple{LIST(VESTREL_FIELD_ENTRY_)                            \
                          ::vestrel::KeepUnknownFields(&Self_::_unknownFields)}; \
  }                                                                         \
                                                                            \
 private:                                                                   \
  LIST(VESTREL_FIELD_MEMBER_)                                               \
  ::vestrel::UnknownFields _unknownFields;                                  \
  static_assert(true, "")
