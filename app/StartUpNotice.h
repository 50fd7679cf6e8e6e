#pragma once

#include <string>

namespace engine {
class IRenderer;
}

namespace vestrel {

// A notice over the first seconds of a run, drawn above the scene: what the player must know
// before playing that no screen of the game says (the data folder cannot take a save). Shown once.
class StartUpNotice {
public:
  static constexpr double SHOWN_SECONDS = 12.0;

  void Show(std::string title, std::string text, double now);
  bool visible(double now) const { return !_title.empty() && now < _until; }
  // Draws it at the top of the output while it is visible.
  void Draw(engine::IRenderer& renderer, double now) const;

private:
  std::string _title;
  std::string _text;
  double _until = 0.0;
};

}  // namespace vestrel
