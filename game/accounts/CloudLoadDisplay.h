#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

class DataValuesDisplay;
class SaveObject;

// The cloud-or-local popup: the cloud copy beside the local save, a mark at the one that is
// further on, and two buttons: take the cloud copy (Overwrite) or keep the local save (Cancel).
// One copy wins whole. The one on the active scene is current(), so a choice found outside the
// login scene is offered where the player is.
class CloudLoadDisplay : public CanvasDisplay {
public:
  void SetupView(DataValuesDisplay* cloudValues, DataValuesDisplay* localValues, engine::GameObject* background,
                 engine::GameObject* recommendedCancel, engine::GameObject* recommendedOverwrite,
                 std::function<void()> reloadScene);

  using CanvasDisplay::Show;
  void Show(SaveObject& cloudObject);
  void Overwrite();
  void Cancel();
  bool isShown() const { return _shown; }
  // The back key keeps the local save, the choice that loses nothing.
  void EscapeKeyPressed() override { Cancel(); }
  bool overwriteRecommended() const;
  bool cancelRecommended() const;

  // True when a is further on than b: more gold spent, cards played or items bought (one strictly
  // more), and no fewer cards, heroes and campaign levels.
  static bool IsSaveObject1MostRecent(const SaveObject& saveObject1, const SaveObject& saveObject2);

  // The popup of the active scene, or null.
  static CloudLoadDisplay* current();
  // Raised by both buttons; its one listener is the accounts component.
  static engine::Callback<> ChoiceMade;

  // Builds the popup (hidden) on its own canvas of the scene; reloadScene loads the active scene
  // again after an overwrite outside the login scene (the scene's LevelManager).
  static CloudLoadDisplay* Build(engine::Scene& scene, std::function<void()> reloadScene);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void Close();

  engine::Ref<DataValuesDisplay> _cloudValuesDisplay;
  engine::Ref<DataValuesDisplay> _localValuesDisplay;
  engine::Ref<engine::GameObject> _background;
  engine::Ref<engine::GameObject> _recommendedTextCancel;
  engine::Ref<engine::GameObject> _recommendedTextOverwrite;
  std::function<void()> _reloadScene;
  bool _shown = false;
};

}  // namespace vestrel
