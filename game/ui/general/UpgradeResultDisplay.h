#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

// A row comparing a level's value with the next level's: current, arrow, next. Levels outside
// the table read as no value ("-") instead of reading past its end.
class UpgradeResultDisplay : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<UpgradeResultDisplay>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Text* currentLevelValueText, engine::Text* nextLevelValueText, engine::GameObject* arrow,
             engine::Color defaultColor, engine::Color valueChangeColor, bool addPercentage);
  void SetUI(int currentLevel, std::span<const int> values);
  void SetUI(int currentLevel, std::span<const float> values);

  // The value as shown: "-" for 0, else the number (and "%").
  std::string ValueText(const std::string& number, bool isZero) const;

private:
  void Apply(int currentLevel, std::size_t length, const std::string& current, bool currentZero, const std::string& next,
             bool nextZero, bool differ);

  engine::Ref<engine::Text> _currentLevelValueText;
  engine::Ref<engine::Text> _nextLevelValueText;
  engine::Ref<engine::GameObject> _arrow;
  engine::Color _defaultColor = engine::Color::White();
  engine::Color _valueChangeColor = engine::Color::White();
  bool _addPercentage = false;
  engine::Vector3 _currentLevelStartPos{};
  bool _startPosSet = false;
};

}  // namespace vestrel
