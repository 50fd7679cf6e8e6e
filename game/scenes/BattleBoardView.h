#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/combat/BattleSceneBuilder.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace vestrel {

class BattleHud;
class CardPreview;
class CardSelectionDisplay;
class CardStack;
class DeckDragReceiver;
class DraggableCard;
class FieldCard;
class HeroAvatar;
class VestrelCard;
class VestrelCardFace;

// The drawn board of a battle in the window: a card face for every place that can show a card
// (the creature, counter and spell slots, the pile tops, the hand places) and both portraits.
// Each face draws the record its battle card holds, face up or down as the battle has it, and
// passes taps and drags back to the battle card; it holds no rule. The battle's objects keep
// their own scene positions: a drag is handed to the battle as the position of the slot under
// the pointer, so the battle's own drop test decides.
class BattleBoardView : public engine::Component {
public:
  // Canvas units per scene unit for the hand's fan and drags that miss every slot.
  static constexpr float HAND_SCALE = 0.9f;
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
  engine::GameObject* PortraitOf(const HeroAvatar* avatar) const;
  void Tap(VestrelCard* card);
  void TapPortrait(HeroAvatar* avatar);

  // Used by the drag adapters.
  void BeginHandDrag(DraggableCard* slot, engine::Vector2 screenPoint);
  void HandDrag(engine::Vector2 screenPoint);
  void EndHandDrag();
  void BeginDeckSwipe(engine::Vector2 screenPoint);
  void DeckSwipe(engine::Vector2 screenPoint);
  void EndDeckSwipe();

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
    bool enemy = false;
    // What the face last took of its card's selectable mark (a target choice darkens the others).
    bool selectable = true;
    engine::Vector2 anchor{};
  };
  struct Portrait {
    HeroAvatar* avatar = nullptr;
    engine::Ref<engine::GameObject> object;
    engine::Text* life = nullptr;
    engine::Text* energy = nullptr;
    engine::Text* mana = nullptr;
  };

  Mirror& AddMirror(std::function<VestrelCard*()> source, engine::Vector2 at, float scale, bool followsFan, bool enemy,
                    const std::string& name);
  void BuildSide(CardController* side, bool enemy);
  void BuildPortrait(HeroAvatar* avatar, engine::Vector2 at, const char* name);
  void Sync(Mirror& mirror);
  void Listen(Mirror& mirror, VestrelCard* card);

  BattleSceneBuilder::Battle _battle;
  Screens _screens;
  std::vector<std::unique_ptr<Mirror>> _mirrors;
  std::vector<Portrait> _portraits;
  // The player's slots: their drawn place on the board and the battle card whose position a drop
  // on them hands over.
  struct DropPlace {
    engine::Ref<engine::GameObject> faceObject;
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
