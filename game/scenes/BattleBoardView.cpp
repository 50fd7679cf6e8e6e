/*
 * Draws a battle on the UI canvas by keeping drawn faces for its card places and copying the
 * battle's state onto them. Build creates faces, piles and portraits and subscribes to the battle;
 * from then on notices mark what changed, and LateUpdate redraws the marked parts once a frame.
 * Input runs the other way: small handler components pass touches to the view, which turns them
 * into battle actions or moves the battle's own cards in scene coordinates. While the battle's
 * animator moves a held face, a motion count on its mirror delays the redraw until the motion's
 * finished callback runs.
 */
#include "game/scenes/BattleBoardView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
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
#include "game/cards/Utilities.h"
#include "game/battle/rules/BattleEvent.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/BattleHud.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardHighlighter.h"
#include "game/battle/view/CardPreview.h"
#include "game/battle/view/CardSelectionDisplay.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/view/DeckDragReceiver.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"

namespace vestrel {

namespace {

using engine::Vector2;
using engine::Vector3;

// Where things lie on the board, in canvas units from its centre (1080 x 1920 reference).
constexpr float CREATURE_SCALE = 0.78f;
constexpr float PILE_SCALE = 0.5f;
constexpr float HAND_CARD_SCALE = 0.62f;
constexpr float ENEMY_HAND_SCALE = 0.4f;
// Creature slot i stands at (i - 1) times this, so slots 0, 1 and 2 lie at x = -300, 0 and 300.
constexpr float CREATURE_SPACING = 300.0f;
constexpr float CREATURE_Y = 250.0f;
constexpr float PILE_Y = 560.0f;
constexpr float HAND_Y = -770.0f;
constexpr float ENEMY_HAND_Y = 860.0f;
constexpr Vector2 PORTRAIT_SIZE{210.0f, 230.0f};
// The hand's grip: from the bottom of the board up to just below the piles.
constexpr float HAND_GRIP_TOP = -630.0f;
// Half of the 1920 reference height below the centre. With HAND_GRIP_TOP it gives the grip a
// height of 330 and a centre at y = -795.
constexpr float BOARD_BOTTOM = -960.0f;

// Hand places take drags; the pointer's moves go to the board view.
class HandFaceDrag : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
  // The slot given here is the one this face was built for. It serves as the fallback in
  // OnBeginDrag, because the card under the press may belong to a neighbouring slot when faces
  // overlap.
  void Setup(BattleBoardView* view, DraggableCard* slot) {
    _view = engine::Ref<BattleBoardView>(view);
    _slot = slot;
  }
  void OnBeginDrag(engine::PointerEventData& eventData) override {
    BattleBoardView* view = _view.get();
    if (view == nullptr) return;
    // The card whose face was pressed, as drawn now (a raised card lies over its neighbours).
    DraggableCard* slot = view->HandCardToPick(eventData.pressPosition);
    // The pick is made at the press position, but the drag starts from the current pointer
    // position, which has already moved on by the time a drag is recognised. When no hand card is
    // found at the press, the face's own slot is dragged.
    view->BeginHandDrag(slot != nullptr ? slot : _slot, eventData.position);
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

// Behind the hand: a press where a raised card stood at rest still reaches that card.
class HandGrip : public engine::Component,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
  void Setup(BattleBoardView* view) { _view = engine::Ref<BattleBoardView>(view); }
  // Reaches the same Tap as a click on the face itself. The press position decides, not the
  // release position, and a press that finds no hand card does nothing.
  void OnPointerClick(engine::PointerEventData& eventData) override {
    BattleBoardView* view = _view.get();
    DraggableCard* slot = view != nullptr ? view->HandCardToPick(eventData.pressPosition) : nullptr;
    if (slot != nullptr) view->Tap(slot->vestrelCard());
  }
  void OnBeginDrag(engine::PointerEventData& eventData) override {
    BattleBoardView* view = _view.get();
    if (view == nullptr) return;
    if (DraggableCard* slot = view->HandCardToPick(eventData.pressPosition)) view->BeginHandDrag(slot, eventData.position);
  }
  void OnDrag(engine::PointerEventData& eventData) override {
    if (BattleBoardView* view = _view.get()) view->HandDrag(eventData.position);
  }
  void OnEndDrag(engine::PointerEventData&) override {
    if (BattleBoardView* view = _view.get()) view->EndHandDrag();
  }

private:
  engine::Ref<BattleBoardView> _view;
};

// The player's deck: a swipe away from it draws.
class DeckFaceSwipe : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
  void Setup(BattleBoardView* view) { _view = engine::Ref<BattleBoardView>(view); }
  void OnBeginDrag(engine::PointerEventData& eventData) override {
    // The swipe is measured from where the finger went down, and the drag step that follows at
    // once counts the distance already covered before the drag was recognised. The order matters:
    // DeckSwipe ignores movement until BeginDeckSwipe has accepted the swipe, which it refuses for
    // an empty deck.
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
  // Forwards taps at all times. Whether a tap means anything is decided in TapPortrait, which
  // ignores it unless a target choice is waiting.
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
  object->rectTransform()->PlaceByCenter(at, size);
  return object;
}

engine::Text* Label(engine::GameObject* object, float size, engine::Color color) {
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetBold(true);
  text->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  // Labels lie over things that take input, such as the portrait's frame with its PortraitTap.
  // Leaving them out of raycasts lets a tap on a number reach the frame below.
  text->SetRaycastTarget(false);
  return text;
}

// Texts lay out again when set: only a change is set.
void SetIfChanged(engine::Text* text, const std::string& value) {
  if (text != nullptr && text->text() != value) text->SetText(value);
}

}  // namespace

// Builds one face in one of three layouts. A fan face hangs directly under the board and carries
// its own scale. A face without a parent gets a faint outline and a scaled holder, and sits at
// that holder's centre. A face with a parent sits at the offset `at` inside it, which is how pile
// cards are stacked. Source is asked again at each sync for the battle card now in the place; pile
// faces pass none and read their record from the stack.
BattleBoardView::Mirror& BattleBoardView::AddMirror(std::function<VestrelCard*()> source, Vector2 at, float scale,
                                                    bool followsFan, bool enemy, const std::string& name,
                                                    engine::GameObject* parent) {
  auto mirror = std::make_unique<Mirror>();
  mirror->source = std::move(source);
  engine::Scene& scene = gameObject().scene();
  VestrelCardFace* face = nullptr;
  if (followsFan) {
    face = CardViewBuilder::Build(scene, &gameObject(), name);
    face->gameObject().rectTransform()->SetAnchoredPosition(at);
    face->gameObject().transform().SetLocalScale({scale, scale, 1.0f});
  } else {
    engine::GameObject* holder = parent;
    if (holder == nullptr) {
      // The place itself, so an empty slot can be seen and aimed at.
      engine::GameObject* outline = Place(scene, name + " Place", &gameObject(), at, CardViewBuilder::CARD_SIZE * scale);
      auto* image = outline->AddComponent<engine::Image>();
      image->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.08f});
      image->SetRaycastTarget(false);
      holder = Place(scene, name + " Holder", &gameObject(), at, CardViewBuilder::CARD_SIZE);
      holder->transform().SetLocalScale({scale, scale, 1.0f});
    }
    // The holder stays put when a motion takes the face elsewhere, so FollowScale reads the
    // place's size from it and drop tests read the place's position from it.
    mirror->holder = engine::Ref<engine::GameObject>(holder);
    face = CardViewBuilder::Build(scene, holder, name);
    face->gameObject().rectTransform()->SetAnchoredPosition(parent != nullptr ? at : Vector2{});
  }
  mirror->face = face;
  mirror->faceObject = engine::Ref<engine::GameObject>(&face->gameObject());
  mirror->followsFan = followsFan;
  mirror->enemy = enemy;
  mirror->anchor = at;
  // Mirrors are owned through unique_ptr so their addresses survive growth of the vector.
  // Pile::faces, the listeners added in Listen and the callbacks made by Hold keep plain pointers
  // or references to them; storing mirrors by value would leave those dangling.
  _mirrors.push_back(std::move(mirror));
  return *_mirrors.back();
}

// Builds an outline, a scaled holder with PILE_FACES stacked faces, and a count badge. Only the
// top cards of the stack have a face, so the faces are fixed in number while the records they show
// change.
void BattleBoardView::BuildPile(CardStack* stack, Vector2 at, bool enemy, const std::string& name, bool deck) {
  engine::Scene& scene = gameObject().scene();
  engine::GameObject* outline = Place(scene, name + " Place", &gameObject(), at, CardViewBuilder::CARD_SIZE * PILE_SCALE);
  auto* image = outline->AddComponent<engine::Image>();
  image->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.08f});
  image->SetRaycastTarget(false);
  // The pile's parent turns when the graveyard goes back into the deck.
  engine::GameObject* holder = Place(scene, name, &gameObject(), at, CardViewBuilder::CARD_SIZE);
  holder->transform().SetLocalScale({PILE_SCALE, PILE_SCALE, 1.0f});
  Pile pile;
  pile.stack = stack;
  pile.holder = engine::Ref<engine::GameObject>(holder);
  // The first argument is true for the player's side, hence the negated enemy flag. The same place
  // is copied to each face below, so one MarkPlace call finds the faces and the count together.
  pile.place = BattlePlace::Of(!enemy, deck ? BattlePlace::Pile::Deck : BattlePlace::Pile::Graveyard);
  for (int j = 0; j < PILE_FACES; ++j) {
    // Face j shows the j-th of the top cards, bottom first, so the top card lies on top.
    const float jf = static_cast<float>(j);
    Mirror& mirror = AddMirror(nullptr, {jf * CardStack::X_OFFSET, jf * CardStack::Y_OFFSET}, 1.0f, false, enemy,
                               fmt::format("{} {}", name, j), holder);
    mirror.pile = stack;
    mirror.pileFace = j;
    mirror.place = pile.place;
    mirror.alwaysFaceDown = deck;
    // Just the player's own deck can be swiped. The component sits on each of its faces, so the
    // swipe works whichever of them is on top.
    if (deck && !enemy) mirror.faceObject.get()->AddComponent<DeckFaceSwipe>()->Setup(this);
    pile.faces.push_back(&mirror);
  }
  // The count on a badge at the pile's lower corner, over its cards.
  const Vector2 size = CardViewBuilder::CARD_SIZE * PILE_SCALE;
  engine::GameObject* badge =
      Place(scene, name + " Count", &gameObject(), {at.x + size.x * 0.5f - 30.0f, at.y - size.y * 0.5f + 24.0f}, {76.0f, 48.0f});
  auto* badgeImage = badge->AddComponent<engine::Image>();
  badgeImage->SetColor(engine::Color{0.08f, 0.07f, 0.06f, 0.85f});
  // The badge overlaps the pile's corner. Without raycasts it does not swallow taps and swipes
  // meant for the cards under it.
  badgeImage->SetRaycastTarget(false);
  pile.count = Label(Place(scene, "Text", badge, {}, {76.0f, 48.0f}), 34.0f, engine::Color{0.96f, 0.92f, 0.82f, 1.0f});
  pile.count->SetText(stack->counterText());
  // Piles are stored by value and may move when the next one is added. The listener below
  // therefore keeps the stack and looks its pile up through PileOf when it fires, and the pile has
  // to be in the list before that can succeed.
  _piles.push_back(std::move(pile));
  // A change of the list (a draw, a move onto it, a lift, the reshuffle) draws the pile again.
  stack->Changed.Add(this, [this, stack] { MarkPlace(PileOf(stack)->place); });
  // Kept as a Ref so StopListening can take the listener off the stacks that still exist.
  _heardPiles.emplace_back(stack);
}

// Lays out one side in order: creatures, counter and spell, piles, then the hand. The creation
// order is also the drawing order among siblings, so the hand faces, made last, lie over the rest
// of their side.
void BattleBoardView::BuildSide(CardController* side, bool enemy) {
  Field* field = side->allyField();
  const float sign = enemy ? 1.0f : -1.0f;
  // Gives y = 250 for the enemy and -270 for the player: the player's row sits 20 units further
  // from the centre than a plain mirror image would.
  const float creatureY = sign * CREATURE_Y + (enemy ? 0.0f : -20.0f);
  // Here the correction points inwards: 560 for the enemy, -540 for the player, the latter
  // matching the player portrait's height in Build.
  const float pileY = sign * PILE_Y + (enemy ? 0.0f : 20.0f);
  const auto& creatures = field->creatureFieldCards();
  const std::string prefix = enemy ? "Enemy " : "Player ";
  for (std::size_t i = 0; i < creatures.size(); ++i) {
    FieldCard* slot = creatures[i];
    const float x = (static_cast<float>(i) - 1.0f) * CREATURE_SPACING;
    // The slot is captured, not its card, so the mirror follows whatever card the slot holds when
    // asked.
    Mirror& mirror = AddMirror([slot] { return slot->vestrelCard(); }, {x, creatureY}, CREATURE_SCALE, false, enemy,
                               fmt::format("{}Creature {}", prefix, i));
    mirror.place = BattlePlace::Of(!enemy, BattlePlace::Pile::Creature, static_cast<int>(i));
    // Drop places exist for the player's field alone: three kinds of slot are entered, creature,
    // counter and spell. ScenePositionOf searches this list to turn a pointer position into the
    // scene position of the matching battle card.
    if (!enemy) _dropPlaces.push_back({mirror.holder, slot->vestrelCard()});
  }
  FieldCard* counter = field->counterFieldCard();
  FieldCard* spell = field->spellFieldCard();
  Mirror& counterMirror = AddMirror([counter] { return counter->vestrelCard(); }, {-420.0f, pileY}, PILE_SCALE, false,
                                    enemy, prefix + "Counter");
  Mirror& spellMirror =
      AddMirror([spell] { return spell->vestrelCard(); }, {-270.0f, pileY}, PILE_SCALE, false, enemy, prefix + "Spell");
  counterMirror.place = BattlePlace::Of(!enemy, BattlePlace::Pile::Counter);
  spellMirror.place = BattlePlace::Of(!enemy, BattlePlace::Pile::Spell);
  if (!enemy) {
    _dropPlaces.push_back({counterMirror.holder, counter->vestrelCard()});
    _dropPlaces.push_back({spellMirror.holder, spell->vestrelCard()});
  }
  BuildPile(field->deck(), {270.0f, pileY}, enemy, prefix + "Deck", true);
  BuildPile(field->graveyard(), {420.0f, pileY}, enemy, prefix + "Graveyard", false);

  Hand* hand = side->hand();
  // The grip is created before the hand faces and so lies behind them. It receives the presses in
  // the hand area that hit no face, for instance where a raised card used to rest. Its image is
  // fully transparent and is there to be hit by raycasts.
  if (!enemy) {
    engine::GameObject* grip = Place(gameObject().scene(), "Player Hand Grip", &gameObject(),
                                     {0.0f, (HAND_GRIP_TOP + BOARD_BOTTOM) * 0.5f}, {1080.0f, HAND_GRIP_TOP - BOARD_BOTTOM});
    auto* image = grip->AddComponent<engine::Image>();
    image->SetColor(engine::Color::Clear());
    image->SetRaycastTarget(true);
    grip->AddComponent<HandGrip>()->Setup(this);
  }
  int place = 0;
  for (DraggableCard* slot : hand->draggableCards()) {
    Mirror& mirror = AddMirror([slot] { return slot->vestrelCard(); }, {0.0f, enemy ? ENEMY_HAND_Y : HAND_Y},
                               enemy ? ENEMY_HAND_SCALE : HAND_CARD_SCALE, true, enemy,
                               fmt::format("{}Hand Face {}", prefix, place));
    mirror.place = BattlePlace::Of(!enemy, BattlePlace::Pile::Hand, place++);
    if (!enemy) mirror.faceObject.get()->AddComponent<HandFaceDrag>()->Setup(this, slot);
  }
  // Must come after the creature mirrors exist: FaceOf searches them and its result is
  // dereferenced without a test.
  if (_screens.hud != nullptr) {
    for (FieldCard* slot : creatures) {
      _screens.hud->WatchCard(*slot->vestrelCard(), &FaceOf(slot->vestrelCard())->gameObject());
    }
    _screens.hud->WatchSide(*side);
  }
}

// Builds the frame, the hero's picture and the value labels, and reads the starting values
// directly from the avatar. The frame is the part that takes raycasts, so PortraitTap is added to
// the same object.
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
  // Compares with the battle's player avatar, so _battle must be set before portraits are built.
  // OnBattleEvent matches this flag against the event's side.
  portrait.player = avatar == _battle.playerAvatar;
  // From here on the battle's events bring the values.
  portrait.lifePoints = avatar->currentLifePoints();
  portrait.maxLifePoints = avatar->maxLifePoints();
  portrait.energyPoints = avatar->energy();
  portrait.manaPoints = avatar->mana();
  portrait.object = engine::Ref<engine::GameObject>(object);
  portrait.life = Label(Place(scene, "Life", object, {0.0f, -82.0f}, {200.0f, 50.0f}), 40.0f,
                        engine::Color{0.95f, 0.35f, 0.35f, 1.0f});
  portrait.energy = Label(Place(scene, "Energy", object, {-125.0f, 40.0f}, {60.0f, 60.0f}), 40.0f,
                          engine::Color{0.98f, 0.8f, 0.1f, 1.0f});
  portrait.mana = Label(Place(scene, "Mana", object, {-125.0f, -30.0f}, {60.0f, 60.0f}), 40.0f,
                        engine::Color{0.3f, 0.65f, 1.0f, 1.0f});
  object->AddComponent<PortraitTap>()->Setup(this, avatar);
  if (_screens.hud != nullptr) _screens.hud->WatchAvatar(*avatar, object);
  // The portrait is copied into the list here, so its fields have to be complete by now. Build
  // relies on the order of insertion: enemy first, player last.
  _portraits.push_back(portrait);
}

// Stores the battle first because the build steps read it, creates the enemy's side before the
// player's, and adds the motion layer after all places so that it draws above them. Subscriptions
// follow once the mirrors they mark exist, and a first redraw ends the build.
void BattleBoardView::Build(const BattleSceneBuilder::Battle& battle, const Screens& screens) {
  _battle = battle;
  _screens = screens;
  BuildSide(battle.enemy, true);
  BuildSide(battle.player, false);
  BuildPortrait(battle.enemyAvatar, {0.0f, PILE_Y}, "Enemy Portrait");
  BuildPortrait(battle.playerAvatar, {0.0f, -PILE_Y + 20.0f}, "Player Portrait");
  // The player's hand lies over the player's portrait: a raised card is not hidden behind it.
  if (engine::GameObject* portrait = _portraits.back().object.get()) {
    // The portrait was created after the hand; taking the grip's sibling index moves it just below
    // the grip and thus below the hand faces. The two overlap in a narrow strip: the portrait
    // reaches down to -540 - 115 = -655, while the grip begins at -630.
    if (engine::GameObject* grip = gameObject().scene().Find("Player Hand Grip")) portrait->SetSiblingIndex(grip->siblingIndex());
  }
  // Hides the enemy portrait when both hold: the avatar is not shown and it has no hero. An avatar
  // with a hero keeps its portrait even if it is not shown.
  if (!battle.enemyAvatar->isShown() && battle.enemyAvatar->hero() == nullptr) {
    if (engine::GameObject* o = _portraits.front().object.get()) o->SetActive(false);
  }

  BuildDrawnAnimator();

  // What the board draws again, and when: the battle's events, the battle cards' own notices of a
  // new record, side or mark, the target choice and the player's marks.
  _eventsSide = engine::Ref<CardController>(battle.player);
  battle.player->events().Raised.Add(this, [this](const BattleEvent& event) { OnBattleEvent(event); });
  for (auto& mirror : _mirrors) {
    // Pile mirrors have no source and are skipped; their redraw comes from the stack's Changed
    // notice registered in BuildPile.
    if (mirror->source) Listen(*mirror, mirror->source());
  }
  if (TargetSelector* selector = battle.targetSelector) {
    _selector = engine::Ref<TargetSelector>(selector);
    // A choice can make candidates of creatures and heroes on both sides, and ending it must clear
    // their green marks, so everything is marked instead of single places.
    selector->ChoiceChanged.Add(this, [this] { MarkAll(); });
  }
  if (CardHighlighter* highlighter = battle.highlighter) {
    _highlighter = engine::Ref<CardHighlighter>(highlighter);
    // The mark on a card in a slot arrives through that card's HighlightChanged. The deck's mark
    // is read from the stack in SyncPile, which has no such card to listen to, so the player's
    // deck is marked here.
    highlighter->MarksChanged.Add(this, [this] { MarkPlace(BattlePlace::Of(true, BattlePlace::Pile::Deck)); });
  }

  _deckReceiver = gameObject().scene().CreateGameObject("Deck Receiver")->AddComponent<DeckDragReceiver>();
  _deckReceiver->Setup(battle.player->deck(), battle.player->hand(), battle.player);

  // Taps on a card open its preview; the graveyard opens its row; a summon asks for a pick.
  CardPreview* preview = screens.preview;
  CardController* player = battle.player;
  // One function serves the player's hand and both fields; the mode passed by the caller tells the
  // preview what to offer. Preview and player are captured as plain pointers, so both must outlive
  // the callbacks that hold them.
  const auto showPreview = [preview, player](VestrelCard& card, PreviewMode mode) {
    if (preview != nullptr) CardPreview::ShowCardPreview(*preview, *player, card, mode);
  };
  battle.player->hand()->CardClicked = showPreview;
  battle.player->allyField()->SetCardClickedActions(showPreview);
  battle.enemy->allyField()->SetCardClickedActions(showPreview);
  if (preview != nullptr) {
    // The preview reports the wish to play a card; the player's controller turns it into an
    // action, and the action goes through Apply. The view changes no battle state itself and
    // learns of the result through events.
    preview->CardPlayed = [player](VestrelCard& card) { player->actions().Apply(player->PlayAction(card)); };
    preview->SkillClicked = [player](VestrelCard& card, bool first) {
      // Actions name a creature by its slot, so the card is translated into its index on the
      // player's own field at the moment of the click.
      player->actions().Apply(BattleAction::UseSkill(true, player->allyField()->GetCreatureIndex(&card), first));
    };
  }
  if (CardSelectionDisplay* row = screens.cardRow) {
    // Shows the offered records and waits for a pick. The chosen record is turned into its
    // graveyard index when the pick is made, not when the row opens, so the index fits the
    // graveyard as it stands then.
    player->SummonChoiceRequested = [row, player](const std::vector<std::shared_ptr<CardBattleData>>& records) {
      row->Show(records, [player](const std::shared_ptr<CardBattleData>& chosen) {
        player->actions().Apply(BattleAction::ChooseGraveyard(true, player->graveyard()->GetCardBattleDataIndex(chosen.get())));
      });
    };
  }
  // Runs the redraw pass right away, so the board does not wait for the end of the frame to show
  // its first state.
  LateUpdate();
}

void BattleBoardView::BuildDrawnAnimator() {
  engine::Scene& scene = gameObject().scene();
  // Cards in motion draw above every place of the board.
  engine::GameObject* top = Place(scene, "Top Field", &gameObject(), {}, {10.0f, 10.0f});
  _topField = engine::Ref<engine::GameObject>(top);
  std::vector<VestrelCard*> proxies;
  // A fixed set of spare cards on the top layer, handed to the animator for drawing cards in
  // flight. They are not mirrors: they follow no battle place and Sync does not touch them.
  for (int i = 0; i < DRAWN_PROXIES; ++i) proxies.push_back(CardViewBuilder::Build(scene, top, "Travelling Card")->card());
  if (CardAnimator* battleAnimator = _battle.cardAnimator) {
    // The battle's one animator moves the faces too: it asks this board for the drawn parts of
    // each motion and moves them on this layer with its own times and curves.
    battleAnimator->SetDrawnLayer(top, proxies, LIFT_DISTANCE);
    battleAnimator->SetMotionObserver(this);
    _battleAnimator = engine::Ref<CardAnimator>(battleAnimator);
  }
}

// Finds the face by asking each source for its present card, so the answer is right even after a
// slot has changed cards. Null is refused first, since an empty slot's source could also return
// null and would match. Pile faces have no source and are not found this way.
BattleBoardView::Mirror* BattleBoardView::MirrorOf(const VestrelCard* card) const {
  if (card == nullptr) return nullptr;
  for (const auto& mirror : _mirrors) {
    if (mirror->source && mirror->source() == card) return mirror.get();
  }
  return nullptr;
}

// Compares faces rather than battle cards, so unlike MirrorOf it also finds the faces of piles.
BattleBoardView::Mirror* BattleBoardView::MirrorOfFace(const VestrelCardFace* face) const {
  for (const auto& mirror : _mirrors) {
    if (mirror->face == face) return mirror.get();
  }
  return nullptr;
}

const BattleBoardView::Pile* BattleBoardView::PileOf(const CardStack* stack) const {
  for (const Pile& pile : _piles) {
    if (pile.stack == stack) return &pile;
  }
  return nullptr;
}

std::shared_ptr<CardBattleData> BattleBoardView::PileRecord(const Mirror& mirror) const {
  if (mirror.pile == nullptr) return nullptr;
  const int count = mirror.pile->cardCount();
  // Maps a face to one of the topmost cards. Taking three faces as an example: with 10 cards,
  // faces 0 to 2 show cards 7, 8 and 9; with 2 cards they show 0 and 1, and face 2 gets index 2,
  // which is past the end and yields null.
  const int index = std::max(0, count - PILE_FACES) + mirror.pileFace;
  return index < count ? mirror.pile->cards()[static_cast<std::size_t>(index)] : nullptr;
}

VestrelCardFace* BattleBoardView::FaceOf(const VestrelCard* card) const {
  Mirror* mirror = MirrorOf(card);
  return mirror != nullptr ? mirror->face : nullptr;
}

// Picks the face a moving card starts from or lands on. A place with a card uses that card's
// mirror; otherwise the pile index is mapped onto the drawn faces.
VestrelCardFace* BattleBoardView::MotionFaceOf(const CardPlace& place) const {
  if (place.card != nullptr) return FaceOf(place.card);
  const Pile* pile = PileOf(place.pile);
  if (pile == nullptr || pile->faces.empty()) return nullptr;
  const int count = pile->stack->cardCount();
  const int faces = static_cast<int>(pile->faces.size());
  // A card among the drawn top ones has its face; one below them rises from the lowest; the next
  // place is the face the next card will show at.
  int index = place.pileIndex - std::max(0, count - faces);
  if (place.pileIndex >= count) index = count;
  // Taking three faces and 10 cards: index 8 becomes 8 - 7 = face 1, index 4 becomes -3 and is
  // raised to face 0, and the next free place 10 is lowered to face 2. With a single card, the
  // next place 1 gives face 1, where the new card will appear.
  index = std::clamp(index, 0, faces - 1);
  return pile->faces[static_cast<std::size_t>(index)]->face;
}

// Faces are ordered bottom first, so the last visible one is the top. For a pile that shows
// nothing the bottom face is returned, which still marks where the pile lies.
VestrelCardFace* BattleBoardView::PileTopFace(const CardStack* stack) const {
  const Pile* pile = PileOf(stack);
  if (pile == nullptr || pile->faces.empty()) return nullptr;
  Mirror* top = pile->faces.front();
  for (Mirror* mirror : pile->faces) {
    if (mirror->visible) top = mirror;
  }
  return top->face;
}

engine::Text* BattleBoardView::PileCountText(const CardStack* stack) const {
  const Pile* pile = PileOf(stack);
  return pile != nullptr ? pile->count : nullptr;
}

engine::GameObject* BattleBoardView::PortraitOf(const HeroAvatar* avatar) const {
  for (const Portrait& portrait : _portraits) {
    if (portrait.avatar == avatar) return portrait.object.get();
  }
  return nullptr;
}

// Routes a tap by the state of the battle: while a target choice waits, the tap is an answer to
// it; at other times it is an ordinary click on the battle card.
void BattleBoardView::Tap(VestrelCard* card) {
  if (card == nullptr) return;
  TargetSelector* selector = _battle.targetSelector;
  if (selector != nullptr && selector->isWaitingForPlayer()) {
    // A creature of either board is chosen by its place; anything else is no candidate.
    const int ownSlot = _battle.player->allyField()->GetCreatureIndex(card);
    const int otherSlot = _battle.enemy->allyField()->GetCreatureIndex(card);
    if (ownSlot >= 0 || otherSlot >= 0) {
      // The index names the slot and the last argument tells whether it is on the enemy's field. A
      // tap on the player's slot 1 gives (true, 1, false), one on the enemy's slot 2 gives (true,
      // 2, true).
      _battle.player->actions().Apply(BattleAction::ChooseTarget(true, ownSlot >= 0 ? ownSlot : otherSlot, ownSlot < 0));
    } else {
      selector->SetCardSelected(card);
    }
    return;
  }
  card->Click();
}

// Opens either side's graveyard as a row of cards for viewing. A deck, an empty graveyard, or a
// graveyard with no row screen available is passed on to the stack's own click.
void BattleBoardView::TapPile(CardStack* pile) {
  if (pile == nullptr) return;
  // A target choice takes only its candidates: a pile is none.
  TargetSelector* selector = _battle.targetSelector;
  if (selector != nullptr && selector->isWaitingForPlayer()) return;
  const bool graveyard = pile == _battle.player->graveyard() || pile == _battle.enemy->graveyard();
  if (graveyard && _screens.cardRow != nullptr && pile->cardCount() > 0) {
    // No callback is given, so picking a card in this row leads to no action here, unlike the
    // summon choice set up in Build.
    _screens.cardRow->Show(pile->cards(), nullptr);
    return;
  }
  pile->Click();
}

void BattleBoardView::TapPortrait(HeroAvatar* avatar) {
  TargetSelector* selector = _battle.targetSelector;
  if (selector != nullptr && selector->isWaitingForPlayer() && avatar != nullptr) {
    // A hero is named by slot -1. The enemy's portrait gives (true, -1, true), the player's own
    // (true, -1, false).
    _battle.player->actions().Apply(BattleAction::ChooseTarget(true, -1, avatar != _battle.player->allyHeroAvatar()));
  }
}

// Moves the mirror's listeners from the card it followed to the present one. Repeated calls with
// the same card return at once, so Sync can call it freely without adding listeners twice. The
// mirror's address is the key for removal, which lets one card's listeners be taken off without
// touching others; StopListening must use the same key.
void BattleBoardView::Listen(Mirror& mirror, VestrelCard* card) {
  if (mirror.listened.get() == card) return;
  if (VestrelCard* old = mirror.listened.get()) {
    old->StatsChanged.Remove(&mirror);
    old->HighlightChanged.Remove(&mirror);
    old->SelectableChanged.Remove(&mirror);
  }
  mirror.listened = engine::Ref<VestrelCard>(card);
  if (card == nullptr) return;
  // A new record, side or stats of the battle card: drawn again at the end of the frame.
  card->StatsChanged.Add(&mirror, [&mirror] {
    mirror.dirty = true;
    mirror.statsDirty = true;
  });
  card->HighlightChanged.Add(&mirror, [&mirror] { mirror.dirty = true; });
  card->SelectableChanged.Add(&mirror, [&mirror] { mirror.dirty = true; });
}

// Splits events by where they happened. A move marks both ends, a card event marks its place, and
// a hero event updates the stored values of that side's portrait. Nothing is drawn here, so
// several events in one frame lead to a single redraw.
void BattleBoardView::OnBattleEvent(const BattleEvent& event) {
  using Kind = BattleEvent::Kind;
  if (event.kind == Kind::CardMoved) {
    MarkPlace(event.place);
    MarkPlace(event.to);
    return;
  }
  if (event.place.pile != BattlePlace::Pile::Hero) {
    // A hit, a heal, a death or a state of a card: its face redraws (a turn's start changes no face).
    if (event.kind != Kind::TurnBegan) MarkPlace(event.place);
    return;
  }
  for (Portrait& portrait : _portraits) {
    if (portrait.player != event.place.player) continue;
    switch (event.kind) {
      case Kind::CardDamaged:
      case Kind::CardHealed:
        // The event carries the new total, not the difference, so it is stored as it is. A loss
        // and a gain in the same frame leave the value of the last event.
        portrait.lifePoints = event.now;
        break;
      case Kind::HeroValueChanged:
        (event.value == BattleEvent::HeroValue::Energy ? portrait.energyPoints : portrait.manaPoints) = event.now;
        break;
      default:
        break;
    }
    portrait.dirty = true;
  }
}

// Marks the faces and the pile count at a place. A creature event with index 1 marks that slot
// alone, while a negative index marks the whole row. For the hand the index is ignored and all
// faces of that side are marked.
void BattleBoardView::MarkPlace(const BattlePlace& place) {
  if (place.IsNone()) return;
  for (auto& mirror : _mirrors) {
    const BattlePlace& at = mirror->place;
    if (at.player != place.player || at.pile != place.pile) continue;
    // A creature slot by its index; the hand's faces, the piles' faces and the single slots all.
    if (at.pile == BattlePlace::Pile::Creature && place.index >= 0 && at.index != place.index) continue;
    mirror->dirty = true;
    mirror->statsDirty = true;
  }
  for (Pile& pile : _piles) {
    if (pile.place.player == place.player && pile.place.pile == place.pile) pile.dirty = true;
  }
}

void BattleBoardView::MarkAll() {
  // Leaves statsDirty as it is: marks and visibility are checked again, but the numbers on faces
  // that keep their record are not laid out anew.
  for (auto& mirror : _mirrors) mirror->dirty = true;
  for (Pile& pile : _piles) pile.dirty = true;
  for (Portrait& portrait : _portraits) portrait.dirty = true;
}

void BattleBoardView::DrawPortrait(Portrait& portrait) {
  SetIfChanged(portrait.life, fmt::format("{} / {}", portrait.lifePoints, portrait.maxLifePoints));
  SetIfChanged(portrait.energy, fmt::format("{}", portrait.energyPoints));
  SetIfChanged(portrait.mana, fmt::format("{}", portrait.manaPoints));
  // A target choice's candidate is framed green.
  TargetSelector* selector = _selector.get();
  bool candidate = false;
  if (selector != nullptr && selector->isWaitingForPlayer()) {
    // Candidates are IDamageable pointers, so heroes and cards come in one list; a portrait looks
    // for its own avatar in it.
    for (IDamageable* target : selector->candidates()) candidate = candidate || target == portrait.avatar;
  }
  if (engine::GameObject* object = portrait.object.get()) {
    if (auto* frame = object->GetComponent<engine::Image>()) {
      frame->SetColor(candidate ? engine::Color{0.45f, 0.75f, 0.3f, 0.95f} : engine::Color{0.12f, 0.1f, 0.09f, 0.92f});
    }
  }
}

// Copies a hand card's place in the battle's fan onto its canvas face. The last position and angle
// are remembered so a resting hand costs no layout; clearing fanFollowed forces the next copy even
// if the battle card has not moved. The dragged face is left out, because HandDrag places it at
// the pointer.
void BattleBoardView::FollowFan(Mirror& mirror, VestrelCard* card) {
  engine::GameObject* faceObject = mirror.faceObject.get();
  if (!mirror.followsFan || card == nullptr || faceObject == nullptr || faceObject == _draggedFace.get()) return;
  const Vector3 local = card->gameObject().transform().localPosition();
  float angle = card->gameObject().transform().localEulerAngles().z;
  // Only a move of the battle card moves the face.
  if (mirror.fanFollowed && local == mirror.fanPosition && angle == mirror.fanAngle) return;
  mirror.fanFollowed = true;
  mirror.fanPosition = local;
  mirror.fanAngle = angle;
  // The enemy's hand is drawn turned by half a circle. Both axes are negated and 180 degrees are
  // taken off the angle: an offset of (2, 1) becomes (-2, -1) times HAND_SCALE, and an angle of
  // 190 becomes 10.
  const float sign = mirror.enemy ? -1.0f : 1.0f;
  faceObject->rectTransform()->SetAnchoredPosition(
      {mirror.anchor.x + sign * local.x * HAND_SCALE, mirror.anchor.y + sign * local.y * HAND_SCALE});
  if (mirror.enemy) angle -= 180.0f;
  faceObject->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

// Keeps a face at the size of its place even while a motion has put it under another parent. Runs
// for field cards only; fan faces have no holder and keep the scale they were built with.
void BattleBoardView::FollowScale(Mirror& mirror, VestrelCard* card) {
  engine::GameObject* faceObject = mirror.faceObject.get();
  engine::GameObject* holder = mirror.holder.get();
  if (mirror.followsFan || faceObject == nullptr || holder == nullptr) return;
  // The face is as large as its place times the battle card's own scale (an acting creature
  // grows), under whatever parent a motion has put it.
  const float scale = card != nullptr ? card->gameObject().transform().localScale().x : 1.0f;
  const engine::Transform* parent = faceObject->transform().parent();
  // Only a change of the card's scale or of the face's parent (a motion's layer) changes the size.
  if (mirror.scaleFollowed && scale == mirror.followedScale && parent == mirror.followedParent) return;
  mirror.scaleFollowed = true;
  mirror.followedScale = scale;
  mirror.followedParent = parent;
  const float parentScale = parent != nullptr ? parent->lossyScale().x : 1.0f;
  // Without a parent size there is nothing to solve for, and the division below would give
  // infinity or NaN.
  if (parentScale == 0.0f) return;
  // World size wanted, divided by what the parent contributes. With a canvas scale of 1, a holder
  // at 0.78 and an acting card at 1.2, the face needs 1.2 inside its holder, but 0.78 * 1.2 =
  // 0.936 on a layer of scale 1.
  const float local = holder->transform().lossyScale().x * scale / parentScale;
  if (std::abs(faceObject->transform().localScale().x - local) > 1e-5f) {
    faceObject->transform().SetLocalScale({local, local, 1.0f});
  }
}

// The pile counterpart of Sync. The record comes from the stack by position instead of from a
// battle card, so the same face shows another card after a draw or a reshuffle.
void BattleBoardView::SyncPile(Mirror& mirror) {
  const std::shared_ptr<CardBattleData> record = PileRecord(mirror);
  const bool visible = record != nullptr && mirror.pile->gameObject().activeInHierarchy();
  if (mirror.faceObject.get() == nullptr) return;
  if (!visible) {
    if (mirror.visible) mirror.face->RemoveCardData();
    mirror.visible = false;
    mirror.shown.reset();
    return;
  }
  // Reloads the face only when the record differs. The shown record is held weakly, so it does not
  // keep a card alive, and resetting it elsewhere is the way to force a reload here.
  if (!mirror.visible || mirror.shown.lock() != record) {
    // The click callback stays on the face, so it holds Refs and checks the view when it fires
    // instead of trusting captured pointers.
    engine::Ref<BattleBoardView> self(this);
    engine::Ref<CardStack> pile(mirror.pile);
    mirror.face->SetCardBattleData(record, mirror.alwaysFaceDown, [self, pile](VestrelCardFace&) {
      if (BattleBoardView* view = self.get()) view->TapPile(pile.get());
    });
    mirror.shown = record;
    mirror.faceDown = mirror.alwaysFaceDown;
    mirror.visible = true;
    mirror.markShown = false;
  }
  // The top card carries the pile's mark (the player may draw).
  const bool marked = mirror.pile->isTopHighlighted() && mirror.pile->top() == record;
  // A freshly loaded face has markShown cleared, so its mark is set once even if the flag looks
  // unchanged from the previous record.
  if (!mirror.markShown || marked != mirror.marked || mirror.markedGreen) {
    mirror.face->SetHighlighted(marked, false);
    mirror.marked = marked;
    mirror.markedGreen = false;
    mirror.markShown = true;
  }
}

// Brings one face in line with its place, in this order: follow the present card, clear the face
// if there is none to show, update numbers, then side or record, then mark and selectability.
// LateUpdate calls it only when no drawn motion holds the face.
void BattleBoardView::Sync(Mirror& mirror) {
  if (mirror.pile != nullptr) {
    SyncPile(mirror);
    return;
  }
  VestrelCard* card = mirror.source ? mirror.source() : nullptr;
  // Done before the visibility test so that a slot whose card has no record yet is still heard
  // when it gets one.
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
  // The enemy's hand is hidden whatever the battle card itself says; the enemy's field cards
  // follow their own side.
  const bool faceDown = card->isFaceDown() || mirror.alwaysFaceDown || (mirror.enemy && mirror.followsFan);
  const bool sameRecord = mirror.visible && mirror.shown.lock() == record;
  // Needed only when the record stays: loading a new record below fills the face afresh, which is
  // why the flag can be cleared in both cases.
  if (sameRecord && mirror.statsDirty && mirror.face->cardBattleData() != nullptr) mirror.face->SetStats();
  mirror.statsDirty = false;
  if (sameRecord && faceDown != mirror.faceDown) {
    // Only the side changed (a drawn turn-over has shown it already): turn at once, keeping the
    // face's place and angle.
    if (mirror.face->isFaceDown() != faceDown) {
      // The side is set on the card behind the face and FlipSide then applies it. When a flip
      // motion has already turned the face, this block is skipped, since turning it again would
      // show the wrong side.
      if (VestrelCard* shownCard = mirror.face->card()) shownCard->SetFaceDown(faceDown);
      mirror.face->FlipSide();
    }
    mirror.faceDown = faceDown;
  } else if (!sameRecord) {
    engine::Ref<BattleBoardView> self(this);
    engine::Ref<VestrelCard> source(card);
    mirror.face->SetCardBattleData(record, faceDown, [self, source](VestrelCardFace&) {
      if (BattleBoardView* view = self.get()) view->Tap(source.get());
    });
    mirror.shown = record;
    mirror.faceDown = faceDown;
    mirror.visible = true;
    // A reloaded face has no known mark, so the comparison below must not skip setting it.
    mirror.markShown = false;
  }
  // The candidates of a target choice are marked green; otherwise the face shows the battle
  // card's own mark (what the player can do now). Only a change is drawn.
  TargetSelector* selector = _battle.targetSelector;
  const bool waiting = selector != nullptr && selector->isWaitingForPlayer();
  bool candidate = false;
  if (waiting) {
    for (IDamageable* target : selector->candidates()) candidate = candidate || target == card;
  }
  // Being a candidate wins over the card's own state: it switches the mark on and makes it green.
  // When the choice ends, both values fall back to what the battle card says.
  const bool marked = candidate || card->isHighlighted();
  const bool green = candidate || card->highlightUsesGreen();
  if (!mirror.markShown || marked != mirror.marked || green != mirror.markedGreen) {
    mirror.face->SetHighlighted(marked, green);
    mirror.marked = marked;
    mirror.markedGreen = green;
    mirror.markShown = true;
  }
  if (card->isSelectable() != mirror.selectable) {
    mirror.selectable = card->isSelectable();
    mirror.face->SetSelectable(mirror.selectable);
  }
}

// Runs after the frame's events: first the faces, then pile counts, hover and portraits. Flags are
// cleared before drawing, so a notice raised while drawing is kept for the next frame.
void BattleBoardView::LateUpdate() {
  for (auto& entry : _mirrors) {
    Mirror& mirror = *entry;
    if (mirror.dirty && mirror.drawnMotions == 0) {
      // What the last events said, drawn once. A face in a drawn motion shows what the motion
      // shows until it ends (its end asks again); only its stats follow at once.
      mirror.dirty = false;
      Sync(mirror);
    } else if (mirror.statsDirty) {
      // Reached when a motion holds the face or when nothing but the numbers changed. In the first
      // case dirty stays set, so the full sync is made up for after the motion.
      mirror.statsDirty = false;
      if (mirror.visible && mirror.face != nullptr && mirror.face->cardBattleData() != nullptr) mirror.face->SetStats();
    }
    if (mirror.pile != nullptr) continue;
    // The battle's own motions of its cards: the acting creature's growth, the hand's fan.
    VestrelCard* card = mirror.listened.get();
    // The scale is followed during motions too, since a lunge changes the face's parent. The fan
    // position is not, as it would pull a face away from the path the animator moves it on.
    FollowScale(mirror, card);
    if (mirror.visible && mirror.drawnMotions == 0) FollowFan(mirror, card);
  }
  for (Pile& pile : _piles) {
    if (!pile.dirty) continue;
    pile.dirty = false;
    SetIfChanged(pile.count, pile.stack->counterText());
  }
  UpdateHover();
  for (Portrait& portrait : _portraits) {
    if (!portrait.dirty) continue;
    portrait.dirty = false;
    DrawPortrait(portrait);
  }
}

// Takes this view and its mirrors off what they listen to. Listeners hold a plain `this` or a
// reference to a mirror, so they must be gone before the view is. Sources are reached through Refs
// and skipped if they no longer exist, which allows the battle and the view to be destroyed in
// either order.
void BattleBoardView::StopListening() {
  if (CardController* side = _eventsSide.get()) side->events().Raised.Remove(this);
  _eventsSide = {};
  if (TargetSelector* selector = _selector.get()) selector->ChoiceChanged.Remove(this);
  if (CardHighlighter* highlighter = _highlighter.get()) highlighter->MarksChanged.Remove(this);
  for (const auto& pile : _heardPiles) {
    if (CardStack* stack = pile.get()) stack->Changed.Remove(this);
  }
  _heardPiles.clear();
  for (auto& mirror : _mirrors) {
    if (VestrelCard* card = mirror->listened.get()) {
      card->StatsChanged.Remove(mirror.get());
      card->HighlightChanged.Remove(mirror.get());
      card->SelectableChanged.Remove(mirror.get());
    }
  }
}

void BattleBoardView::OnDestroy() {
  if (CardAnimator* battleAnimator = _battleAnimator.get()) {
    // The animator may live on after the view. Clearing its observer and drawn layer stops it from
    // calling into this object or moving faces that go away with it.
    battleAnimator->SetMotionObserver(nullptr);
    battleAnimator->SetDrawnLayer(nullptr, {}, {});
  }
  StopListening();
}

// Turns a screen point into canvas units from the board's centre, the unit of the layout constants
// above. When there is no UI system or the point cannot be converted, the result is the centre
// itself, (0, 0).
Vector2 BattleBoardView::BoardPoint(Vector2 screenPoint) const {
  const engine::UISystem* ui = engine::UISystem::For(*this);
  const engine::RectTransform* rect = gameObject().rectTransform();
  if (ui == nullptr || rect == nullptr) return {};
  return ui->ScreenPointToLocal(*rect, screenPoint).value_or(Vector2{});
}

// Translates a pointer on the canvas into a position the battle's own drop test understands. Over
// one of the player's slots it is exactly the position of that slot's battle card, so any point
// inside the drawn place counts as a full hit.
Vector3 BattleBoardView::ScenePositionOf(Vector2 boardPoint) const {
  for (const DropPlace& place : _dropPlaces) {
    // The place, not the face: a face may be away on a motion.
    engine::GameObject* holder = place.holder.get();
    if (holder == nullptr) continue;
    const engine::RectTransform* rect = holder->rectTransform();
    const Vector2 at = rect->anchoredPosition();
    // The holder is built at full card size and scaled down, so its scale must be applied: a
    // creature place reaches 0.39 of the card size to each side, from 0.5 * 0.78.
    const Vector2 half = rect->sizeDelta() * 0.5f * holder->transform().localScale().x;
    if (std::abs(boardPoint.x - at.x) <= half.x && std::abs(boardPoint.y - at.y) <= half.y) {
      return place.card->gameObject().transform().position();
    }
  }
  // Off every slot: far from all of them, so the battle's drop test finds none.
  return {boardPoint.x / 10.0f, boardPoint.y / 10.0f - 100.0f, 0.0f};
}

// Starts two things side by side: the battle's DraggableCard is dragged in scene coordinates and
// the drawn face follows the pointer in canvas units. A slot without a card or record starts
// nothing, so the later drag and end calls find _dragged null and return.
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
  // The battle card gets the translated position, the face below gets the raw pointer position.
  // Over a slot the battle card therefore sits on the slot while the face still moves freely.
  _dragged->OnDrag(_dragScene);
  if (engine::GameObject* face = _draggedFace.get()) {
    face->rectTransform()->SetAnchoredPosition(point);
    face->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  }
}

void BattleBoardView::EndHandDrag() {
  DraggableCard* dragged = _dragged;
  // Cleared before the drop is made, so that whatever the drop causes already finds the drag over
  // and FollowFan may place the face again.
  _dragged = nullptr;
  _draggedFace = {};
  if (dragged == nullptr) return;
  // The face was at the pointer: it follows its card from where the card is now.
  if (Mirror* mirror = MirrorOf(dragged->vestrelCard())) mirror->fanFollowed = false;
  // The battle card moves to the pointer in its own time: let it arrive, then drop.
  dragged->vestrelCard()->gameObject().transform().SetPosition(_dragScene);
  // Must follow the SetPosition above, because the drop is judged by where the battle card is.
  dragged->OnEndDrag();
  // The dragged face was moved to the end of its siblings; this puts the hand back in slot order
  // with no card raised.
  RestackHand(-1);
}

// Prepares the deck's receiver with the place of the top card as its start. An empty deck leaves
// _swiping false, which turns the rest of the gesture into nothing.
void BattleBoardView::BeginDeckSwipe(Vector2 screenPoint) {
  CardStack* deck = _battle.player->deck();
  if (_deckReceiver == nullptr || deck->empty()) return;
  _swipeStart = BoardPoint(screenPoint);
  _swipeScene = deck->PlacePosition(deck->cardCount() - 1);
  _deckReceiver->SetVestrelCard(_swipeScene);
  _deckReceiver->OnBeginDrag(_swipeScene);
  _swiping = true;
}

void BattleBoardView::DeckSwipe(Vector2 screenPoint) {
  if (!_swiping) return;
  const Vector2 moved = BoardPoint(screenPoint) - _swipeStart;
  // Moves from the top card's place by the pointer's travel, scaled from canvas units to scene
  // units. With the finger back at its starting point the result is the start place again.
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

// ---- hover over the player's hand ----

int BattleBoardView::HandSlotAt(Vector2 boardPoint) const {
  // Tests the resting places, not the faces as drawn, so a card that has risen or is being
  // animated does not change the answer and the hover does not flicker. Gives -1 when no occupied
  // slot is hit.
  const auto& slots = _battle.player->hand()->draggableCards();
  const Vector2 anchor{0.0f, HAND_Y};
  const Vector2 half = CardViewBuilder::CARD_SIZE * (HAND_CARD_SCALE * 0.5f);
  // Later slots are drawn over earlier ones, so the search runs from the last to the first and the
  // uppermost card wins where they overlap.
  for (int i = static_cast<int>(slots.size()) - 1; i >= 0; --i) {
    const DraggableCard* slot = slots[static_cast<std::size_t>(i)];
    const VestrelCard* card = slot->vestrelCard();
    if (card == nullptr || card->cardBattleData() == nullptr || !card->gameObject().activeInHierarchy()) continue;
    // The resting card's rect, turned by its tilt.
    const Vector3 rest = slot->startLocPos();
    const Vector2 centre{anchor.x + rest.x * HAND_SCALE, anchor.y + rest.y * HAND_SCALE};
    // The point is turned back by the card's tilt so a plain rectangle test works. With a tilt of
    // 90 degrees, a point 10 above the centre becomes (10, 0), that is, 10 along the card's own
    // width.
    const float radians = -slot->startRotation().z * 3.14159265f / 180.0f;
    const Vector2 d = boardPoint - centre;
    const Vector2 local{d.x * std::cos(radians) - d.y * std::sin(radians), d.x * std::sin(radians) + d.y * std::cos(radians)};
    if (std::abs(local.x) <= half.x && std::abs(local.y) <= half.y) return i;
  }
  return -1;
}

// Height of the pointer over the lower edge of the resting card, in canvas units and without
// regard to tilt. An index outside the hand gives 0.
float BattleBoardView::PointerAboveSlot(int slot, Vector2 boardPoint) const {
  const auto& slots = _battle.player->hand()->draggableCards();
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return 0.0f;
  const float restY = HAND_Y + slots[static_cast<std::size_t>(slot)]->startLocPos().y * HAND_SCALE;
  const float bottom = restY - CardViewBuilder::CARD_SIZE.y * HAND_CARD_SCALE * 0.5f;
  return boardPoint.y - bottom;
}

// Works out which hand slot the pointer is over and tells the old and new slots on a change. It
// runs each frame instead of on pointer events because cards can move or leave under a pointer
// that stands still.
void BattleBoardView::UpdateHover() {
  const engine::UISystem* ui = engine::UISystem::For(*this);
  if (ui == nullptr || _battle.player == nullptr) return;
  const engine::PointerEventData& pointer = ui->pointerEventData();
  // Only a pointer in the window that reaches the board hovers: nothing of another canvas (a
  // screen, the input block) may lie over it. Under a raised card there may be nothing at all.
  const engine::Input* input = ui->input();
  const engine::GameObject* over = pointer.pointerCurrentRaycast.gameObject.get();
  // A held pointer counts as well as one present in the window, so a press is enough to raise a
  // card.
  bool onBoard = input != nullptr && (input->pointerPresent() || input->pointerHeld());
  if (onBoard && over != nullptr) {
    bool under = false;
    // Walks up from the object hit until it meets the board. A hit on another canvas ends at a
    // null parent and the pointer counts as off the board.
    for (const engine::GameObject* o = over; o != nullptr && !under; o = o->parent()) under = o == &gameObject();
    onBoard = under;
  }
  const Vector2 point = BoardPoint(pointer.position);
  // A press holds the card it began on: the pull that starts a drag may leave its place first.
  if (input != nullptr && input->pointerHeld() && _hoveredSlot >= 0 && _dragged == nullptr) return;
  // A drag forces -1, so the raised card is told that the pointer left and no other card rises
  // while one is being carried.
  const int slot = onBoard && _dragged == nullptr ? HandSlotAt(point) : -1;
  if (slot == _hoveredSlot) return;
  const auto& slots = _battle.player->hand()->draggableCards();
  // The remembered index may come from a longer list of slots, so it is checked before use.
  if (_hoveredSlot >= 0 && _hoveredSlot < static_cast<int>(slots.size())) {
    slots[static_cast<std::size_t>(_hoveredSlot)]->OnPointerExit();
  }
  _hoveredSlot = slot;
  RestackHand(slot);
  if (slot >= 0) {
    // The card rises only as far as it stays under the pointer.
    const float above = PointerAboveSlot(slot, point);
    // The second value converts the allowed rise from canvas units to the hand's local units. With
    // a margin of 10 and a HAND_SCALE of 60, a pointer 130 above the lower edge would allow a rise
    // of 2.
    slots[static_cast<std::size_t>(slot)]->OnPointerEnter(above, (above - POINTER_MARGIN) / HAND_SCALE);
  }
}

// Reorders the hand's faces without disturbing other siblings. Passing -1 gives plain slot order.
void BattleBoardView::RestackHand(int raised) {
  if (_battle.player == nullptr) return;
  std::vector<engine::GameObject*> faces;
  engine::GameObject* top = nullptr;
  const auto& slots = _battle.player->hand()->draggableCards();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    VestrelCardFace* face = FaceOf(slots[i]->vestrelCard());
    if (face == nullptr) continue;
    if (static_cast<int>(i) == raised) {
      top = &face->gameObject();
    } else {
      faces.push_back(&face->gameObject());
    }
  }
  if (top != nullptr) faces.push_back(top);
  if (faces.empty()) return;
  // The faces are packed from the lowest index any of them has. With faces at 20, 21 and 22 and
  // slot 0 raised, slot 1 gets 20, slot 2 gets 21 and slot 0 gets 22.
  int base = faces.front()->siblingIndex();
  for (const engine::GameObject* face : faces) base = std::min(base, face->siblingIndex());
  // In slot order, the raised card last so it is drawn over its neighbours.
  for (std::size_t k = 0; k < faces.size(); ++k) faces[k]->SetSiblingIndex(base + static_cast<int>(k));
}

// The same test as in HandSlotAt, but against the face as it is drawn now, with its current place,
// scale and angle. Position and scale are read relative to the parent, so the face must be a
// direct child of the board, as the hand's faces are.
bool BattleBoardView::FaceCovers(const VestrelCardFace& face, Vector2 boardPoint) {
  const engine::GameObject& object = face.gameObject();
  if (!object.activeInHierarchy()) return false;
  const Vector2 centre = object.rectTransform()->anchoredPosition();
  const Vector2 half = CardViewBuilder::CARD_SIZE * (0.5f * object.transform().localScale().x);
  const float radians = -object.transform().localEulerAngles().z * 3.14159265f / 180.0f;
  const Vector2 d = boardPoint - centre;
  const Vector2 local{d.x * std::cos(radians) - d.y * std::sin(radians), d.x * std::sin(radians) + d.y * std::cos(radians)};
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

// Decides which hand card a press means, in three steps: the raised card if the point is on its
// face or on its resting place, then the topmost face drawn there, then the resting place found by
// HandSlotAt. Returns -1 when none fits.
int BattleBoardView::HandSlotToPick(Vector2 boardPoint) const {
  if (_battle.player == nullptr) return -1;
  const auto& slots = _battle.player->hand()->draggableCards();
  const auto holdsCard = [&slots](int i) {
    const VestrelCard* card = slots[static_cast<std::size_t>(i)]->vestrelCard();
    return card != nullptr && card->cardBattleData() != nullptr && card->gameObject().activeInHierarchy();
  };
  const int count = static_cast<int>(slots.size());
  // The raised card: drawn over the others, and the place it rose from is still its own.
  if (_hoveredSlot >= 0 && _hoveredSlot < count && holdsCard(_hoveredSlot)) {
    const VestrelCardFace* face = FaceOf(slots[static_cast<std::size_t>(_hoveredSlot)]->vestrelCard());
    if ((face != nullptr && FaceCovers(*face, boardPoint)) || HandSlotAt(boardPoint) == _hoveredSlot) return _hoveredSlot;
  }
  // Else the face drawn on top there, as it stands now.
  int best = -1;
  int bestOrder = -1;
  for (int i = 0; i < count; ++i) {
    if (!holdsCard(i)) continue;
    const VestrelCardFace* face = FaceOf(slots[static_cast<std::size_t>(i)]->vestrelCard());
    if (face == nullptr || !FaceCovers(*face, boardPoint)) continue;
    // Sibling order is the drawing order, so the highest index among the covering faces is the one
    // the player sees.
    const int order = face->gameObject().siblingIndex();
    if (order > bestOrder) {
      best = i;
      bestOrder = order;
    }
  }
  return best >= 0 ? best : HandSlotAt(boardPoint);
}

// Used by both the faces and the grip, so a tap and a drag that begin at the same point choose the
// same card. The result is null when there is no card to pick.
DraggableCard* BattleBoardView::HandCardToPick(Vector2 screenPoint) const {
  const int slot = HandSlotToPick(BoardPoint(screenPoint));
  if (slot < 0 || _battle.player == nullptr) return nullptr;
  return _battle.player->hand()->draggableCards()[static_cast<std::size_t>(slot)];
}

// ---- the battle's motions: the drawn parts the one animator moves ----

std::function<void()> BattleBoardView::Hold(Mirror* mirror) {
  // Hold keeps LateUpdate from syncing a face while a motion uses it and returns the function that
  // ends this. No mirror gives an empty function.
  if (mirror == nullptr) return nullptr;
  // A count instead of a flag, because motions may overlap on one face; it is free again when the
  // last of them has finished.
  ++mirror->drawnMotions;
  engine::Ref<BattleBoardView> self(this);
  return [self, mirror] {
    // The mirror belongs to the view and is captured as a plain pointer, so the view has to be
    // checked before the mirror is touched.
    if (self.get() == nullptr) return;
    mirror->drawnMotions = std::max(0, mirror->drawnMotions - 1);
    // Catches up on whatever was held back: a full sync, and a fresh copy of fan place and scale
    // even if the battle card has not moved meanwhile.
    mirror->dirty = true;
    mirror->fanFollowed = false;
    mirror->scaleFollowed = false;
  };
}

DrawnMotion BattleBoardView::OnMovementStarted(const CardPlace& source, const CardPlace& destination,
                                               const std::shared_ptr<CardBattleData>& /*record*/,
                                               bool /*faceDownAtDestination*/) {
  VestrelCardFace* from = MotionFaceOf(source);
  VestrelCardFace* to = MotionFaceOf(destination);
  // An empty DrawnMotion means the board has nothing to draw for this move: an end has no face
  // here, or the source face holds no record to show in flight.
  if (from == nullptr || to == nullptr || from->cardBattleData() == nullptr) return {};
  // A hand place is filled at its new fan place before the card sets off for it.
  if (Mirror* target = MirrorOfFace(to); target != nullptr && destination.card != nullptr) {
    // Placed now rather than in LateUpdate, because the animator reads the destination from this
    // face when the flight starts.
    FollowFan(*target, destination.card);
  }
  DrawnMotion drawn;
  drawn.card = from->card();
  drawn.destination = to->card();
  return drawn;
}

DrawnMotion BattleBoardView::OnAttackStarted(VestrelCard& sourceCard, const std::vector<IDamageable*>& targets,
                                             float /*duration*/) {
  VestrelCardFace* attacker = FaceOf(&sourceCard);
  // Without a bound animator or a drawn attacker nothing is held and the motion is left undrawn.
  if (_battleAnimator.get() == nullptr || attacker == nullptr) return {};
  std::vector<Vector3> positions;
  for (IDamageable* target : targets) {
    const engine::GameObject* drawn = nullptr;
    if (auto* card = dynamic_cast<VestrelCard*>(target)) {
      if (VestrelCardFace* face = FaceOf(card)) drawn = &face->gameObject();
    } else if (auto* avatar = dynamic_cast<HeroAvatar*>(target)) {
      drawn = PortraitOf(avatar);
    }
    // World positions are collected, so cards under scaled holders and portraits directly on the
    // board can be combined. Targets with no drawn counterpart are left out.
    if (drawn != nullptr) positions.push_back(drawn->transform().position());
  }
  // Without a drawn target the card lunges on the spot, still timed.
  DrawnMotion drawn;
  drawn.card = attacker->card();
  drawn.target =
      positions.empty() ? attacker->gameObject().transform().position() : Utilities::GetCenterPosition(positions);
  drawn.finished = Hold(MirrorOf(&sourceCard));
  return drawn;
}

// An acting creature's face takes its battle card's scale every frame (see FollowScale), so it
// keeps its size when a lunge puts it over the board.
void BattleBoardView::OnScaleUpStarted(VestrelCard&) {}

void BattleBoardView::OnScaleDownStarted(VestrelCard&) {}

// The face is held so that Sync does not turn it at once while the drawn flip is running. After
// the release, Sync finds the side already turned and merely records it.
DrawnMotion BattleBoardView::OnFlipStarted(VestrelCard& sourceCard) {
  Mirror* mirror = MirrorOf(&sourceCard);
  if (mirror == nullptr || !mirror->visible) return {};
  DrawnMotion drawn;
  drawn.card = mirror->face->card();
  drawn.finished = Hold(mirror);
  return drawn;
}

// Hands the animator a whole pile: its holder to turn, its faces to move and the faces of the
// other pile as destinations. Both stacks must be among the piles of this board, otherwise nothing
// is drawn.
DrawnMotion BattleBoardView::OnStackMovementStarted(CardStack& from, CardStack& to, int /*cardCount*/) {
  const Pile* source = nullptr;
  const Pile* destination = nullptr;
  for (const Pile& pile : _piles) {
    if (pile.stack == &from) source = &pile;
    if (pile.stack == &to) destination = &pile;
  }
  engine::GameObject* holder = source != nullptr ? source->holder.get() : nullptr;
  if (holder == nullptr || destination == nullptr) return {};
  std::vector<VestrelCard*> faces;
  std::vector<VestrelCard*> places;
  std::vector<std::function<void()>> releases;
  for (Mirror* mirror : source->faces) {
    faces.push_back(mirror->face->card());
    releases.push_back(Hold(mirror));
  }
  for (Mirror* mirror : destination->faces) places.push_back(mirror->face->card());
  // Copied because `source` points into _piles, while the finished callback runs later and needs
  // the faces on its own.
  std::vector<Mirror*> mirrors = source->faces;
  engine::Ref<BattleBoardView> self(this);
  DrawnMotion drawn;
  drawn.pile = &holder->transform();
  drawn.cards = std::move(faces);
  drawn.destinations = std::move(places);
  drawn.finished = [self, mirrors, releases] {
    // Releasing comes before the check of the view, as each release makes that check itself.
    for (const auto& release : releases) release();
    if (self.get() == nullptr) return;
    // The faces go back onto their own pile, which the battle empties now (a flight still on its
    // last frame must not carry them off again).
    for (std::size_t j = 0; j < mirrors.size(); ++j) {
      const float jf = static_cast<float>(j);
      if (engine::GameObject* face = mirrors[j]->faceObject.get()) {
        // The tween is stopped before the face is put back; otherwise its next step would
        // overwrite the position set here.
        engine::Tweens::For(*self.get()).Kill(face);
        face->transform().SetLocalPosition({jf * CardStack::X_OFFSET, jf * CardStack::Y_OFFSET, 0.0f});
        face->rectTransform()->SetAnchoredPosition({jf * CardStack::X_OFFSET, jf * CardStack::Y_OFFSET});
      }
      // Forgetting the record makes the next SyncPile load the face again or clear it, since the
      // motion may have changed what it displays.
      mirrors[j]->shown.reset();
      mirrors[j]->visible = mirrors[j]->visible && mirrors[j]->face->cardBattleData() != nullptr;
    }
  };
  return drawn;
}

// Draws a card of a pile being lifted to its top. It needs a visible top face as the target and
// another visible face to lift; with a pile that shows a single card there is nothing to move.
DrawnMotion BattleBoardView::OnMoveToTopStarted(CardStack& cardStack, const std::shared_ptr<CardBattleData>& record,
                                                bool /*isPlayer*/) {
  if (!record) return {};
  const Pile* pile = PileOf(&cardStack);
  if (pile == nullptr || pile->faces.empty()) return {};
  Mirror* topMirror = nullptr;
  for (Mirror* mirror : pile->faces) {
    if (mirror->visible) topMirror = mirror;
  }
  if (topMirror == nullptr) return {};
  const int faces = static_cast<int>(pile->faces.size());
  // Position among the drawn faces. Taking three faces and 10 cards, card 8 gives 8 - 7 = face 1,
  // while card 2 gives -5, meaning it has no face and borrows the bottom one.
  const int index = cardStack.GetCardBattleDataIndex(record.get()) - std::max(0, cardStack.cardCount() - faces);
  Mirror* lifted = index >= 0 && index < faces ? pile->faces[static_cast<std::size_t>(index)] : nullptr;
  if (lifted == nullptr) {
    // A card from below the drawn ones rises from the pile's bottom face, showing itself.
    lifted = pile->faces.front();
    if (!lifted->visible) return {};
    lifted->face->SetCardBattleData(record, false, nullptr);
    // The borrowed face now shows a record that is not the one for its position, so it is
    // forgotten to make the next sync load the right one.
    lifted->shown.reset();
  }
  // A card already on top does not move. This is checked before Hold, so no face is left held
  // without a motion to release it.
  if (lifted == topMirror || !lifted->visible) return {};
  std::function<void()> release = Hold(lifted);
  engine::Ref<BattleBoardView> self(this);
  const Vector2 home = lifted->anchor;
  DrawnMotion drawn;
  drawn.card = lifted->face->card();
  drawn.target = topMirror->faceObject.get()->transform().position();
  drawn.finished = [self, lifted, release, home] {
    // Marks the face for redraw first; it is then put back to its place in the pile, and the next
    // LateUpdate loads the record that belongs there.
    release();
    if (self.get() == nullptr) return;
    // The pile shows the new order from here on; the face goes back to its own place.
    if (engine::GameObject* face = lifted->faceObject.get()) face->rectTransform()->SetAnchoredPosition(home);
    lifted->shown.reset();
  };
  return drawn;
}

}  // namespace vestrel
