/*
 * Draws the record of a VestrelCard on the images, texts and objects given to it by Setup. A
 * record arrives either through the face's own show methods, which hand it to the card and then
 * draw, or from the card itself, whose StatsChanged leads to a whole redraw, a redraw of the stats
 * or an empty view. UpdateUI settles mode and side and then fills the front: SetFixedParts from
 * the definition, SetStats from the record. _showing keeps the two ways from drawing twice, and
 * _drawnRecord remembers which record was drawn last. Parts may be absent and are tested before
 * use.
 */
#include "game/battle/view/VestrelCardFace.h"

#include <algorithm>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/battle/view/VestrelCard.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

namespace {

// Drawn where a picture file is missing, so the card still reads.
constexpr engine::Color MISSING_ICON_COLOR{0.55f, 0.58f, 0.62f, 1.0f};
constexpr engine::Color MISSING_BACKSIDE_COLOR{0.16f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color MISSING_ORANGE_STAR{0.98f, 0.62f, 0.1f, 1.0f};
constexpr engine::Color MISSING_PURPLE_STAR{0.62f, 0.3f, 0.9f, 1.0f};

// Null while the settings are not loaded, so callers test it and leave out what depends on it.
const VestrelCardSettingsSO* Settings() { return SOLibrary::vestrelCardSettings(); }

}  // namespace

// _materials is never null: it starts with a default look here, a copy shares its source's, and
// SetMaterials refuses null. ApplyMaterial relies on that.
VestrelCardFace::VestrelCardFace() : _materials(std::make_shared<CardMaterials>()) {}

// A copy draws the same card parts (remapped into its own tree) but listens to nothing yet.
VestrelCardFace::VestrelCardFace(const VestrelCardFace& other)
    : Component(other),
      _card(other._card),
      _cardName(other._cardName),
      _creatureSkill1Name(other._creatureSkill1Name),
      _creatureSkill2Name(other._creatureSkill2Name),
      _passiveSkillDescription(other._passiveSkillDescription),
      _effectDescription(other._effectDescription),
      _healthAmount(other._healthAmount),
      _attackPowerAmount(other._attackPowerAmount),
      _amountSelectedText(other._amountSelectedText),
      _typeBackground(other._typeBackground),
      _rarityBorder(other._rarityBorder),
      _artwork(other._artwork),
      _creatureSkill1Icon(other._creatureSkill1Icon),
      _creatureSkill2Icon(other._creatureSkill2Icon),
      _passiveSkillIcon(other._passiveSkillIcon),
      _raycastImage(other._raycastImage),
      _backside(other._backside),
      _meleeIcon(other._meleeIcon),
      _rangedIcon(other._rangedIcon),
      _healthIcon(other._healthIcon),
      _energyIcon(other._energyIcon),
      _highlightedBackground(other._highlightedBackground),
      _manaIcons(other._manaIcons),
      _starIcons(other._starIcons),
      _passiveSkillCanvasGroup(other._passiveSkillCanvasGroup),
      _frontSide(other._frontSide),
      _creatureSkills(other._creatureSkills),
      _healthUi(other._healthUi),
      _attackPowerUi(other._attackPowerUi),
      _spellEffect(other._spellEffect),
      _amountSelectedObj(other._amountSelectedObj),
      _upgradeButtonParent(other._upgradeButtonParent),
      _newlyUnlockedParent(other._newlyUnlockedParent),
      _hideableContent(other._hideableContent),
      _blackOverlay(other._blackOverlay),
      _rotationParent(other._rotationParent),
      _upgradeButton(other._upgradeButton),
      _displayMode(other._displayMode),
      _raycastStartValue(other._raycastStartValue),
      _raycastStartValueSet(other._raycastStartValueSet),
      _materials(other._materials),
      _pictureExists(other._pictureExists) {}

VestrelCardFace::~VestrelCardFace() = default;

// Turns the references taken over by the copy constructor from the source's parts to the matching
// parts of the copied tree. A new part has to be added to the copy constructor, to Setup and to
// these lists; left out here, the copy would go on drawing on its source's part.
void VestrelCardFace::RemapReferences(const engine::CloneMap& map) {
  Component::RemapReferences(map);
  for (auto* ref : {&_cardName, &_creatureSkill1Name, &_creatureSkill2Name, &_passiveSkillDescription,
                    &_effectDescription}) {
    map.Remap(*ref);
  }
  for (auto* ref : {&_healthAmount, &_attackPowerAmount, &_amountSelectedText}) map.Remap(*ref);
  for (auto* ref : {&_typeBackground, &_rarityBorder, &_artwork, &_creatureSkill1Icon, &_creatureSkill2Icon,
                    &_passiveSkillIcon, &_raycastImage, &_backside, &_meleeIcon, &_rangedIcon, &_healthIcon,
                    &_energyIcon, &_highlightedBackground}) {
    map.Remap(*ref);
  }
  for (auto& ref : _manaIcons) map.Remap(ref);
  for (auto& ref : _starIcons) map.Remap(ref);
  map.Remap(_passiveSkillCanvasGroup);
  for (auto* ref : {&_frontSide, &_creatureSkills, &_healthUi, &_attackPowerUi, &_spellEffect, &_amountSelectedObj,
                    &_upgradeButtonParent, &_newlyUnlockedParent, &_hideableContent, &_blackOverlay,
                    &_rotationParent}) {
    map.Remap(*ref);
  }
  map.Remap(_upgradeButton);
  map.Remap(_card);
  // Comes after the remapping, so the copy subscribes to its own card and button and not to its
  // source's.
  Listen();
}

void VestrelCardFace::Setup(VestrelCard* card, const Parts& parts, CardDisplayMode displayMode) {
  // Has to run while _card and _upgradeButton still name the old objects, since StopListening
  // reaches the subscriptions through them.
  StopListening();
  _card = card;
  _cardName = parts.cardName;
  _creatureSkill1Name = parts.creatureSkill1Name;
  _creatureSkill2Name = parts.creatureSkill2Name;
  _passiveSkillDescription = parts.passiveSkillDescription;
  _effectDescription = parts.effectDescription;
  _healthAmount = parts.healthAmount;
  _attackPowerAmount = parts.attackPowerAmount;
  _amountSelectedText = parts.amountSelectedText;
  _typeBackground = parts.typeBackground;
  _rarityBorder = parts.rarityBorder;
  _artwork = parts.artwork;
  _creatureSkill1Icon = parts.creatureSkill1Icon;
  _creatureSkill2Icon = parts.creatureSkill2Icon;
  _passiveSkillIcon = parts.passiveSkillIcon;
  _raycastImage = parts.raycastImage;
  _backside = parts.backside;
  _meleeIcon = parts.meleeIcon;
  _rangedIcon = parts.rangedIcon;
  _healthIcon = parts.healthIcon;
  _energyIcon = parts.energyIcon;
  _highlightedBackground = parts.highlightedBackground;
  _manaIcons.assign(parts.manaIcons.begin(), parts.manaIcons.end());
  _starIcons.assign(parts.starIcons.begin(), parts.starIcons.end());
  _passiveSkillCanvasGroup = parts.passiveSkillCanvasGroup;
  _frontSide = parts.frontSide;
  _creatureSkills = parts.creatureSkills;
  _healthUi = parts.healthUi;
  _attackPowerUi = parts.attackPowerUi;
  _spellEffect = parts.spellEffect;
  _amountSelectedObj = parts.amountSelectedObj;
  _upgradeButtonParent = parts.upgradeButtonParent;
  _upgradeButton = parts.upgradeButton;
  _newlyUnlockedParent = parts.newlyUnlockedParent;
  _hideableContent = parts.hideableContent;
  _blackOverlay = parts.blackOverlay;
  _rotationParent = parts.rotationParent;
  _displayMode = displayMode;
  _raycastStartValueSet = false;
  Listen();
}

// Setup, RemapReferences and Awake may each call this for the same face; the removal first keeps a
// change from being handled twice. The listeners read _card when they run and hold no card pointer
// of their own.
void VestrelCardFace::Listen() {
  StopListening();
  if (VestrelCard* card = _card.get()) {
    card->StatsChanged.Add(this, [this] { OnCardStatsChanged(); });
    card->HighlightChanged.Add(this, [this] {
      if (const VestrelCard* shown = _card.get()) SetHighlighted(shown->isHighlighted(), shown->highlightUsesGreen());
    });
    card->SelectableChanged.Add(this, [this] {
      if (const VestrelCard* shown = _card.get()) SetSelectable(shown->isSelectable());
    });
  }
  if (engine::Button* button = _upgradeButton.get()) button->onClick.Add(this, [this] { UpgradeClicked(); });
}

void VestrelCardFace::StopListening() {
  if (VestrelCard* card = _card.get()) {
    card->StatsChanged.Remove(this);
    card->HighlightChanged.Remove(this);
    card->SelectableChanged.Remove(this);
  }
  if (engine::Button* button = _upgradeButton.get()) button->onClick.Remove(this);
}

void VestrelCardFace::Awake() { Listen(); }

void VestrelCardFace::OnDestroy() { StopListening(); }

void VestrelCardFace::OnEnable() {
  // A stats redraw leaves the upgrade button and the newly-unlocked mark alone, so both are read
  // afresh whenever the face is enabled.
  if (_displayMode == CardDisplayMode::Upgradeable) UpdateUpgradeableParts();
}

CardBattleData* VestrelCardFace::cardBattleData() const { return _card ? _card->cardBattleData() : nullptr; }

const CardSO* VestrelCardFace::cardSO() const { return _card ? _card->cardSO() : nullptr; }

void VestrelCardFace::SetMaterials(std::shared_ptr<const CardMaterials> materials) {
  if (!materials) {
    spdlog::error("VestrelCardFace '{}': no material look given; the tint look stays", gameObject().name());
    return;
  }
  _materials = std::move(materials);
}

// The card reports every change of its record: a new record is drawn whole, a change of the
// same one redraws the stats, and losing it empties the view.
void VestrelCardFace::OnCardStatsChanged() {
  // Set by Show and RemoveCardData while they change the card: they draw or hide the face
  // themselves afterwards.
  if (_showing) return;
  const std::shared_ptr<CardBattleData> record = _card ? _card->sharedCardBattleData() : nullptr;
  if (!record) {
    _OnCardClicked = nullptr;
    _OnUpgradeClicked = nullptr;
    _drawnRecord.reset();
    gameObject().SetActive(false);
    return;
  }
  // Compares identity, not contents. _drawnRecord is weak, so the face keeps no record alive; an
  // expired one locks to null, differs from the record at hand and brings a whole redraw.
  if (record != _drawnRecord.lock()) {
    // A record handed to the card itself comes with the card's side.
    UpdateUI(_card->isFaceDown(), true);
  } else {
    SetStats();
  }
}

void VestrelCardFace::SetNewCardData(const CardData& cardData) { SetNewCardData(cardData, false, nullptr); }

void VestrelCardFace::SetNewCardData(const CardData& cardData, bool faceDown, FaceCallback onCardClicked) {
  // Clearing the view instead of just returning takes away a card shown before, which would
  // otherwise stand there as if it were the requested one.
  if (cardData.cardSO() == nullptr) {
    spdlog::error("VestrelCardFace '{}': no card definition named '{}'; the view stays empty", gameObject().name(),
                  cardData.objectName());
    RemoveCardData();
    return;
  }
  Show(std::make_shared<CardBattleData>(cardData), faceDown, std::move(onCardClicked));
}

void VestrelCardFace::SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData) {
  SetCardBattleData(std::move(cardBattleData), false, nullptr);
}

void VestrelCardFace::SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData, bool faceDown,
                                        FaceCallback onCardClicked) {
  if (!cardBattleData || cardBattleData->cardSO() == nullptr) {
    spdlog::error("VestrelCardFace '{}': a card record without a definition ('{}') is not shown; the view stays empty",
                  gameObject().name(), cardBattleData ? cardBattleData->objectName() : std::string("none"));
    RemoveCardData();
    return;
  }
  Show(std::move(cardBattleData), faceDown, std::move(onCardClicked));
}

void VestrelCardFace::SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData, FaceCallback onCardClicked,
                                        CardDisplayMode displayMode) {
  // Stored before the draw, which reads it in UpdateUI. It stays stored even if the record is
  // refused.
  _displayMode = displayMode;
  SetCardBattleData(std::move(cardBattleData), false, std::move(onCardClicked));
}

void VestrelCardFace::Show(std::shared_ptr<CardBattleData> record, bool faceDown, FaceCallback onCardClicked) {
  if (!_card) {
    spdlog::error("VestrelCardFace '{}': no card to show a record on", gameObject().name());
    return;
  }
  _showing = true;
  // The card keeps the side the face shows, so a motion that copies it starts from that side.
  _card->SetCardBattleData(std::move(record), faceDown, {});
  _showing = false;
  // The callback stays on the face and the card gets an empty one, as this one takes a
  // VestrelCardFace and CardClicked runs it. _OnUpgradeClicked is not touched, so it outlasts a
  // change of record until the view is emptied.
  _OnCardClicked = std::move(onCardClicked);
  UpdateUI(faceDown, true);
}

void VestrelCardFace::Refresh() {
  // Makes a new record from the definition, so battle changes in the shown record are not carried
  // over. The side and the click callback are.
  const CardSO* card = cardSO();
  if (card == nullptr) {
    spdlog::warn("VestrelCardFace '{}': nothing shown to refresh", gameObject().name());
    return;
  }
  // The progress' level (0 = not owned: the definition's highest) and selected effect.
  SetNewCardData(CardData(*card), isFaceDown(), _OnCardClicked);
}

void VestrelCardFace::RemoveCardData() {
  _OnCardClicked = nullptr;
  _OnUpgradeClicked = nullptr;
  // Without this, the same record handed to the card again would pass for already drawn and get
  // only its stats.
  _drawnRecord.reset();
  if (_card) {
    _showing = true;
    _card->RemoveCardData();
    _showing = false;
  }
  gameObject().SetActive(false);
}

void VestrelCardFace::SetDisplayMode(CardDisplayMode displayMode) {
  _displayMode = displayMode;
  // An empty view stays hidden until a card is shown on it, then in this mode.
  if (cardBattleData() == nullptr) return;
  UpdateUI(isFaceDown(), true);
}

// Draws the whole face for the current mode. faceDown is the caller's wish; BacksideOnly and a
// missing definition override it. The front's parts are filled only when the front shows, so a
// card drawn face down gets them from FlipSide's later call.
void VestrelCardFace::UpdateUI(bool faceDown, bool setRotation) {
  gameObject().SetActive(true);
  // A mode that switched hits off must not keep them off once the mode changes.
  if (engine::Image* raycast = _raycastImage.get()) {
    // Read once, before a mode below can switch hits off. Copies take over the value with its
    // flag, since their image may have been copied while switched off.
    if (!_raycastStartValueSet) {
      _raycastStartValue = raycast->raycastTarget();
      _raycastStartValueSet = true;
    }
    raycast->SetRaycastTarget(_raycastStartValue);
  }
  const CardSO* card = cardSO();
  const VestrelCardSettingsSO* settings = Settings();
  if (settings == nullptr && !_settingsMissingLogged) {
    spdlog::error("VestrelCardFace '{}': the card-visual settings are not loaded; cards draw without frames",
                  gameObject().name());
    _settingsMissingLogged = true;
  }
  if (card == nullptr) {
    // Only a broken record gets here (the show operations refuse one): the back is all there is to show.
    spdlog::error("VestrelCardFace '{}': no card definition to draw; the back is shown", gameObject().name());
    faceDown = true;
  }
  switch (_displayMode) {
    case CardDisplayMode::BacksideOnly:
      faceDown = true;
      break;
    case CardDisplayMode::TypeBackgroundOnly:
      if (engine::Image* raycast = _raycastImage.get()) raycast->SetRaycastTarget(false);
      // SetFixedParts is skipped in this mode, so the background gets its picture here.
      if (card != nullptr && settings != nullptr) {
        SetPicture(_typeBackground.get(), settings->GetBackground(card->cardType()), card->backgroundColor());
      }
      break;
    case CardDisplayMode::Upgradeable:
      UpdateUpgradeableParts();
      break;
    case CardDisplayMode::Normal:
      break;
  }
  SetActive(_backside.get(), faceDown);
  SetActive(_frontSide.get(), !faceDown);
  const bool contentShown = _displayMode != CardDisplayMode::TypeBackgroundOnly;
  SetActive(_hideableContent.get(), contentShown);
  // FlipSide passes false: it changes sides within the rotation the card has at that moment.
  if (setRotation) {
    if (engine::GameObject* rotation = _rotationParent.get()) {
      rotation->transform().SetLocalEulerAngles(faceDown ? FACE_DOWN_ROTATION : engine::Vector3::Zero());
    }
  }
  // Recorded for a face-down draw too. A later StatsChanged then writes stats to the hidden front,
  // and FlipSide fills in the rest when the card is turned up.
  _drawnRecord = _card ? _card->sharedCardBattleData() : nullptr;
  if (contentShown && !faceDown && card != nullptr) {
    SetFixedParts(*card, settings);
    SetStats();
    // A whole redraw starts without the highlight; a HighlightChanged from the card sets it again.
    SetHighlighted(false, true);
    SetEffectMaterial();
  }
}

// Fills what depends on the definition alone; what changes in battle is left to SetStats.
// Creatures show skills, attack and health, while counters and spells show the effect text in
// their place.
void VestrelCardFace::SetFixedParts(const CardSO& card, const VestrelCardSettingsSO* settings) {
  const CardType type = card.cardType();
  const bool creature = type == CardType::Creature;
  SetActive(_creatureSkills.get(), creature);
  SetActive(_attackPowerUi.get(), creature);
  SetActive(_healthUi.get(), creature);
  SetActive(_spellEffect.get(), type == CardType::Counter || type == CardType::Spell);

  if (_cardName) _cardName->SetLocalisedString(card.cardName());
  // A missing artwork leaves the frame without art rather than a blank block.
  SetPicture(_artwork.get(), card.artwork(), engine::Color::Clear());
  if (settings != nullptr) SetPicture(_typeBackground.get(), settings->GetBackground(type), card.backgroundColor());

  SetActive(_meleeIcon.get(), card.combatStyle() == CombatStyle::Melee);
  SetActive(_rangedIcon.get(), card.combatStyle() == CombatStyle::Ranged);

  // Every line is this card's or hidden: a view that showed another card keeps nothing of it.
  const ActiveSkillSO* skill1 = creature ? card.creatureSkill1() : nullptr;
  const ActiveSkillSO* skill2 = creature ? card.creatureSkill2() : nullptr;
  const PassiveSkillSO* passive = creature ? card.passiveSkill() : nullptr;
  // Toggles the lines only; their words come from SetStats, which UpdateUI calls next.
  ShowLine(_creatureSkill1Name.get(), _creatureSkill1Icon.get(), skill1 != nullptr);
  ShowLine(_creatureSkill2Name.get(), _creatureSkill2Icon.get(), skill2 != nullptr);
  ShowLine(_passiveSkillDescription.get(), _passiveSkillIcon.get(), passive != nullptr);
  if (engine::CanvasGroup* group = _passiveSkillCanvasGroup.get()) group->gameObject().SetActive(passive != nullptr);
  if (skill1 != nullptr) SetPicture(_creatureSkill1Icon.get(), skill1->icon(), MISSING_ICON_COLOR);
  if (skill2 != nullptr) SetPicture(_creatureSkill2Icon.get(), skill2->icon(), MISSING_ICON_COLOR);
  if (passive != nullptr) SetPicture(_passiveSkillIcon.get(), passive->icon(), MISSING_ICON_COLOR);

  if (_rarityBorder && settings != nullptr) _rarityBorder->SetColor(settings->GetRarityColor(card.rarity()));

  // Icon i shows while i is below the cost: a cost of 3 turns on icons 0, 1 and 2 and turns off
  // the rest. A cost above the number of icons shows them all.
  const int manaCost = card.manaCost();
  for (std::size_t i = 0; i < _manaIcons.size(); ++i) SetActive(_manaIcons[i].get(), static_cast<int>(i) < manaCost);
  SetActive(_energyIcon.get(), card.energyCost() > 0);
}

void VestrelCardFace::ShowLine(TextLocalizerUI* text, engine::Image* icon, bool shown) {
  if (text != nullptr) {
    text->gameObject().SetActive(shown);
    if (!shown) {
      // An empty key leaves the words of the last card in place: clear them.
      text->SetLocalisedString(LocalisedString(std::string()));
      if (engine::Text* field = text->textField()) field->SetText(std::string());
    }
  }
  if (icon != nullptr) icon->gameObject().SetActive(shown);
}

// Redraws what battle can change, after each change of the same record and as part of a whole
// redraw. It also puts back the unlocked text colours and, unless the creature has revived, takes
// the grey off the passive icon, so SetGrayscaleMaterials has to come after it.
void VestrelCardFace::SetStats() {
  const CardBattleData* record = cardBattleData();
  const CardSO* card = cardSO();
  if (record == nullptr || card == nullptr) return;
  const VestrelCardSettingsSO* settings = Settings();
  if (_healthAmount) _healthAmount->SetText(std::to_string(record->currentHealth()));
  if (_attackPowerAmount) _attackPowerAmount->SetText(std::to_string(record->currentAttackPower()));
  if (settings != nullptr) {
    // Both texts get a colour in either case, so the tint goes when the enrage or the overheal
    // ends.
    const engine::Color& unlocked = settings->statsTextColorUnlocked();
    if (_attackPowerAmount) _attackPowerAmount->SetColor(record->enraged() ? settings->enragedTextColor() : unlocked);
    if (_healthAmount) _healthAmount->SetColor(record->isOverhealed() ? settings->overhealTextColor() : unlocked);
  }
  if (_effectDescription) _effectDescription->SetLocalisedString(card->GetEffectDescription(record, true));
  if (_creatureSkill1Name) _creatureSkill1Name->SetLocalisedString(card->GetCreatureSkill1Name());
  if (_creatureSkill2Name) _creatureSkill2Name->SetLocalisedString(card->GetCreatureSkill2Name());
  if (_passiveSkillDescription) {
    _passiveSkillDescription->SetLocalisedString(card->GetPassiveSkillDescription(record->level(), true));
  }
  // The undead passive is spent once the creature has come back.
  if (record->hasRevived() && settings != nullptr) {
    ApplyMaterial(_passiveSkillIcon.get(), settings->grayscaleMaterial(), CardMaterialRole::Grayscale);
  } else {
    ApplyMaterial(_passiveSkillIcon.get(), {}, CardMaterialRole::None);
  }
  if (_passiveSkillCanvasGroup) _passiveSkillCanvasGroup->SetAlpha(record->isSilenced() ? SILENCED_PASSIVE_ALPHA : 1.0f);
  SetStarIcons(record->level());
}

// Shows one star for each level up to the number of icons and places the shown ones in a centred
// row. Higher levels recolour stars instead of adding any.
void VestrelCardFace::SetStarIcons(int level) {
  const int n = static_cast<int>(_starIcons.size());
  const int shown = std::clamp(level, 0, n);
  const VestrelCardSettingsSO* settings = Settings();
  for (int i = 0; i < n; ++i) {
    engine::Image* star = _starIcons[static_cast<std::size_t>(i)].get();
    if (star == nullptr) continue;
    SetActive(star, i < shown);
    // Centres the row on 0 in steps of STARS_DISTANCE. With 3 shown, star 0 gets 0.5 - 1.5 + 0 =
    // -1 step, star 1 gets 0 and star 2 gets 1; with 2 shown they stand at -0.5 and 0.5. Hidden
    // stars get a position too, past the right end.
    star->transform().SetLocalPosition(
        engine::Vector3{(0.5f - 0.5f * static_cast<float>(shown) + static_cast<float>(i)) * STARS_DISTANCE, 0.0f, 0.0f});
    // Levels beyond the number of stars turn them purple from the left.
    const bool purple = i < level - n;
    // With 5 icons, level 7 makes i < 2 purple, that is stars 0 and 1, and leaves three orange; up
    // to level 5 none is purple and from level 10 on all are.
    if (settings != nullptr) {
      SetPicture(star, purple ? settings->purpleStar() : settings->orangeStar(),
                 purple ? MISSING_PURPLE_STAR : MISSING_ORANGE_STAR);
    }
  }
}

void VestrelCardFace::SetHighlighted(bool state, bool useGreenColor) {
  engine::Image* highlight = _highlightedBackground.get();
  if (highlight == nullptr) return;
  if (const VestrelCardSettingsSO* settings = Settings()) {
    highlight->SetColor(settings->GetHighlightColor(useGreenColor));
    const std::string& material = settings->GetHighlightMaterial(useGreenColor);
    ApplyMaterial(highlight, material, material.empty() ? CardMaterialRole::None : CardMaterialRole::Highlight);
  }
  SetActive(highlight, state);
}

void VestrelCardFace::SetEffectMaterial() {
  const CardBattleData* record = cardBattleData();
  const CardSO* card = cardSO();
  const VestrelCardSettingsSO* settings = Settings();
  if (record == nullptr || card == nullptr || settings == nullptr) return;
  SetEffectMaterial(settings->GetEffectMaterial(record->effectMaterialIndex(), card->useBrightEffects()));
}

void VestrelCardFace::SetEffectMaterial(const std::string& material) {
  ApplyMaterial(_artwork.get(), material, material.empty() ? CardMaterialRole::None : CardMaterialRole::Effect);
}

// Gives the face its locked or unlocked look. A locked card gets grey images, the Common border
// colour, the locked text colour and uncoloured texts. A whole redraw puts the effect material on
// the artwork, so _artworkMaterial no longer matches the grey one and the next call here greys the
// face again.
void VestrelCardFace::SetGrayscaleMaterials() {
  const CardSO* card = cardSO();
  const VestrelCardSettingsSO* settings = Settings();
  if (card == nullptr || settings == nullptr) return;
  const bool unlocked = card->IsUnlocked();
  const std::string& grayscale = settings->grayscaleMaterial();
  // Already grey: nothing to do again.
  if (!unlocked && _artwork && _artworkMaterial == grayscale) return;
  if (unlocked) {
    ApplyToFaceImages({}, CardMaterialRole::None);
  } else {
    ApplyToFaceImages(grayscale, CardMaterialRole::Grayscale);
  }
  const engine::Color& textColor = unlocked ? settings->statsTextColorUnlocked() : settings->statsTextColorLocked();
  if (_rarityBorder) _rarityBorder->SetColor(settings->GetRarityColor(unlocked ? card->rarity() : Rarity::Common));
  if (_attackPowerAmount) _attackPowerAmount->SetColor(textColor);
  if (_healthAmount) _healthAmount->SetColor(textColor);
  // ApplyToFaceImages has just cleared the artwork along with the other images, so the card's
  // effect is put back afterwards.
  if (unlocked) SetEffectMaterial();
  SetEffectTexts(*card, unlocked);
}

void VestrelCardFace::SetEffectTexts(const CardSO& card, bool coloured) {
  const CardBattleData* record = cardBattleData();
  if (_effectDescription) _effectDescription->SetLocalisedString(card.GetEffectDescription(record, coloured));
  // The passive text needs the record's level and is left as it is without a record; the effect
  // text is asked for with a null one too.
  if (_passiveSkillDescription && record != nullptr) {
    _passiveSkillDescription->SetLocalisedString(card.GetPassiveSkillDescription(record->level(), coloured));
  }
}

void VestrelCardFace::SetHighlightMaterials(const std::string& material) {
  ApplyToFaceImages(material, material.empty() ? CardMaterialRole::None : CardMaterialRole::Highlight);
}

// The images that take a look for the whole face. The raycast image, the back and the highlight
// background are left out, so greying the face does not reach them. Icons that are switched off
// are included, so they carry the same material once they show.
std::vector<engine::Image*> VestrelCardFace::FaceImages() const {
  std::vector<engine::Image*> images;
  for (const auto* ref : {&_typeBackground, &_rarityBorder, &_artwork, &_creatureSkill1Icon, &_creatureSkill2Icon,
                          &_passiveSkillIcon, &_meleeIcon, &_rangedIcon, &_healthIcon}) {
    if (engine::Image* image = ref->get()) images.push_back(image);
  }
  for (const auto& star : _starIcons) {
    if (engine::Image* image = star.get()) images.push_back(image);
  }
  for (const auto& mana : _manaIcons) {
    if (engine::Image* image = mana.get()) images.push_back(image);
  }
  if (engine::Image* energy = _energyIcon.get()) images.push_back(energy);
  return images;
}

void VestrelCardFace::ApplyToFaceImages(const std::string& material, CardMaterialRole role) {
  _faceMaterial = material;
  for (engine::Image* image : FaceImages()) ApplyMaterial(image, material, role);
}

// The one way to _materials. It notes what the artwork and the passive icon carry;
// SetGrayscaleMaterials reads the artwork's note to see whether the face is grey already.
void VestrelCardFace::ApplyMaterial(engine::Image* image, const std::string& material, CardMaterialRole role) {
  if (image == nullptr) return;
  if (image == _artwork.get()) _artworkMaterial = material;
  if (image == _passiveSkillIcon.get()) _passiveIconMaterial = material;
  _materials->Apply(*image, material, role);
}

// Writes the same overlay and hit flag as DisableForTutorial, so the later call decides. UpdateUI
// sets the hit flag back to its start value, so both belong after a whole redraw.
void VestrelCardFace::SetSelectable(bool selectable) {
  SetActive(_blackOverlay.get(), !selectable);
  if (_raycastImage) _raycastImage->SetRaycastTarget(selectable);
}

void VestrelCardFace::DisableForTutorial(bool disable, const std::string& highlightMaterial) {
  _disabledForTutorial = disable;
  SetActive(_blackOverlay.get(), disable);
  if (_raycastImage) _raycastImage->SetRaycastTarget(!disable);
  SetHighlightMaterials(disable ? std::string() : highlightMaterial);
}

void VestrelCardFace::AddAmountSelected() {
  ++_amountSelected;
  if (_amountSelectedText) _amountSelectedText->SetText(std::to_string(_amountSelected));
  SetActive(_amountSelectedObj.get(), true);
}

// The old number stays in the hidden text; the next AddAmountSelected writes 1 before it shows the
// object again.
void VestrelCardFace::ResetAmountSelected() {
  _amountSelected = 0;
  SetActive(_amountSelectedObj.get(), false);
}

void VestrelCardFace::ResetNewlyUnlocked() {
  const CardBattleData* record = cardBattleData();
  if (record == nullptr) return;
  // A card without progress data has nothing to reset, but its mark is hidden all the same.
  if (CardProgressData* progress = SaveMaster::playerData().GetCardProgressData(record->objectName())) {
    progress->ResetNewlyUnlocked();
  }
  SetActive(_newlyUnlockedParent.get(), false);
}

void VestrelCardFace::UpdateUpgradeableParts() {
  const CardSO* card = cardSO();
  if (card == nullptr) return;
  SetActive(_upgradeButtonParent.get(), card->IsUpgradeable());
  SetActive(_newlyUnlockedParent.get(), card->IsNewlyUnlocked());
}

void VestrelCardFace::CardClicked() {
  VestrelCard* card = _card.get();
  // A candidate of a target choice answers only the choice.
  if (card != nullptr && card->OnCardSelected) {
    card->OnCardSelected.Invoke(*card);
    return;
  }
  if (_OnCardClicked) {
    // The listener may replace itself or empty the view.
    FaceCallback onClicked = _OnCardClicked;
    onClicked(*this);
  }
  // _card is tested anew because the callback may have done away with the card, which the pointer
  // read at the start would not show.
  if (card != nullptr && _card) card->ClickedForTutorialTask.Invoke();
}

void VestrelCardFace::UpgradeClicked() {
  if (!_OnUpgradeClicked) return;
  // Called through a copy: RemoveCardData clears _OnUpgradeClicked, and a listener that empties
  // the view would otherwise destroy the callable it runs in.
  FaceCallback onUpgrade = _OnUpgradeClicked;
  onUpgrade(*this);
}

void VestrelCardFace::OnPointerClick(engine::PointerEventData& /*eventData*/) { CardClicked(); }

// The side is read off the back image, which FlipSide and UpdateUI switch; without a back image
// the face counts as face up.
bool VestrelCardFace::isFaceDown() const {
  const engine::Image* back = _backside.get();
  return back != nullptr && back->gameObject().activeSelf();
}

engine::GameObject* VestrelCardFace::rotationParent() const { return _rotationParent.get(); }

void VestrelCardFace::FlipSide() {
  const bool wasFaceDown = isFaceDown();
  SetActive(_backside.get(), !wasFaceDown);
  SetActive(_frontSide.get(), wasFaceDown);
  // The front may be unfilled, as UpdateUI skips it on a face-down draw. In BacksideOnly mode this
  // call turns the back up again.
  if (wasFaceDown) UpdateUI(false, false);
}

void VestrelCardFace::SetBacksideSprite(const std::string& picture) {
  SetPicture(_backside.get(), picture, MISSING_BACKSIDE_COLOR);
}

// Shows the picture in presentColor, or the part in missingColor where the file is absent. The
// test for the file is made once for each path and remembered, and copies of the face inherit the
// answers.
void VestrelCardFace::SetPicture(engine::Image* image, const std::string& picture, engine::Color missingColor,
                                 engine::Color presentColor) {
  if (image == nullptr) return;
  if (picture.empty()) {
    // Clears texture and path both, so no picture of an earlier card remains under the colour.
    image->SetTexture(nullptr);
    image->SetTexturePath({});
    image->SetColor(missingColor);
    return;
  }
  // The UI loads the picture (and logs a missing one once); the face only needs to know whether
  // there is one, to draw the part in its own colour where there is not.
  auto known = _pictureExists.find(picture);
  if (known == _pictureExists.end()) {
    known = _pictureExists.emplace(picture, gameObject().engine().resources().Exists(picture)).first;
  }
  // The path is set only when it differs, but the colour every time, since the same path may be
  // drawn with another fallback or tint.
  if (image->texturePath() != picture) image->SetTexturePath(picture);
  image->SetColor(known->second ? presentColor : missingColor);
}

void VestrelCardFace::SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

void VestrelCardFace::SetActive(engine::Image* image, bool active) {
  if (image != nullptr) SetActive(&image->gameObject(), active);
}

}  // namespace vestrel
