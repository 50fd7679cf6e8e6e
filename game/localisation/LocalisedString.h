#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/utilities/ColorPalette.h"

namespace vestrel {

// A text key plus the values that fill its placeholders ("AMT%", "AMT", "DUR", "STRNAME") when
// the text is shown. Assets set only the key; the rest is filled by the code that shows the text.
class LocalisedString {
public:
  LocalisedString() = default;
  // A plain key converts implicitly, as texts are often given by key alone.
  LocalisedString(std::string key) : _key(std::move(key)) {}  // NOLINT(google-explicit-constructor)
  LocalisedString(const char* key) : _key(key == nullptr ? "" : key) {}  // NOLINT(google-explicit-constructor)
  LocalisedString(std::string key, float amount) : _key(std::move(key)), _amount(amount) {}
  LocalisedString(std::string key, float amount, std::string specialColor)
      : _key(std::move(key)), _amount(amount), _specialColor(std::move(specialColor)) {}
  LocalisedString(std::string key, std::string strName) : _key(std::move(key)), _strName(std::move(strName)) {}
  LocalisedString(std::string key, std::string strName, std::string specialColor)
      : _key(std::move(key)), _specialColor(std::move(specialColor)), _strName(std::move(strName)) {}
  LocalisedString(std::string key, std::string strName, float amount)
      : _key(std::move(key)), _amount(amount), _strName(std::move(strName)) {}
  LocalisedString(std::string key, std::string strName, float amount, bool useXsymbol)
      : _key(std::move(key)), _amount(amount), _strName(std::move(strName)), _useXsymbol(useXsymbol) {}
  LocalisedString(std::string key, std::string strName, float amount, std::string specialColor, bool useXsymbol)
      : _key(std::move(key)),
        _amount(amount),
        _specialColor(std::move(specialColor)),
        _strName(std::move(strName)),
        _useXsymbol(useXsymbol) {}
  LocalisedString(std::string key, float amount, int duration) : _key(std::move(key)), _amount(amount), _duration(duration) {}
  LocalisedString(std::string key, float amount, int duration, std::string specialColor)
      : _key(std::move(key)), _amount(amount), _specialColor(std::move(specialColor)), _duration(duration) {}
  virtual ~LocalisedString() = default;
  LocalisedString(const LocalisedString&) = default;
  LocalisedString& operator=(const LocalisedString&) = default;
  LocalisedString(LocalisedString&&) = default;
  LocalisedString& operator=(LocalisedString&&) = default;

  // The closing tag of every coloured value.
  static const std::string& specialColorEnd();

  const std::string& key() const { return _key; }
  float amount() const { return _amount; }
  const std::string& specialColor() const { return _specialColor; }
  int duration() const { return _duration; }
  const std::string& strName() const { return _strName; }
  bool useXsymbol() const { return _useXsymbol; }
  // Card texts show their amount in bold in the card font.
  virtual bool isCardText() const { return false; }

  void SetAmount(int amount) { _amount = static_cast<float>(amount); }
  void SetKey(std::string key) { _key = std::move(key); }

  // The text in the current language with the placeholders filled: empty for an empty key, none
  // when the current language has no text for the key.
  virtual std::optional<std::string> value() const;

  // The amount as shown: one decimal when its tenths (rounded half to even) are not whole, else a
  // whole number.
  static std::string FormatAmount(float amount);

protected:
  static void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view replacement);

private:
  std::string _key;
  float _amount = 0.0f;
  std::string _specialColor = ColorPalette::emerald();
  int _duration = 0;
  std::string _strName;
  bool _useXsymbol = false;
};

}  // namespace vestrel
