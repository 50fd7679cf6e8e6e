/*
 * Draws the maze around the pawn from a fixed pool of images that are moved and refilled each
 * frame, whatever the size of the floor. Setup creates the images and must come before any drawing
 * or ShowDamage. LateUpdate then derives the tile size from the camera distance, takes the pawn's
 * position as the camera, and passes both to the tile and pop-up drawing, followed by joystick,
 * transition and damage number. The view reads the state of the parts it was given and doesn't
 * change it.
 */
#include "game/mictlan/MazeView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/HeroSO.h"
#include "game/mictlan/ItemsObtainedDisplayer.h"
#include "game/mictlan/Joystick.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/mictlan/MazeTileSpritesSO.h"
#include "game/mictlan/Pawn.h"
#include "game/mictlan/Torch.h"
#include "game/mictlan/TransitionDisplayer.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"

namespace vestrel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

// Below 1, so tiles in full darkness still show faintly; cells outside the floor use full opacity
// instead.
constexpr float DARKNESS_ALPHA = 0.94f;
constexpr float TILE_LIGHT_RADIUS = 1.6f;

Image* MakeImage(engine::Scene& scene, const char* name, GameObject* parent, Vector2 size, Color color) {
  GameObject* object = scene.CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(Vector2{0.0f, 0.0f}, size);
  auto* image = object->AddComponent<Image>();
  image->SetColor(color);
  // These images are only for show; as raycast targets they could catch touches meant for
  // something else.
  image->SetRaycastTarget(false);
  return image;
}

void Place(Image* image, Vector2 position, Vector2 size) {
  engine::RectTransform* rect = image->gameObject().rectTransform();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
}

// An empty path hides the image. The texture is set only when the path differs, because this runs
// for the same images every frame.
void ShowPicture(Image* image, const std::string& path) {
  if (path.empty()) {
    image->SetEnabled(false);
    return;
  }
  if (image->texturePath() != path) image->SetTexturePath(path);
  image->SetEnabled(true);
}

}  // namespace

// Rises in a straight line between the radii: with inner 1 and outer 3, a distance of 2 gives 0.5.
float MazeView::Darkness(float distance, float innerRadius, float outerRadius) {
  // Equal radii would divide by zero and swapped ones would turn the ramp round, so both cases
  // become a hard edge at the inner radius.
  if (outerRadius <= innerRadius) return distance <= innerRadius ? 0.0f : 1.0f;
  return std::clamp((distance - innerRadius) / (outerRadius - innerRadius), 0.0f, 1.0f);
}

void MazeView::Setup(const Parts& parts, engine::Scene& scene, GameObject* mazeRoot, GameObject* overlayRoot,
                     Vector2 canvasSize) {
  _parts = parts;
  _scene = &scene;
  _mazeRoot = mazeRoot;
  _overlayRoot = overlayRoot;
  _canvasSize = canvasSize;
  const Vector2 unit{100.0f, 100.0f};
  // One row more than ROWS, since DrawTiles runs its rows from 0 to ROWS inclusive. Both sizes
  // must change together or its running index would leave the pool.
  _cells.resize(static_cast<std::size_t>(COLUMNS * (ROWS + 1)));
  // Images are created layer by layer over all cells: backgrounds and tiles, then traps and props,
  // then the pawn, then the shades. Creating them cell by cell would put one cell's shade ahead of
  // the next cell's tile.
  for (Cell& cell : _cells) {
    cell.background = MakeImage(scene, "Background", mazeRoot, unit, Color::White());
    cell.tile = MakeImage(scene, "Tile", mazeRoot, unit, Color::White());
  }
  for (Cell& cell : _cells) {
    cell.trap = MakeImage(scene, "Trap", mazeRoot, unit, Color{0.55f, 0.55f, 0.6f, 1.0f});
    cell.prop = MakeImage(scene, "Prop", mazeRoot, unit, Color::White());
  }
  _pawnImage = MakeImage(scene, "Pawn", mazeRoot, unit, Color::White());
  for (Cell& cell : _cells) {
    cell.shade = MakeImage(scene, "Shade", mazeRoot, unit, Color{0.0f, 0.0f, 0.02f, 0.0f});
  }
  _joystickRoot = scene.CreateUIObject("Joystick", overlayRoot);
  _joystickRoot->rectTransform()->PlaceByCenter(Vector2{0.0f, 0.0f}, Vector2{360.0f, 360.0f});
  MakeImage(scene, "Base", _joystickRoot, Vector2{300.0f, 300.0f}, Color{1.0f, 1.0f, 1.0f, 0.18f});
  // Right, up, left, down. DrawJoystick colours the markers by index, so this order has to match
  // that of the stick's marker colours.
  const Vector2 markers[] = {{120, 0}, {0, 120}, {-120, 0}, {0, -120}};
  for (const Vector2& at : markers) {
    Image* marker = MakeImage(scene, "Marker", _joystickRoot, Vector2{50.0f, 50.0f}, Color{0, 0, 0, 0});
    Place(marker, at, Vector2{50.0f, 50.0f});
    _joystickMarkers.push_back(marker);
  }
  _joystickKnob = MakeImage(scene, "Knob", _joystickRoot, Vector2{120.0f, 120.0f}, Color{1.0f, 1.0f, 1.0f, 0.55f});
  // Stays hidden until DrawJoystick finds the stick shown.
  _joystickRoot->SetActive(false);
  GameObject* fade = scene.CreateUIObject("Transition", overlayRoot);
  fade->rectTransform()->Stretch();
  _fade = fade->AddComponent<Image>();
  _fade->SetColor(Color::Black());
  _fade->SetRaycastTarget(false);
  GameObject* title = scene.CreateUIObject("Floor Title", overlayRoot);
  title->rectTransform()->PlaceByCenter(Vector2{0.0f, 0.0f}, Vector2{1000.0f, 200.0f});
  _floorTitle = title->AddComponent<engine::Text>();
  _floorTitle->SetFontSize(110.0f);
  _floorTitle->SetBold(true);
  _floorTitle->SetColor(Color{0.95f, 0.82f, 0.45f, 0.0f});
  _floorTitle->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  _floorTitle->SetRaycastTarget(false);
  GameObject* damage = scene.CreateUIObject("Trap Damage", overlayRoot);
  damage->rectTransform()->PlaceByCenter(Vector2{0.0f, 0.0f}, Vector2{300.0f, 120.0f});
  _damageText = damage->AddComponent<engine::Text>();
  _damageText->SetFontSize(76.0f);
  _damageText->SetBold(true);
  _damageText->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  _damageText->SetRaycastTarget(false);
  _damageText->SetEnabled(false);
}

// Sets only the text and the start time; LateUpdate does the movement and the fade. A second hit
// within the second replaces the number and starts it afresh.
void MazeView::ShowDamage(int damage) {
  _damageText->SetText(fmt::format("-{}", damage));
  _damageShownAt = static_cast<float>(time().time());
}

// Icon and text hang under one root, so DrawPopups moves or hides the pair through it. The index
// serves only for the object's name.
MazeView::Popup MazeView::MakePopup(int index) {
  Popup popup;
  popup.root = _scene->CreateUIObject("Pop-up " + std::to_string(index), _overlayRoot);
  popup.root->rectTransform()->PlaceByCenter(Vector2{0.0f, 0.0f}, Vector2{260.0f, 110.0f});
  popup.icon = MakeImage(*_scene, "Icon", popup.root, Vector2{100.0f, 100.0f}, Color::White());
  Place(popup.icon, Vector2{-60.0f, 0.0f}, Vector2{100.0f, 100.0f});
  GameObject* text = _scene->CreateUIObject("Amount", popup.root);
  text->rectTransform()->PlaceByCenter(Vector2{60.0f, 0.0f}, Vector2{160.0f, 100.0f});
  popup.text = text->AddComponent<engine::Text>();
  popup.text->SetFontSize(64.0f);
  popup.text->SetBold(true);
  popup.text->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
  popup.text->SetRaycastTarget(false);
  return popup;
}

void MazeView::LateUpdate() {
  if (_parts.mazeGenerator == nullptr || _parts.pawn == nullptr) return;
  float distance = SaveMaster::settingsData().mictlanCamDistance();
  // A distance under 2, including 0, which would divide by zero below, is replaced by 5.
  if (distance < 2.0f) distance = 5.0f;
  // The distance is half the view's height in tiles: a canvas 1000 high with distance 5 gives 100
  // units per tile, ten tiles from bottom to top.
  const float tileSize = _canvasSize.y / (2.0f * distance);
  const Vector2 camera = _parts.pawn->position();
  DrawTiles(tileSize, camera);
  DrawPopups(tileSize, camera);
  DrawJoystick();
  DrawTransition();
  // The damage number rises from the pawn and fades within a second.
  const float since = static_cast<float>(time().time()) - _damageShownAt;
  // Half a second after the hit the number stands 0.4 + 0.25 = 0.65 tiles above the pawn at half
  // opacity.
  _damageText->SetEnabled(since < 1.0f);
  if (since < 1.0f) {
    _damageText->gameObject().rectTransform()->SetAnchoredPosition(Vector2{0.0f, tileSize * (0.4f + 0.5f * since)});
    _damageText->SetColor(Color{0.95f, 0.2f, 0.2f, 1.0f - since});
  }
}

void MazeView::DrawTiles(float tileSize, Vector2 camera) {
  const MazeGenerator& generator = *_parts.mazeGenerator;
  const int width = generator.width();
  const double now = time().time();
  const float outer = _parts.torch != nullptr ? _parts.torch->outerRadius() : Torch::DEFAULT_OUTER_RADIUS;
  const float inner = _parts.torch != nullptr ? _parts.torch->innerRadius() : Torch::DEFAULT_INNER_RADIUS;
  // Rounds down rather than towards zero, so the window also moves evenly at negative positions:
  // -0.5 gives -1, where a plain cast would give 0.
  const int firstX = static_cast<int>(std::floor(camera.x)) - COLUMNS / 2;
  const int firstY = static_cast<int>(std::floor(camera.y)) - ROWS / 2;
  const Vector2 size{tileSize, tileSize};
  // The first tile speaks for the whole floor; with no tiles yet, set 0 is used.
  const int part = generator.tiles().empty() ? 0 : generator.tiles().front().part();
  const MazeTileSpritesSO& sprites = MazeTileSpritesSO::Part(part);
  // Tiles with a light of their own near the view.
  std::vector<Vector2> lights;
  // Looks two tiles past the drawn cells on each side, because a light just out of view still
  // brightens cells inside it. One three tiles away is beyond the 2.2 tile reach and can be left
  // out.
  for (int x = firstX - 2; x < firstX + COLUMNS + 2; ++x) {
    for (int y = firstY - 2; y < firstY + ROWS + 3; ++y) {
      const MazeTile* tile = generator.At(x, y);
      if (tile != nullptr && tile->lightActive()) lights.push_back(Vector2{static_cast<float>(x), static_cast<float>(y)});
    }
  }
  std::size_t index = 0;
  for (int i = 0; i < COLUMNS; ++i) {
    for (int j = 0; j <= ROWS; ++j, ++index) {
      Cell& cell = _cells[index];
      const int x = firstX + i;
      const int y = firstY + j;
      const Vector2 position{(static_cast<float>(x) - camera.x) * tileSize, (static_cast<float>(y) - camera.y) * tileSize};
      const MazeTile* tile = generator.At(x, y);
      // The bottom row is kept apart from the grid, so At doesn't find it. It is fetched here for
      // y = -1, with x checked first because it indexes the vector directly.
      if (tile == nullptr && y == -1 && x >= 0 && x < width) tile = &generator.bottomTiles()[static_cast<std::size_t>(x)];
      Place(cell.background, position, size);
      Place(cell.tile, position, size);
      Place(cell.shade, position, size);
      // Cells are reused as the camera moves, so each layer has to be switched off here or it
      // would keep showing the tile drawn there before.
      if (tile == nullptr) {
        cell.background->SetEnabled(false);
        cell.tile->SetEnabled(false);
        cell.prop->SetEnabled(false);
        cell.trap->SetEnabled(false);
        cell.shade->SetColor(Color{0.0f, 0.0f, 0.02f, 1.0f});
        continue;
      }
      // Uses the background handed down by the tile above, not the one this tile chose for the
      // tile below it.
      ShowPicture(cell.background, sprites.picture(tile->backgroundShown()));
      ShowPicture(cell.tile, tile->tileAndPropHidden() ? std::string() : sprites.picture(tile->tileSprite()));
      const float propSide = tileSize * MazeTile::PROP_SIZE;
      Place(cell.prop, position, Vector2{propSide, propSide});
      ShowPicture(cell.prop, tile->prop() == MazeProp::None ? std::string() : tile->propPicture());
      // The armed trap, or the sprung one with its splash spreading for a moment.
      const TrapAnimation& trap = tile->trapAnimation();
      // Tested before the armed picture, so the splash wins while it lasts. As its progress goes
      // from 0 to 1, the side grows from 0.5 to 0.8 of a tile and the opacity falls from 0.9 to
      // 0.36.
      if (trap.trapOutShown(now)) {
        const float side = tileSize * (0.5f + 0.3f * trap.splashProgress(now));
        Place(cell.trap, position, Vector2{side, side});
        cell.trap->SetColor(Color{0.75f, 0.08f, 0.08f, 0.9f * (1.0f - 0.6f * trap.splashProgress(now))});
        cell.trap->SetEnabled(true);
      } else if (trap.trapInShown()) {
        Place(cell.trap, position, Vector2{tileSize * 0.42f, tileSize * 0.42f});
        cell.trap->SetColor(Color{0.52f, 0.52f, 0.58f, 0.95f});
        cell.trap->SetEnabled(true);
      } else {
        cell.trap->SetEnabled(false);
      }
      const float d = std::hypot(static_cast<float>(x) - camera.x, static_cast<float>(y) - camera.y);
      float dark = Darkness(d, inner, outer);
      // The brightest source wins: taking the minimum means a light can't darken a cell and
      // several lights don't add up. A light 1.4 tiles away gives (1.4 - 0.6) / 1.6 = 0.5.
      for (const Vector2& light : lights) {
        const float dl = std::hypot(static_cast<float>(x) - light.x, static_cast<float>(y) - light.y);
        dark = std::min(dark, Darkness(dl, 0.6f, TILE_LIGHT_RADIUS + 0.6f));
      }
      cell.shade->SetColor(Color{0.0f, 0.0f, 0.02f, DARKNESS_ALPHA * dark});
    }
  }
  // The pawn stands in the middle; its picture is the run's hero.
  const float pawnSide = tileSize * 0.72f;
  // The camera is the pawn's own position, so the pawn is drawn at the origin and the maze moves
  // beneath it.
  Place(_pawnImage, Vector2{0.0f, 0.0f}, Vector2{pawnSide, pawnSide});
  const HeroSO* hero = SaveMaster::mictlanData().GetMictlanHero();
  ShowPicture(_pawnImage, hero != nullptr ? hero->avatarSprite() : std::string());
  if (hero == nullptr) {
    _pawnImage->SetEnabled(true);
    _pawnImage->SetColor(Color{0.95f, 0.8f, 0.3f, 1.0f});
  }
}

void MazeView::DrawPopups(float tileSize, Vector2 camera) {
  if (_parts.itemsObtainedDisplayer == nullptr) return;
  const auto& displays = _parts.itemsObtainedDisplayer->displays();
  while (_popups.size() < displays.size()) _popups.push_back(MakePopup(static_cast<int>(_popups.size())));
  // The pool grows with the number of displays and is never cut back; pop-ups without a shown
  // display are hidden and wait for reuse.
  for (std::size_t i = 0; i < _popups.size(); ++i) {
    Popup& popup = _popups[i];
    const bool shown = i < displays.size() && displays[i].shown;
    popup.root->SetActive(shown);
    if (!shown) continue;
    const auto& display = displays[i];
    // Worked out anew from the source tile each frame, so the pop-up stays with its tile while the
    // camera moves; the display's own movement is added on top.
    const Vector2 tile{(static_cast<float>(display.sourceX) - camera.x) * tileSize,
                       (static_cast<float>(display.sourceY) - camera.y) * tileSize};
    popup.root->rectTransform()->SetAnchoredPosition(tile + display.mover * 1.6f);
    popup.text->SetText(display.amountText);
    popup.text->SetColor(Color{1.0f, 0.95f, 0.7f, display.alpha});
    ShowPicture(popup.icon, display.icon);
    popup.icon->SetColor(Color{1.0f, 1.0f, 1.0f, display.alpha});
  }
}

void MazeView::DrawJoystick() {
  const Joystick* stick = _parts.joystick;
  const bool shown = stick != nullptr && stick->shown();
  _joystickRoot->SetActive(shown);
  // Nothing below runs without a stick, so its handle and colours are read only when it exists and
  // is shown.
  if (!shown) return;
  // Drawn low on the screen, the knob pulled as the finger pulls (twice the stick's units).
  _joystickRoot->rectTransform()->SetAnchoredPosition(Vector2{0.0f, -_canvasSize.y * 0.33f});
  _joystickKnob->gameObject().rectTransform()->SetAnchoredPosition(stick->handlePosition() * 2.4f);
  for (std::size_t i = 0; i < _joystickMarkers.size(); ++i) _joystickMarkers[i]->SetColor(stick->markerColors()[i]);
}

void MazeView::DrawTransition() {
  const TransitionDisplayer* transition = _parts.transitionDisplayer;
  // Without a transition the darkness is 0, which switches the full-screen image off rather than
  // drawing it transparent.
  const float darkness = transition != nullptr ? transition->darkness() : 0.0f;
  _fade->SetEnabled(darkness > 0.0f);
  _fade->SetColor(Color{0.0f, 0.0f, 0.0f, darkness});
  const bool titleShown = transition != nullptr && transition->titleShown();
  _floorTitle->SetEnabled(titleShown);
  if (titleShown) {
    _floorTitle->SetText(transition->title());
    _floorTitle->SetColor(Color{0.95f, 0.82f, 0.45f, transition->titleAlpha()});
  }
}

}  // namespace vestrel
