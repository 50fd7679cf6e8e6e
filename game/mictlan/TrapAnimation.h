#pragma once

namespace vestrel {

// The trap picture of one maze tile: the armed trap while it waits, then, once walked on, the
// sprung trap with its splash of blood for WAIT seconds of game time. Plain state: the maze view
// draws it, and a paused game keeps the sprung trap where it was (the time is the game's).
class TrapAnimation {
public:
  static constexpr double WAIT = 0.75;

  void Show() { _trapIn = true; }
  void Hide() { _trapIn = false; }
  // Springs the trap at game time `now` (seconds).
  void Play(double now);

  bool trapInShown() const { return _trapIn; }
  // The sprung trap and the splash show from the spring for WAIT seconds.
  bool trapOutShown(double now) const;
  // How far the splash has spread, 0 at the spring to 1 at its end; 0 when not playing.
  float splashProgress(double now) const;
  int timesPlayed() const { return _timesPlayed; }

private:
  bool _trapIn = false;
  double _playedAt = 0.0;
  int _timesPlayed = 0;
};

}  // namespace vestrel
