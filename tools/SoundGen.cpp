// Writes the game's sound effects and music loops as small WAV files, from simple synthesis only,
// so every run gives the same bytes. Usage: SoundGen [asset root]  (default: the built-in assets)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int SFX_RATE = 16000;    // effects: 16-bit mono
constexpr int MUSIC_RATE = 8000;   // music: 8-bit mono, short loops

// Deterministic noise, the same on every machine.
struct Noise {
  // The fixed seed is what makes runs repeatable. Sfx and Music each start a new Noise, so adding
  // or reordering sounds leaves the bytes of the others alone.
  std::uint32_t state = 0x1234567u;
  double Next() {
    // A linear congruential step: the unsigned arithmetic wraps modulo 2^32 by definition, so no
    // platform can differ.
    state = state * 1664525u + 1013904223u;
    // Uses the upper 24 bits, which are more random than the low ones in this kind of generator,
    // and maps them to -1 up to but not including 1.
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  }
};

// Lowest byte first whatever the host's byte order, as WAV requires: 16000 (0x3E80) in 2 bytes
// becomes 80 3E.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}

bool WriteWav(const std::filesystem::path& file, const std::vector<double>& samples, int rate, int bits) {
  std::vector<std::uint8_t> data;
  for (double s : samples) {
    // Voices are summed, so overlapping ones can pass full scale; without the clamp the integer
    // casts below would wrap into loud clicks.
    double c = std::fmax(-1.0, std::fmin(1.0, s));
    if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: -1 gives 1, 0 gives 128 and 1 gives
      // 255.
      data.push_back(static_cast<std::uint8_t>(std::lround(c * 127.0 + 128.0)));
    } else {
      // 16-bit samples are signed; going through int16 and uint16 keeps the two's complement bits,
      // so -1 becomes -32767, stored as 01 80.
      PutLE(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))), 2);
    }
  }
  std::vector<std::uint8_t> out;
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, hence 36 plus the
  // samples.
  PutLE(out, static_cast<std::uint32_t>(36 + data.size()), 4);
  tag("WAVE");
  tag("fmt ");
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // PCM
  PutLE(out, 1, 2);  // mono
  PutLE(out, static_cast<std::uint32_t>(rate), 4);
  // Bytes per second: 32000 for the effects, 8000 for the music. The next field is the bytes per
  // sample, 2 or 1.
  PutLE(out, static_cast<std::uint32_t>(rate * bits / 8), 4);
  PutLE(out, static_cast<std::uint32_t>(bits / 8), 2);
  PutLE(out, static_cast<std::uint32_t>(bits), 2);
  tag("data");
  PutLE(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(stream);
}

// A note: frequency glide from f0 to f1, a mix of sine and square, attack/decay envelope, noise.
struct Voice {
  // Voices are built by position, so reordering these fields would silently change the sounds.
  // Values left off the end keep the defaults here.
  double f0 = 440.0;
  double f1 = 440.0;
  double seconds = 0.1;
  double square = 0.0;   // 0 pure sine .. 1 pure square
  double noise = 0.0;    // share of noise
  double attack = 0.005;
  double gain = 0.6;
};

// Mixes one voice into the buffer by adding to what is there, so voices may overlap and come in
// any order. The start is in seconds.
void AddVoice(std::vector<double>& out, double start, const Voice& v, int rate, Noise& noise) {
  auto first = static_cast<std::size_t>(start * rate);
  auto count = static_cast<std::size_t>(v.seconds * rate);
  // Only ever grows, so a short voice does not cut off the tail of a longer one.
  if (out.size() < first + count) out.resize(first + count, 0.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / rate;
    double p = t / v.seconds;
    double f = v.f0 + (v.f1 - v.f0) * p;
    // The phase is summed step by step because the pitch glides. With sin(2*PI*f*t), a glide from
    // 400 to 900 Hz would end sounding at 1400.
    phase += 2.0 * PI * f / rate;
    // A square wave is louder than a sine of the same peak, so it is scaled down to 0.6.
    double tone = (1.0 - v.square) * std::sin(phase) + v.square * (std::sin(phase) >= 0.0 ? 1.0 : -1.0) * 0.6;
    // A linear rise over the attack, times a quadratic fall over the whole length: a quarter is
    // left at the halfway point and almost nothing at the end, so the note stops without a click.
    double env = (t < v.attack ? t / v.attack : 1.0) * std::pow(1.0 - p, 2.0);
    // Noise is drawn for every sample even when its share is 0, so changing one voice's share does
    // not shift the noise that later voices get.
    out[first + i] += v.gain * env * ((1.0 - v.noise) * tone + v.noise * noise.Next());
  }
}

// Each pair is a start time in seconds and a voice; the result lasts until the latest voice ends.
std::vector<double> Sfx(const std::vector<std::pair<double, Voice>>& voices) {
  std::vector<double> out;
  Noise noise;
  for (const auto& [at, v] : voices) AddVoice(out, at, v, SFX_RATE, noise);
  return out;
}

// Equal temperament: note 69 is 440 Hz and 12 notes are an octave, so 57 gives 220 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A loop: a bass line and an arpeggio over four chords; tempo and scale give each scene its mood.
std::vector<double> Music(const std::vector<int>& roots, const std::vector<int>& chord, double beat, double square) {
  std::vector<double> out;
  Noise noise;
  double t = 0.0;
  for (int root : roots) {
    Voice bass{Midi(root - 12), Midi(root - 12), beat * 4.0, 0.2, 0.0, 0.01, 0.35};
    AddVoice(out, t, bass, MUSIC_RATE, noise);
    for (int step = 0; step < 8; ++step) {
      // The second four steps repeat the pattern an octave up: for root 60 in major, step 5 is 60
      // + 4 + 12 = 76. The chord must not be empty, as its size is the divisor.
      int note = root + chord[static_cast<std::size_t>(step) % chord.size()] + (step >= 4 ? 12 : 0);
      Voice arp{Midi(note), Midi(note), beat * 0.5, square, 0.0, 0.005, 0.22};
      AddVoice(out, t + step * beat * 0.5, arp, MUSIC_RATE, noise);
    }
    // With a noise share of 1 the tone drops out, so the 6000 Hz has no effect on the sound.
    Voice hat{6000.0, 6000.0, 0.03, 0.0, 1.0, 0.001, 0.08};
    for (int b = 0; b < 4; ++b) AddVoice(out, t + b * beat, hat, MUSIC_RATE, noise);
    t += beat * 4.0;
  }
  // Each voice's start and length are cut to whole samples separately, so the end is pinned here:
  // four chords at a beat of 0.5 s make 8 s, 64000 samples.
  out.resize(static_cast<std::size_t>(t * MUSIC_RATE), 0.0);  // an exact loop
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path root = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(VESTREL_ASSETS_DIR);
  std::filesystem::path sfx = root / "Audio" / "Sfx";
  std::filesystem::path music = root / "Audio" / "Music";
  using V = Voice;
  // Each name becomes a file name under the Sfx folder, and all the effects are synthesised before
  // the first is written.
  const std::vector<std::pair<std::string, std::vector<double>>> effects{
      {"Click", Sfx({{0.0, V{1800, 1200, 0.04, 0.3, 0.1, 0.001, 0.5}}})},
      {"Return", Sfx({{0.0, V{900, 500, 0.12, 0.2, 0.0, 0.003, 0.5}}})},
      {"Purchase", Sfx({{0.0, V{988, 988, 0.08, 0.4, 0.0}}, {0.08, V{1319, 1319, 0.25, 0.4, 0.0}}})},
      {"Upgrade", Sfx({{0.0, V{523, 523, 0.1, 0.3}}, {0.08, V{659, 659, 0.1, 0.3}}, {0.16, V{784, 784, 0.1, 0.3}},
                       {0.24, V{1047, 1047, 0.3, 0.3}}})},
      {"Drink", Sfx({{0.0, V{300, 700, 0.09, 0.0}}, {0.12, V{350, 800, 0.09, 0.0}}, {0.24, V{400, 900, 0.1, 0.0}}})},
      {"Collect", Sfx({{0.0, V{1568, 1568, 0.06, 0.5, 0.0}}, {0.05, V{2093, 2093, 0.2, 0.5, 0.0}}})},
      {"PopupAppear", Sfx({{0.0, V{400, 900, 0.15, 0.1, 0.0, 0.01, 0.45}}})},
      {"PopupDisappear", Sfx({{0.0, V{900, 400, 0.15, 0.1, 0.0, 0.01, 0.45}}})},
      {"Add", Sfx({{0.0, V{700, 1100, 0.08, 0.2}}})},
      {"Select", Sfx({{0.0, V{1200, 1200, 0.05, 0.6}}, {0.04, V{1600, 1600, 0.06, 0.6}}})},
      {"DrawCard", Sfx({{0.0, V{3000, 1500, 0.12, 0.0, 0.8, 0.01, 0.35}}})},
      {"PlayCard", Sfx({{0.0, V{200, 120, 0.12, 0.0, 0.5, 0.002, 0.7}}})},
      {"DestroyCard", Sfx({{0.0, V{180, 60, 0.35, 0.3, 0.6, 0.002, 0.7}}})},
      {"Dissolve", Sfx({{0.0, V{2000, 4000, 0.5, 0.0, 0.9, 0.05, 0.3}}})},
      {"DrumRoll", Sfx({{0.0, V{140, 140, 0.08, 0.0, 0.6, 0.001, 0.6}}, {0.1, V{140, 140, 0.08, 0.0, 0.6, 0.001, 0.6}},
                        {0.2, V{150, 150, 0.08, 0.0, 0.6, 0.001, 0.65}}, {0.3, V{160, 160, 0.08, 0.0, 0.6, 0.001, 0.7}},
                        {0.4, V{90, 70, 0.3, 0.0, 0.5, 0.001, 0.8}}})},
      {"TaskDissolve", Sfx({{0.0, V{1500, 3000, 0.35, 0.0, 0.7, 0.03, 0.3}}})},
      {"Victory", Sfx({{0.0, V{523, 523, 0.15, 0.4}}, {0.15, V{659, 659, 0.15, 0.4}}, {0.3, V{784, 784, 0.15, 0.4}},
                       {0.45, V{1047, 1047, 0.5, 0.4}}})},
      {"Ready", Sfx({{0.0, V{880, 880, 0.07, 0.5}}, {0.1, V{1760, 1760, 0.12, 0.5}}})},
  };
  bool ok = true;
  // WriteWav stands before the && so that one failed file does not stop the rest from being
  // written; the music lines below do the same.
  for (const auto& [name, samples] : effects) ok = WriteWav(sfx / (name + ".wav"), samples, SFX_RATE, 16) && ok;

  // Semitones above the root; the third, 4 or 3, is what makes a chord major or minor.
  const std::vector<int> major{0, 4, 7, 4};
  const std::vector<int> minor{0, 3, 7, 3};
  ok = WriteWav(music / "Login.wav", Music({60, 57, 53, 55}, major, 0.5, 0.1), MUSIC_RATE, 8) && ok;
  ok = WriteWav(music / "Home.wav", Music({62, 67, 64, 69}, major, 0.4, 0.3), MUSIC_RATE, 8) && ok;
  ok = WriteWav(music / "Mictlan.wav", Music({57, 53, 55, 52}, minor, 0.55, 0.0), MUSIC_RATE, 8) && ok;
  ok = WriteWav(music / "Battlefield.wav", Music({52, 52, 48, 50}, minor, 0.3, 0.6), MUSIC_RATE, 8) && ok;
  std::printf("%s sounds under %s\n", ok ? "wrote" : "FAILED to write", root.string().c_str());
  return ok ? 0 : 1;
}
