#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/IPointerClickHandler.h"
#include "game/battle/view/CardDisplayMode.h"
#include "game/battle/view/CardMaterials.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class CardBattleData;
class CardData;
class CardSO;
class TextLocalizerUI;
class VestrelCard;
class VestrelCardSettingsSO;

// The drawn side of a card view: face or back, in a display mode, with its texts, icons, pips,
// stars, colours and materials, highlights, the darkening of an unselectable or locked card, the
// list badges and the routing of clicks. It sits beside the card's VestrelCard, which holds the
// record and the rules; the face only draws that record and redraws when the card says its stats
// changed. A headless battle builds no face.
class VestrelCardFace : public engine::Component, public engine::IPointerClickHandler {
public:
  using FaceCallback = std::function<void(VestrelCardFace&)>;

  static constexpr engine::Vector3 FACE_DOWN_ROTATION{0.0f, 180.0f, 0.0f};
  static constexpr float STARS_DISTANCE = 35.0f;
  // The passive skill's area while the creature is silenced.
  static constexpr float SILENCED_PASSIVE_ALPHA = 0.35f;

  // The scene parts of the view; the view never makes them. Any may be missing in a cut-down view.
  struct Parts {
    TextLocalizerUI* cardName = nullptr;
    TextLocalizerUI* creatureSkill1Name = nullptr;
    TextLocalizerUI* creatureSkill2Name = nullptr;
    TextLocalizerUI* passiveSkillDescription = nullptr;
    TextLocalizerUI* effectDescription = nullptr;
    engine::Text* healthAmount = nullptr;
    engine::Text* attackPowerAmount = nullptr;
    engine::Text* amountSelectedText = nullptr;
    engine::Image* typeBackground = nullptr;
    engine::Image* rarityBorder = nullptr;
    engine::Image* artwork = nullptr;
    engine::Image* creatureSkill1Icon = nullptr;
    engine::Image* creatureSkill2Icon = nullptr;
    engine::Image* passiveSkillIcon = nullptr;
    engine::Image* raycastImage = nullptr;
    engine::Image* backside = nullptr;
    engine::Image* meleeIcon = nullptr;
    engine::Image* rangedIcon = nullptr;
    engine::Image* healthIcon = nullptr;
    engine::Image* energyIcon = nullptr;
    std::vector<engine::Image*> manaIcons;
    std::vector<engine::Image*> starIcons;
    engine::Image* highlightedBackground = nullptr;
    engine::CanvasGroup* passiveSkillCanvasGroup = nullptr;
    engine::GameObject* frontSide = nullptr;
    engine::GameObject* creatureSkills = nullptr;
    engine::GameObject* healthUi = nullptr;
    engine::GameObject* attackPowerUi = nullptr;
    engine::GameObject* spellEffect = nullptr;
    engine::GameObject* amountSelectedObj = nullptr;
    engine::GameObject* upgradeButtonParent = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::GameObject* newlyUnlockedParent = nullptr;
    engine::GameObject* hideableContent = nullptr;
    engine::GameObject* blackOverlay = nullptr;
    engine::GameObject* rotationParent = nullptr;
  };

  VestrelCardFace();
  VestrelCardFace(const VestrelCardFace& other);
  ~VestrelCardFace() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<VestrelCardFace>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // card: the card this face draws (usually on the same object).
  void Setup(VestrelCard* card, const Parts& parts, CardDisplayMode displayMode = CardDisplayMode::Normal);
  VestrelCard* card() const { return _card.get(); }
  CardBattleData* cardBattleData() const;
  const CardSO* cardSO() const;

  // Showing a card.
  void SetNewCardData(const CardData& cardData);
  void SetNewCardData(const CardData& cardData, bool faceDown, FaceCallback onCardClicked);
  void SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData);
  void SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData, bool faceDown, FaceCallback onCardClicked);
  void SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData, FaceCallback onCardClicked,
                         CardDisplayMode displayMode);
  // The shown card again from the player's current progress (level and effect).
  void Refresh();
  void RemoveCardData();
  void SetDisplayMode(CardDisplayMode displayMode);
  CardDisplayMode displayMode() const { return _displayMode; }
  void UpdateUI(bool faceDown, bool setRotation);
  void FlipSide();
  void SetBacksideSprite(const std::string& picture);

  // Drawing and marking.
  void SetHighlighted(bool state, bool useGreenColor);
  void SetEffectMaterial();
  void SetEffectMaterial(const std::string& material);
  void SetGrayscaleMaterials();
  void SetHighlightMaterials(const std::string& material);
  void SetSelectable(bool selectable);
  void DisableForTutorial(bool disable, const std::string& highlightMaterial);
  bool disabledForTutorial() const { return _disabledForTutorial; }
  void SetStats();
  void SetStarIcons(int level);
  void AddAmountSelected();
  void ResetAmountSelected();
  int amountSelected() const { return _amountSelected; }
  void ResetNewlyUnlocked();
  void SetUpgradeClickedAction(FaceCallback onUpgradeClicked) { _OnUpgradeClicked = std::move(onUpgradeClicked); }

  // Clicks.
  void CardClicked();
  void UpgradeClicked();
  void OnPointerClick(engine::PointerEventData& eventData) override;

  bool isFaceDown() const;
  engine::GameObject* rotationParent() const;
  engine::Image* backside() const { return _backside.get(); }
  engine::Image* raycastImage() const { return _raycastImage.get(); }

  // The material last put on the artwork, and on the other face images (empty: none).
  const std::string& artworkMaterial() const { return _artworkMaterial; }
  const std::string& faceMaterial() const { return _faceMaterial; }
  const std::string& passiveIconMaterial() const { return _passiveIconMaterial; }
  // Another look for materials (the engine's own, once it has them).
  void SetMaterials(std::shared_ptr<const CardMaterials> materials);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

private:
  void Listen();
  void StopListening();
  void OnCardStatsChanged();
  void Show(std::shared_ptr<CardBattleData> record, bool faceDown, FaceCallback onCardClicked);
  void SetFixedParts(const CardSO& card, const VestrelCardSettingsSO* settings);
  void UpdateUpgradeableParts();
  void SetPicture(engine::Image* image, const std::string& picture, engine::Color missingColor,
                  engine::Color presentColor = engine::Color::White());
  std::vector<engine::Image*> FaceImages() const;
  void ApplyToFaceImages(const std::string& material, CardMaterialRole role);
  void ApplyMaterial(engine::Image* image, const std::string& material, CardMaterialRole role);
  void SetEffectTexts(const CardSO& card, bool coloured);
  static void SetActive(engine::GameObject* object, bool active);
  static void SetActive(engine::Image* image, bool active);

  engine::Ref<VestrelCard> _card;
  // A skill or passive line shown with its icon, or hidden with its words cleared.
  static void ShowLine(TextLocalizerUI* text, engine::Image* icon, bool shown);

  engine::Ref<TextLocalizerUI> _cardName, _creatureSkill1Name, _creatureSkill2Name, _passiveSkillDescription,
      _effectDescription;
  engine::Ref<engine::Text> _healthAmount, _attackPowerAmount, _amountSelectedText;
  engine::Ref<engine::Image> _typeBackground, _rarityBorder, _artwork, _creatureSkill1Icon, _creatureSkill2Icon,
      _passiveSkillIcon, _raycastImage, _backside, _meleeIcon, _rangedIcon, _healthIcon, _energyIcon,
      _highlightedBackground;
  std::vector<engine::Ref<engine::Image>> _manaIcons, _starIcons;
  engine::Ref<engine::CanvasGroup> _passiveSkillCanvasGroup;
  engine::Ref<engine::GameObject> _frontSide, _creatureSkills, _healthUi, _attackPowerUi, _spellEffect,
      _amountSelectedObj, _upgradeButtonParent, _newlyUnlockedParent, _hideableContent, _blackOverlay,
      _rotationParent;
  engine::Ref<engine::Button> _upgradeButton;

  CardDisplayMode _displayMode = CardDisplayMode::Normal;
  FaceCallback _OnCardClicked;
  FaceCallback _OnUpgradeClicked;
  int _amountSelected = 0;
  bool _disabledForTutorial = false;
  bool _raycastStartValue = true;
  bool _raycastStartValueSet = false;

  std::shared_ptr<const CardMaterials> _materials;
  std::string _artworkMaterial;
  std::string _faceMaterial;
  std::string _passiveIconMaterial;
  std::weak_ptr<CardBattleData> _drawnRecord;
  // Whether a picture path names a file, asked once per path.
  std::unordered_map<std::string, bool> _pictureExists;
  bool _showing = false;  // inside a show operation: the card's own change notice is not redrawn twice
  bool _settingsMissingLogged = false;
};

}  // namespace vestrel
