#include "game/scenes/BattleBoardView.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/HeroSO.h"
#include "game/combat/BattleHud.h"
#include "game/combat/CardController.h"
#include "game/combat/CardPreview.h"
#include "game/combat/CardSelectionDisplay.h"
#include "game/combat/CardStack.h"
#include "game/combat/CardViewBuilder.h"
#include "game/combat/DeckDragReceiver.h"
#include "game/combat/DraggableCard.h"
#include "game/combat/Field.h"
#include "game/combat/FieldCard.h"
#include "game/combat/Hand.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/TargetSelector.h"
#include "game/combat/VestrelCard.h"
#include "game/combat/VestrelCardFace.h"

namespace vestrel {

namespace {

using engine::Vector2;
using engine::Vector3;

// Where things lie on the board, in canvas units from its centre (1080 x 1920 reference).
constexpr float CREATURE_SCALE = 0.78f;
constexpr float PILE_SCALE = 0.5f;
constexpr float HAND_CARD_SCALE = 0.62f;
constexpr float ENEMY_HAND_SCALE = 0.4f;
constexpr float CREATURE_SPACING = 300.0f;
constexpr float CREATURE_Y = 250.0f;
constexpr float PILE_Y = 560.0f;
constexpr float HAND_Y = -770.0f;
constexpr float ENEMY_HAND_Y = 860.0f;
constexpr Vector2 PORTRAIT_SIZE{210.0f, 230.0f};

// Hand places take drags; the pointer's moves go to the board view.
class HandFaceDrag : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
  void Setup(BattleBoardView* view, DraggableCard* slot) {
    _view = engine::Ref<BattleBoardView>(view);
    _slot = slot;
  }
  void OnBeginDrag(engine::PointerEventData& eventData) override {
    if (BattleBoardView* view = _view.get()) view->BeginHandDrag(_slot, eventData.position);
  }
  void OnDrag(engine::PointerEventData& eventData) override {
    if (BattleBoardView* view = _view.get()) view->HandDrag(eventData.position);
  }
  void OnEndDrag(engine::PointerEventData&) override {
    if (BattleBoardView* view = _view.get()) view->EndHandDrag();
  }

private:
  engine::Ref<BattleBoardView> _view;
  DraggableCard* _slot = nullptr;
};

// The player's deck: a swipe away from it draws.
class DeckFaceSwipe : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
  void Setup(BattleBoardView* view) { _view = engine::Ref<BattleBoardView>(view); }
  void OnBeginDrag(engine::PointerEventData& eventData) override {
    if (BattleBoardView* view = _view.get()) view->BeginDeckSwipe(eventData.pressPosition);
    OnDrag(eventData);
  }
  void OnDrag(engine::PointerEventData& eventData) override {
    if (BattleBoardView* view = _view.get()) view->DeckSwipe(eventData.position);
  }
  void OnEndDrag(engine::PointerEventData&) override {
    if (BattleBoardView* view = _view.get()) view->EndDeckSwipe();
  }

private:
  engine::Ref<BattleBoardView> _view;
};

// A portrait takes taps: a target choice's pick.
class PortraitTap : public engine::Component, public engine::IPointerClickHandler {
public:
  void Setup(BattleBoardView* view, HeroAvatar* avatar) {
    _view = engine::Ref<BattleBoardView>(view);
    _avatar = avatar;
  }
  void OnPointerClick(engine::PointerEventData&) override {
    if (BattleBoardView* view = _view.get()) view->TapPortrait(_avatar);
  }

private:
  engine::Ref<BattleBoardView> _view;
  HeroAvatar* _avatar = nullptr;
};

engine::GameObject* Place(engine::Scene& scene, const std::string& name, engine::GameObject* parent, Vector2 at,
                          Vector2 size) {
  engine::GameObject* object = scene.CreateUIObject(name, parent);
  engine::RectTransform* rect = object->rectTransform();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return object;
}

engine::Text* Label(engine::GameObject* object, float size, engine::Color color) {
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetBold(true);
  text->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  text->SetRaycastTarget(false);
  return text;
}

// Texts lay out again when set: only a change is set.
void SetIfChanged(engine::Text* text, const std::string& value) {
  if (text != nullptr && text->text() != value) text->SetText(value);
}

}  // namespace

BattleBoardView::Mirror& BattleBoardView::AddMirror(std::function<VestrelCard*()> source, Vector2 at, float scale,
                                                    bool followsFan, bool enemy, const std::string& name) {
  auto mirror = std::make_unique<Mirror>();
  mirror->source = std::move(source);
  if (!followsFan) {
    // The place itself, so an empty slot can be seen and aimed at.
    engine::GameObject* outline =
        Place(gameObject().scene(), name + " Place", &gameObject(), at, CardViewBuilder::CARD_SIZE * scale);
    auto* image = outline->AddComponent<engine::Image>();
    image->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.08f});
    image->SetRaycastTarget(false);
  }
  VestrelCardFace* face = CardViewBuilder::Build(gameObject().scene(), &gameObject(), name);
  face->gameObject().rectTransform()->SetAnchoredPosition(at);
  face->gameObject().transform().SetLocalScale({scale, scale, 1.0f});
  mirror->face = face;
  mirror->faceObject = engine::Ref<engine::GameObject>(&face->gameObject());
  mirror->followsFan = followsFan;
  mirror->enemy = enemy;
  mirror->anchor = at;
  _mirrors.push_back(std::move(mirror));
  return *_mirrors.back();
}

void BattleBoardView::BuildSide(CardController* side, bool enemy) {
  Field* field = side->allyField();
  const float sign = enemy ? 1.0f : -1.0f;
  const float creatureY = sign * CREATURE_Y + (enemy ? 0.0f : -20.0f);
  const float pileY = sign * PILE_Y + (enemy ? 0.0f : 20.0f);
  const auto& creatures = field->creatureFieldCards();
  const std::string prefix = enemy ? "Enemy " : "Player ";
  for (std::size_t i = 0; i < creatures.size(); ++i) {
    FieldCard* slot = creatures[i];
    const float x = (static_cast<float>(i) - 1.0f) * CREATURE_SPACING;
    Mirror& mirror = AddMirror([slot] { return slot->vestrelCard(); }, {x, creatureY}, CREATURE_SCALE, false, enemy,
                               fmt::format("{}Creature {}", prefix, i));
    if (!enemy) _dropPlaces.push_back({mirror.faceObject, slot->vestrelCard()});
  }
  FieldCard* counter = field->counterFieldCard();
  FieldCard* spell = field->spellFieldCard();
  Mirror& counterMirror = AddMirror([counter] { return counter->vestrelCard(); }, {-420.0f, pileY}, PILE_SCALE, false,
                                    enemy, prefix + "Counter");
  Mirror& spellMirror =
      AddMirror([spell] { return spell->vestrelCard(); }, {-270.0f, pileY}, PILE_SCALE, false, enemy, prefix + "Spell");
  if (!enemy) {
    _dropPlaces.push_back({counterMirror.faceObject, counter->vestrelCard()});
    _dropPlaces.push_back({spellMirror.faceObject, spell->vestrelCard()});
  }
  CardStack* deck = field->deck();
  CardStack* graveyard = field->graveyard();
  Mirror& deckMirror = AddMirror([deck] { return deck->topCard(); }, {270.0f, pileY}, PILE_SCALE, false, enemy,
                                prefix + "Deck");
  deckMirror.alwaysFaceDown = true;
  AddMirror([graveyard] { return graveyard->topCard(); }, {420.0f, pileY}, PILE_SCALE, false, enemy,
            prefix + "Graveyard");
  if (!enemy) deckMirror.faceObject.get()->AddComponent<DeckFaceSwipe>()->Setup(this);

  Hand* hand = side->hand();
  int place = 0;
  for (DraggableCard* slot : hand->draggableCards()) {
    Mirror& mirror = AddMirror([slot] { return slot->vestrelCard(); }, {0.0f, enemy ? ENEMY_HAND_Y : HAND_Y},
                               enemy ? ENEMY_HAND_SCALE : HAND_CARD_SCALE, true, enemy,
                               fmt::format("{}Hand Face {}", prefix, place++));
    if (!enemy) mirror.faceObject.get()->AddComponent<HandFaceDrag>()->Setup(this, slot);
  }
  if (_screens.hud != nullptr) {
    for (FieldCard* slot : creatures) {
      _screens.hud->WatchCard(*slot->vestrelCard(), &FaceOf(slot->vestrelCard())->gameObject());
    }
    _screens.hud->WatchSide(*side);
  }
}

void BattleBoardView::BuildPortrait(HeroAvatar* avatar, Vector2 at, const char* name) {
  engine::Scene& scene = gameObject().scene();
  engine::GameObject* object = Place(scene, name, &gameObject(), at, PORTRAIT_SIZE);
  auto* frame = object->AddComponent<engine::Image>();
  frame->SetColor(engine::Color{0.12f, 0.1f, 0.09f, 0.92f});
  frame->SetRaycastTarget(true);
  engine::GameObject* picture = Place(scene, "Picture", object, {0.0f, 20.0f}, {180.0f, 150.0f});
  auto* image = picture->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  if (avatar->hero() != nullptr) image->SetTexturePath(avatar->hero()->avatarSprite());
  Portrait portrait;
  portrait.avatar = avatar;
  portrait.object = engine::Ref<engine::GameObject>(object);
  portrait.life = Label(Place(scene, "Life", object, {0.0f, -82.0f}, {200.0f, 50.0f}), 40.0f,
                        engine::Color{0.95f, 0.35f, 0.35f, 1.0f});
  portrait.energy = Label(Place(scene, "Energy", object, {-125.0f, 40.0f}, {60.0f, 60.0f}), 40.0f,
                          engine::Color{0.98f, 0.8f, 0.1f, 1.0f});
  portrait.mana = Label(Place(scene, "Mana", object, {-125.0f, -30.0f}, {60.0f, 60.0f}), 40.0f,
                        engine::Color{0.3f, 0.65f, 1.0f, 1.0f});
  object->AddComponent<PortraitTap>()->Setup(this, avatar);
  if (_screens.hud != nullptr) _screens.hud->WatchAvatar(*avatar, object);
  _portraits.push_back(portrait);
}

void BattleBoardView::Build(const BattleSceneBuilder::Battle& battle, const Screens& screens) {
  _battle = battle;
  _screens = screens;
  BuildSide(battle.enemy, true);
  BuildSide(battle.player, false);
  BuildPortrait(battle.enemyAvatar, {0.0f, PILE_Y}, "Enemy Portrait");
  BuildPortrait(battle.playerAvatar, {0.0f, -PILE_Y + 20.0f}, "Player Portrait");
  if (!battle.enemyAvatar->isShown() && battle.enemyAvatar->hero() == nullptr) {
    if (engine::GameObject* o = _portraits.front().object.get()) o->SetActive(false);
  }

  _deckReceiver = gameObject().scene().CreateGameObject("Deck Receiver")->AddComponent<DeckDragReceiver>();
  _deckReceiver->Setup(battle.player->deck(), battle.player->hand(), battle.player);

  // Taps on a card open its preview; the graveyard opens its row; a summon asks for a pick.
  CardPreview* preview = screens.preview;
  CardController* player = battle.player;
  const auto showPreview = [preview, player](VestrelCard& card, PreviewMode mode) {
    if (preview != nullptr) CardPreview::ShowCardPreview(*preview, *player, card, mode);
  };
  battle.player->hand()->CardClicked = showPreview;
  battle.player->allyField()->SetCardClickedActions(showPreview);
  battle.enemy->allyField()->SetCardClickedActions(showPreview);
  if (preview != nullptr) {
    preview->CardPlayed = [player](VestrelCard& card) { player->PlayCard(card); };
    preview->SkillClicked = [player](VestrelCard& card, bool first) { player->SkillClicked(card, first); };
  }
  if (CardSelectionDisplay* row = screens.cardRow) {
    player->SummonChoiceRequested = [row, player](const std::vector<std::shared_ptr<CardBattleData>>& records) {
      row->Show(records, [player](const std::shared_ptr<CardBattleData>& chosen) { player->SummonSelectedCard(chosen); });
    };
  }
  LateUpdate();
}

VestrelCardFace* BattleBoardView::FaceOf(const VestrelCard* card) const {
  for (const auto& mirror : _mirrors) {
    if (mirror->source && mirror->source() == card) return mirror->face;
  }
  return nullptr;
}

engine::GameObject* BattleBoardView::PortraitOf(const HeroAvatar* avatar) const {
  for (const Portrait& portrait : _portraits) {
    if (portrait.avatar == avatar) return portrait.object.get();
  }
  return nullptr;
}

void BattleBoardView::Tap(VestrelCard* card) {
  if (card == nullptr) return;
  TargetSelector* selector = _battle.targetSelector;
  if (selector != nullptr && selector->isWaitingForPlayer()) {
    selector->SetCardSelected(card);
    return;
  }
  // The graveyard's top opens the whole pile.
  CardStack* graveyard = _battle.player->graveyard();
  CardStack* enemyGraveyard = _battle.enemy->graveyard();
  for (CardStack* pile : {graveyard, enemyGraveyard}) {
    if (pile->topCard() == card && _screens.cardRow != nullptr && pile->cardCount() > 0) {
      _screens.cardRow->Show(pile->cards(), nullptr);
      return;
    }
  }
  card->Click();
}

void BattleBoardView::TapPortrait(HeroAvatar* avatar) {
  TargetSelector* selector = _battle.targetSelector;
  if (selector != nullptr && selector->isWaitingForPlayer() && avatar != nullptr) selector->SetCardSelected(avatar);
}

void BattleBoardView::Listen(Mirror& mirror, VestrelCard* card) {
  if (mirror.listened.get() == card) return;
  if (VestrelCard* old = mirror.listened.get()) old->StatsChanged.Remove(&mirror);
  mirror.listened = engine::Ref<VestrelCard>(card);
  if (card != nullptr) {
    card->StatsChanged.Add(&mirror, [&mirror] {
      if (mirror.visible && mirror.face != nullptr && mirror.face->cardBattleData() != nullptr) mirror.face->SetStats();
    });
  }
}

void BattleBoardView::Sync(Mirror& mirror) {
  VestrelCard* card = mirror.source ? mirror.source() : nullptr;
  Listen(mirror, card);
  const std::shared_ptr<CardBattleData> record = card != nullptr ? card->sharedCardBattleData() : nullptr;
  const bool visible = record != nullptr && card->gameObject().activeInHierarchy();
  engine::GameObject* faceObject = mirror.faceObject.get();
  if (faceObject == nullptr) return;
  if (!visible) {
    if (mirror.visible) mirror.face->RemoveCardData();
    mirror.visible = false;
    mirror.shown.reset();
    return;
  }
  const bool faceDown = card->isFaceDown() || mirror.alwaysFaceDown || (mirror.enemy && mirror.followsFan);
  if (!mirror.visible || mirror.shown.lock() != record || faceDown != mirror.faceDown) {
    engine::Ref<BattleBoardView> self(this);
    engine::Ref<VestrelCard> source(card);
    mirror.face->SetCardBattleData(record, faceDown, [self, source](VestrelCardFace&) {
      if (BattleBoardView* view = self.get()) view->Tap(source.get());
    });
    mirror.shown = record;
    mirror.faceDown = faceDown;
    mirror.visible = true;
  }
  if (mirror.followsFan && faceObject != _draggedFace.get()) {
    const Vector3 local = card->gameObject().transform().localPosition();
    const float sign = mirror.enemy ? -1.0f : 1.0f;
    faceObject->rectTransform()->SetAnchoredPosition(
        {mirror.anchor.x + sign * local.x * HAND_SCALE, mirror.anchor.y + sign * local.y * HAND_SCALE});
    float angle = card->gameObject().transform().localEulerAngles().z;
    if (mirror.enemy) angle -= 180.0f;
    faceObject->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
  }
  // The candidates of a target choice are marked.
  TargetSelector* selector = _battle.targetSelector;
  const bool waiting = selector != nullptr && selector->isWaitingForPlayer();
  bool candidate = false;
  if (waiting) {
    for (IDamageable* target : selector->candidates()) candidate = candidate || target == card;
  }
  mirror.face->SetHighlighted(candidate, true);
  if (card->isSelectable() != mirror.selectable) {
    mirror.selectable = card->isSelectable();
    mirror.face->SetSelectable(mirror.selectable);
  }
}

void BattleBoardView::LateUpdate() {
  for (auto& mirror : _mirrors) Sync(*mirror);
  TargetSelector* selector = _battle.targetSelector;
  const bool waiting = selector != nullptr && selector->isWaitingForPlayer();
  for (Portrait& portrait : _portraits) {
    HeroAvatar* avatar = portrait.avatar;
    SetIfChanged(portrait.life, fmt::format("{} / {}", avatar->currentLifePoints(), avatar->maxLifePoints()));
    SetIfChanged(portrait.energy, fmt::format("{}", avatar->energy()));
    SetIfChanged(portrait.mana, fmt::format("{}", avatar->mana()));
    bool candidate = false;
    if (waiting) {
      for (IDamageable* target : selector->candidates()) candidate = candidate || target == avatar;
    }
    if (engine::GameObject* object = portrait.object.get()) {
      if (auto* frame = object->GetComponent<engine::Image>()) {
        frame->SetColor(candidate ? engine::Color{0.45f, 0.75f, 0.3f, 0.95f} : engine::Color{0.12f, 0.1f, 0.09f, 0.92f});
      }
    }
  }
}

void BattleBoardView::OnDestroy() {
  for (auto& mirror : _mirrors) {
    if (VestrelCard* card = mirror->listened.get()) card->StatsChanged.Remove(mirror.get());
  }
}

Vector2 BattleBoardView::BoardPoint(Vector2 screenPoint) const {
  const engine::UISystem* ui = engine::UISystem::For(*this);
  const engine::RectTransform* rect = gameObject().rectTransform();
  if (ui == nullptr || rect == nullptr) return {};
  return ui->ScreenPointToLocal(*rect, screenPoint).value_or(Vector2{});
}

Vector3 BattleBoardView::ScenePositionOf(Vector2 boardPoint) const {
  for (const DropPlace& place : _dropPlaces) {
    engine::GameObject* face = place.faceObject.get();
    if (face == nullptr) continue;
    const engine::RectTransform* rect = face->rectTransform();
    const Vector2 at = rect->anchoredPosition();
    const Vector2 half = rect->sizeDelta() * 0.5f * face->transform().localScale().x;
    if (std::abs(boardPoint.x - at.x) <= half.x && std::abs(boardPoint.y - at.y) <= half.y) {
      return place.card->gameObject().transform().position();
    }
  }
  // Off every slot: far from all of them, so the battle's drop test finds none.
  return {boardPoint.x / 10.0f, boardPoint.y / 10.0f - 100.0f, 0.0f};
}

void BattleBoardView::BeginHandDrag(DraggableCard* slot, Vector2 screenPoint) {
  if (slot == nullptr || slot->vestrelCard() == nullptr || slot->vestrelCard()->cardBattleData() == nullptr) return;
  _dragged = slot;
  VestrelCardFace* face = FaceOf(slot->vestrelCard());
  _draggedFace = engine::Ref<engine::GameObject>(face != nullptr ? &face->gameObject() : nullptr);
  if (engine::GameObject* dragged = _draggedFace.get()) dragged->SetAsLastSibling();
  _dragScene = ScenePositionOf(BoardPoint(screenPoint));
  slot->OnBeginDrag(_dragScene);
  HandDrag(screenPoint);
}

void BattleBoardView::HandDrag(Vector2 screenPoint) {
  if (_dragged == nullptr) return;
  const Vector2 point = BoardPoint(screenPoint);
  _dragScene = ScenePositionOf(point);
  _dragged->OnDrag(_dragScene);
  if (engine::GameObject* face = _draggedFace.get()) {
    face->rectTransform()->SetAnchoredPosition(point);
    face->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  }
}

void BattleBoardView::EndHandDrag() {
  DraggableCard* dragged = _dragged;
  _dragged = nullptr;
  _draggedFace = {};
  if (dragged == nullptr) return;
  // The battle card moves to the pointer in its own time: let it arrive, then drop.
  dragged->vestrelCard()->gameObject().transform().SetPosition(_dragScene);
  dragged->OnEndDrag();
}

void BattleBoardView::BeginDeckSwipe(Vector2 screenPoint) {
  if (_deckReceiver == nullptr || _battle.player->deck()->topCard() == nullptr) return;
  VestrelCard* top = _battle.player->deck()->topCard();
  _swipeStart = BoardPoint(screenPoint);
  _swipeScene = top->gameObject().transform().position();
  _deckReceiver->SetVestrelCard(_swipeScene);
  _deckReceiver->OnBeginDrag(_swipeScene);
  _swiping = true;
}

void BattleBoardView::DeckSwipe(Vector2 screenPoint) {
  if (!_swiping) return;
  const Vector2 moved = BoardPoint(screenPoint) - _swipeStart;
  const Vector3 to = _swipeScene + Vector3{moved.x / SWIPE_UNITS, moved.y / SWIPE_UNITS, 0.0f};
  _deckReceiver->OnDrag(to);
  // The drop test reads where the battle card is: put it there at once.
  if (VestrelCard* card = _deckReceiver->vestrelCard(); card != nullptr && _deckReceiver->isDragging()) {
    card->gameObject().transform().SetPosition(to);
    _deckReceiver->OnDrag(to);
  }
}

void BattleBoardView::EndDeckSwipe() {
  if (!_swiping) return;
  _swiping = false;
  _deckReceiver->OnEndDrag();
}

}  // namespace vestrel
