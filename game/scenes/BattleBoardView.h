#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/battle/rules/BattlePlace.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/view/ICardMotionObserver.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
class Text;
}  // namespace engine

namespace vestrel {

struct BattleEvent;
class BattleHud;
class CardAnimator;
class CardBattleData;
class CardPreview;
class CardSelectionDisplay;
class CardHighlighter;
class CardStack;
class DeckDragReceiver;
class DraggableCard;
class FieldCard;
class HeroAvatar;
class TargetSelector;
class VestrelCard;
class VestrelCardFace;

// The drawn board of a battle in the window: a card face for every place that can show a card
// (the creature, counter and spell slots, the top cards of the piles, the hand places) and both
// portraits. Each face draws the record its battle card holds, face up or down as the battle has
// it, and passes taps and drags back to the battle card; it holds no rule. What it draws between
// events is what the last events said: a place is drawn again only when the battle's events name
// it (a move, a hit, a heal, a death, a state set or ended), when its battle card says its record,
// side or marks changed, when its pile's list changes, when a target choice opens or closes and
// when a motion on it ends; the portraits' counters take the values the events carry. The battle's objects
// keep their own scene positions: a drag is handed to the battle as the position of the slot under
// the pointer, so the battle's own drop test decides.
// Motion: the hand faces follow their battle cards' places in the fan (so the fan's tweens, the
// hover rise and the return show as the battle moves them) and the board faces their cards' scale;
// for every other motion the battle's one card animator asks this board (its motion observer) for
// the drawn parts and moves them itself on the board's layer, started in the same frame with the
// same times, so the drawn motion ends when the battle's does.
class BattleBoardView : public engine::Component, public ICardMotionObserver {
public:
  // Cards drawn per pile, stacked (the rest lie below and cannot be seen).
  static constexpr int PILE_FACES = 4;
  static constexpr int DRAWN_PROXIES = 6;
  // The lift of a card out of its pile, in canvas units.
  static constexpr engine::Vector3 LIFT_DISTANCE{70.0f, 70.0f, 0.0f};
  // Canvas units per scene unit for the hand's fan and drags that miss every slot.
  static constexpr float HAND_SCALE = 0.9f;
  // A hovered card rises no further than keeps this much of it (canvas units) under the pointer.
  static constexpr float POINTER_MARGIN = 12.0f;
  // Canvas units of a deck swipe per scene unit (the draw needs 0.4 scene units: 80 canvas units).
  static constexpr float SWIPE_UNITS = 200.0f;

  struct Screens {
    CardPreview* preview = nullptr;
    CardSelectionDisplay* cardRow = nullptr;
    BattleHud* hud = nullptr;
  };
  // Builds the faces under the board root (this component's object) and wires them.
  void Build(const BattleSceneBuilder::Battle& battle, const Screens& screens);

  // The scene position the battle gets for a pointer at a canvas point of the board: the player's
  // slot under it, else a place far from every slot.
  engine::Vector3 ScenePositionOf(engine::Vector2 boardPoint) const;
  engine::Vector2 BoardPoint(engine::Vector2 screenPoint) const;

  VestrelCardFace* FaceOf(const VestrelCard* card) const;
  // The face a motion starts or ends at: a card's own face, or for a place on a pile the drawn
  // face of that card (below the drawn ones: the bottom face), or for the pile's next place the
  // face it will show at.
  VestrelCardFace* MotionFaceOf(const CardPlace& place) const;
  // The pile's drawn top card (its lowest face while the pile is empty).
  VestrelCardFace* PileTopFace(const CardStack* pile) const;
  // The pile's count as drawn.
  engine::Text* PileCountText(const CardStack* pile) const;
  engine::GameObject* PortraitOf(const HeroAvatar* avatar) const;
  void Tap(VestrelCard* card);
  void TapPortrait(HeroAvatar* avatar);
  // The graveyard opens its whole list; a tap on the deck goes to the pile.
  void TapPile(CardStack* pile);

  // Used by the drag adapters.
  void BeginHandDrag(DraggableCard* slot, engine::Vector2 screenPoint);
  void HandDrag(engine::Vector2 screenPoint);
  void EndHandDrag();
  void BeginDeckSwipe(engine::Vector2 screenPoint);
  void DeckSwipe(engine::Vector2 screenPoint);
  void EndDeckSwipe();

  // Hover over the player's hand: the slot whose resting card lies under a board point (the
  // rightmost wins where the fan overlaps), -1 for none; and the point's height above that card's
  // bottom edge at rest. The battle card rises from its rest place, so the test uses that place.
  int HandSlotAt(engine::Vector2 boardPoint) const;
  float PointerAboveSlot(int slot, engine::Vector2 boardPoint) const;
  int hoveredSlot() const { return _hoveredSlot; }
  // The hand card a press at a point picks up: the raised card on its face or its rest place,
  // else the face drawn on top there, else the resting place under it; -1 / null for none.
  int HandSlotToPick(engine::Vector2 boardPoint) const;
  DraggableCard* HandCardToPick(engine::Vector2 screenPoint) const;

  DrawnMotion OnMovementStarted(const CardPlace& from, const CardPlace& to, const std::shared_ptr<CardBattleData>& record,
                                bool faceDownAtDestination) override;
  DrawnMotion OnAttackStarted(VestrelCard& sourceCard, const std::vector<IDamageable*>& targets, float duration) override;
  void OnScaleUpStarted(VestrelCard& sourceCard) override;
  void OnScaleDownStarted(VestrelCard& sourceCard) override;
  DrawnMotion OnFlipStarted(VestrelCard& sourceCard) override;
  DrawnMotion OnStackMovementStarted(CardStack& from, CardStack& to, int cardCount) override;
  DrawnMotion OnMoveToTopStarted(CardStack& cardStack, const std::shared_ptr<CardBattleData>& record,
                                 bool isPlayer) override;

protected:
  void LateUpdate() override;
  void OnDestroy() override;

private:
  struct Mirror {
    std::function<VestrelCard*()> source;
    engine::Ref<engine::GameObject> faceObject;
    VestrelCardFace* face = nullptr;
    engine::Ref<VestrelCard> listened;
    std::weak_ptr<const void> shown;
    bool faceDown = false;
    bool visible = false;
    // Hand places follow their battle card's fan place; board places stay where they are.
    bool followsFan = false;
    // The deck shows its back whatever its top card says.
    bool alwaysFaceDown = false;
    // A pile's face shows the pileFace-th of the pile's top cards (bottom first), read from its
    // list: the piles have no battle view per card.
    CardStack* pile = nullptr;
    int pileFace = 0;
    bool enemy = false;
    // What the face last took of its card's selectable mark (a target choice darkens the others).
    bool selectable = true;
    engine::Vector2 anchor{};
    // Board and pile places: the object that holds the face at its place and size, so the face's
    // own scale and position are free for the motions.
    engine::Ref<engine::GameObject> holder;
    // Drawn motions running on the face: the battle's change of side is the motion's to show.
    int drawnMotions = 0;
    // The highlight last drawn.
    bool marked = false;
    bool markedGreen = false;
    bool markShown = false;
    // Where the face stands in the battle's terms (the hand's faces: the side's hand, any index),
    // so an event's place finds it; and whether an event or notice asked for it to be drawn again.
    BattlePlace place;
    bool dirty = true;
    bool statsDirty = false;
    // What the face last took of its battle card's place and tilt (the hand's fan) or scale and
    // of its own parent (the board's places), so an unmoved card costs a comparison a frame.
    bool fanFollowed = false;
    engine::Vector3 fanPosition{};
    float fanAngle = 0.0f;
    bool scaleFollowed = false;
    float followedScale = 1.0f;
    const engine::Transform* followedParent = nullptr;
  };
  struct Pile {
    CardStack* stack = nullptr;
    engine::Ref<engine::GameObject> holder;
    std::vector<Mirror*> faces;
    engine::Text* count = nullptr;
    BattlePlace place;
    bool dirty = true;
  };
  struct Portrait {
    HeroAvatar* avatar = nullptr;
    bool player = true;
    engine::Ref<engine::GameObject> object;
    engine::Text* life = nullptr;
    engine::Text* energy = nullptr;
    engine::Text* mana = nullptr;
    // The values as the last events gave them (at the start: the portrait's own).
    int lifePoints = 0;
    int maxLifePoints = 0;
    int energyPoints = 0;
    int manaPoints = 0;
    bool dirty = true;
  };

  Mirror& AddMirror(std::function<VestrelCard*()> source, engine::Vector2 at, float scale, bool followsFan, bool enemy,
                    const std::string& name, engine::GameObject* parent = nullptr);
  void BuildPile(CardStack* stack, engine::Vector2 at, bool enemy, const std::string& name, bool deck);
  void BuildDrawnAnimator();
  Mirror* MirrorOf(const VestrelCard* card) const;
  Mirror* MirrorOfFace(const VestrelCardFace* face) const;
  const Pile* PileOf(const CardStack* stack) const;
  std::shared_ptr<CardBattleData> PileRecord(const Mirror& mirror) const;
  void SyncPile(Mirror& mirror);
  void FollowFan(Mirror& mirror, VestrelCard* card);
  void FollowScale(Mirror& mirror, VestrelCard* card);
  void UpdateHover();
  // The hand's faces drawn in slot order, the raised one (-1: none) over the others.
  void RestackHand(int raised);
  static bool FaceCovers(const VestrelCardFace& face, engine::Vector2 boardPoint);
  // Counts a drawn motion on a face until its end comes.
  std::function<void()> Hold(Mirror* mirror);
  void BuildSide(CardController* side, bool enemy);
  void BuildPortrait(HeroAvatar* avatar, engine::Vector2 at, const char* name);
  void Sync(Mirror& mirror);
  void Listen(Mirror& mirror, VestrelCard* card);
  // What an event names is drawn again at the end of the frame.
  void OnBattleEvent(const BattleEvent& event);
  void MarkPlace(const BattlePlace& place);
  void MarkAll();
  void DrawPortrait(Portrait& portrait);
  void StopListening();

  BattleSceneBuilder::Battle _battle;
  Screens _screens;
  std::vector<std::unique_ptr<Mirror>> _mirrors;
  std::vector<Portrait> _portraits;
  std::vector<Pile> _piles;
  engine::Ref<CardAnimator> _battleAnimator;
  // Whose notices the board hears (removed again when the board goes first).
  engine::Ref<CardController> _eventsSide;
  engine::Ref<TargetSelector> _selector;
  engine::Ref<CardHighlighter> _highlighter;
  std::vector<engine::Ref<CardStack>> _heardPiles;
  engine::Ref<engine::GameObject> _topField;
  int _hoveredSlot = -1;
  // The player's slots: their drawn place on the board and the battle card whose position a drop
  // on them hands over.
  struct DropPlace {
    engine::Ref<engine::GameObject> holder;
    VestrelCard* card = nullptr;
  };
  std::vector<DropPlace> _dropPlaces;
  DraggableCard* _dragged = nullptr;
  engine::Ref<engine::GameObject> _draggedFace;
  engine::Vector3 _dragScene{};
  DeckDragReceiver* _deckReceiver = nullptr;
  engine::Vector2 _swipeStart{};
  bool _swiping = false;
  engine::Vector3 _swipeScene{};
};

}  // namespace vestrel
