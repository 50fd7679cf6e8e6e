/*
 * Breaks styled runs into lines and places them in a box. Builder cuts the runs into code points,
 * groups these into word, space and line-feed tokens, fills lines greedily, then joins, measures
 * and aligns the pieces. Each piece carries the index of its run and of its first character, which
 * is how its style, its colour and the visible-character limit are found again at the end. A
 * Builder serves one Build call, since _lines, _line and _ascents are filled and not reset.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

enum class AtomKind { Word, Space, LineFeed, Ignored };

// One code point, as a view into its run's text, so the runs must outlive the atoms.
struct Atom {
  std::string_view bytes;
  int run = 0;
  int index = 0;  // code point index in the visible text
  AtomKind kind = AtomKind::Word;
};

// A same-run stretch of one token.
struct Piece {
  std::string text;
  int run = 0;
  int firstChar = 0;
  int chars = 0;
  float width = 0.0f;
};

// A word holds several pieces when its style changes inside it, but it still wraps as one unit.
struct Token {
  AtomKind kind = AtomKind::Word;
  std::vector<Piece> pieces;
};

struct WorkLine {
  std::vector<Piece> pieces;
  float width = 0.0f;
};

AtomKind Classify(std::string_view cp) {
  if (cp == "\n") return AtomKind::LineFeed;
  // Dropping the carriage return makes CR LF break once, though it still takes an index and counts
  // in characterCount.
  if (cp == "\r") return AtomKind::Ignored;
  if (cp == " " || cp == "\t") return AtomKind::Space;
  return AtomKind::Word;
}

class Builder {
public:
  Builder(std::span<const TextRun> runs, const TextLayout::Settings& settings, IRenderer& measure)
      : _runs(runs), _settings(settings), _measure(measure) {}

  TextLayout::Result Build() {
    const std::vector<Atom> atoms = Atoms();
    TextLayout::Result result;
    result.characterCount = static_cast<int>(atoms.size());
    // Empty text gives no lines and zero height, not one blank line.
    if (atoms.empty()) return result;
    BreakLines(Tokens(atoms));
    Place(result);
    return result;
  }

private:
  FontStyle StyleOf(int run) const {
    FontStyle style = _settings.font;
    const TextRun& r = _runs[static_cast<std::size_t>(run)];
    // Bold is only added: a run cannot switch off the bold of the base style.
    style.bold = style.bold || r.bold;
    if (!r.material.empty()) style.font = r.material;
    return style;
  }

  float Measure(std::string_view text, int run) const { return _measure.MeasureText(text, StyleOf(run)); }

  std::vector<Atom> Atoms() const {
    std::vector<Atom> atoms;
    // Counts on across runs, so the visible-character limit is not affected by where the style
    // changes.
    int index = 0;
    for (std::size_t r = 0; r < _runs.size(); ++r) {
      std::string_view text = _runs[r].text;
      std::size_t i = 0;
      while (i < text.size()) {
        // Capped at the bytes left, so a sequence cut short at the end of a run is not read past
        // it.
        const std::size_t len = std::min(Utf8::SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view cp = text.substr(i, len);
        atoms.push_back(Atom{cp, static_cast<int>(r), index++, Classify(cp)});
        i += len;
      }
    }
    return atoms;
  }

  std::vector<Token> Tokens(const std::vector<Atom>& atoms) const {
    std::vector<Token> tokens;
    for (const Atom& atom : atoms) {
      if (atom.kind == AtomKind::Ignored) continue;
      // Line feeds are not joined: two in a row stay two tokens and leave a blank line.
      const bool extend = !tokens.empty() && tokens.back().kind == atom.kind && atom.kind != AtomKind::LineFeed;
      if (!extend) tokens.push_back(Token{atom.kind, {}});
      auto& pieces = tokens.back().pieces;
      if (pieces.empty() || pieces.back().run != atom.run) pieces.push_back(Piece{{}, atom.run, atom.index, 0, 0.0f});
      pieces.back().text.append(atom.bytes);
      ++pieces.back().chars;
    }
    // Measured once the pieces are complete, because a string's width need not be the sum of its
    // characters' widths.
    for (Token& token : tokens) {
      for (Piece& piece : token.pieces) piece.width = Measure(piece.text, piece.run);
    }
    return tokens;
  }

  static float WidthOf(const std::vector<Piece>& pieces) {
    float w = 0.0f;
    for (const Piece& p : pieces) w += p.width;
    return w;
  }

  // The small tolerance keeps rounding in summed widths from wrapping a word that fits exactly.
  // With wrap off everything fits and only line feeds break.
  bool Fits(float width) const { return !_settings.wrap || width <= _settings.width + 0.001f; }

  void NewLine() {
    _lines.push_back(std::move(_line));
    _line = WorkLine{};
  }

  void Add(const Piece& piece) {
    _line.pieces.push_back(piece);
    _line.width += piece.width;
  }

  // A word wider than the whole box goes in character by character, breaking where it overflows.
  void AddBroken(const Token& word) {
    for (const Piece& piece : word.pieces) {
      Piece current{{}, piece.run, piece.firstChar, 0, 0.0f};
      std::size_t i = 0;
      while (i < piece.text.size()) {
        const std::size_t len =
            std::min(Utf8::SequenceLength(static_cast<unsigned char>(piece.text[i])), piece.text.size() - i);
        std::string candidate = current.text;
        candidate.append(piece.text, i, len);
        const float w = Measure(candidate, piece.run);
        // The second condition puts at least one character on a line, however narrow the box. With
        // characters 10 wide and a box of 25, "abcde" becomes "ab", "cd" and "e".
        if (!Fits(_line.width + w) && (!_line.pieces.empty() || current.chars > 0)) {
          if (current.chars > 0) Add(current);
          NewLine();
          // firstChar counts characters while i counts bytes, so the bytes before i are converted;
          // otherwise the visible limit would cut non-ASCII text in the wrong place.
          current = Piece{piece.text.substr(i, len), piece.run, piece.firstChar + CharsBefore(piece.text, i), 1,
                          Measure(piece.text.substr(i, len), piece.run)};
        } else {
          current.text = std::move(candidate);
          current.width = w;
          ++current.chars;
        }
        i += len;
      }
      // The rest stays on the open line, so the next word can follow it there.
      if (current.chars > 0) Add(current);
    }
  }

  static int CharsBefore(std::string_view text, std::size_t byte) {
    return static_cast<int>(Utf8::CountCodePoints(text.substr(0, byte)));
  }

  void BreakLines(const std::vector<Token>& tokens) {
    std::vector<Piece> spaces;  // held until the next word shows whether the line breaks here
    for (const Token& token : tokens) {
      switch (token.kind) {
        case AtomKind::LineFeed:
          spaces.clear();
          NewLine();
          break;
        case AtomKind::Space:
          spaces.insert(spaces.end(), token.pieces.begin(), token.pieces.end());
          break;
        case AtomKind::Word: {
          const float wordWidth = WidthOf(token.pieces);
          const float spaceWidth = WidthOf(spaces);
          // In a box of 100, a line of 60 plus a space of 10 takes a word of 30 but sends a word
          // of 40 to the next line.
          if (!_line.pieces.empty() && !Fits(_line.width + spaceWidth + wordWidth)) {
            NewLine();  // spaces at a wrap point vanish
          } else {
            for (const Piece& s : spaces) Add(s);
          }
          spaces.clear();
          if (_line.pieces.empty() && !Fits(wordWidth)) {
            AddBroken(token);
          } else {
            for (const Piece& p : token.pieces) Add(p);
          }
          break;
        }
        case AtomKind::Ignored:
          break;
      }
    }
    // The open line is added even when empty, so text ending in a line feed gets a blank last
    // line. Spaces still held here are dropped and add no width.
    _lines.push_back(std::move(_line));
  }

  void Place(TextLayout::Result& result) {
    const FontMetrics baseMetrics = _measure.GetFontMetrics(_settings.font);
    struct Merged {
      Piece piece;
      FontStyle style;
      FontMetrics metrics;
    };
    std::vector<std::vector<Merged>> merged(_lines.size());
    float top = 0.0f;
    // Lines are measured in full before any run is placed, because vertical alignment needs the
    // total height and the baseline needs the line's largest ascent.
    for (std::size_t l = 0; l < _lines.size(); ++l) {
      for (const Piece& piece : _lines[l].pieces) {
        auto& line = merged[l];
        // Neighbouring pieces of one run are joined and measured again as one string, so the width
        // used for alignment is that of the text as it is drawn.
        if (!line.empty() && line.back().piece.run == piece.run) {
          line.back().piece.text += piece.text;
          line.back().piece.chars += piece.chars;
        } else {
          line.push_back(Merged{piece, StyleOf(piece.run), {}});
        }
      }
      TextLayout::Line info;
      float ascent = baseMetrics.ascent;
      info.height = baseMetrics.lineHeight;
      // A blank line takes the base font's height; a line with text is sized by its own fonts
      // alone, even where they are smaller.
      if (!merged[l].empty()) {
        ascent = 0.0f;
        info.height = 0.0f;
      }
      for (Merged& m : merged[l]) {
        m.metrics = _measure.GetFontMetrics(m.style);
        m.piece.width = _measure.MeasureText(m.piece.text, m.style);
        info.width += m.piece.width;
        ascent = std::max(ascent, m.metrics.ascent);
        info.height = std::max(info.height, m.metrics.lineHeight);
      }
      info.top = top;
      // Spacing applies between lines but not after the last: two lines of 20 at spacing 1.5 start
      // at 0 and 30 and total 50.
      top += info.height * _settings.lineSpacing;
      result.width = std::max(result.width, info.width);
      result.height = info.top + info.height;
      result.lines.push_back(info);
      _ascents.push_back(ascent);
    }

    float offsetY = 0.0f;
    if (_settings.vertical == VerticalAlignment::Middle) offsetY = (_settings.height - result.height) * 0.5f;
    if (_settings.vertical == VerticalAlignment::Bottom) offsetY = _settings.height - result.height;

    const int limit = _settings.maxVisibleCharacters;
    for (std::size_t l = 0; l < merged.size(); ++l) {
      const TextLayout::Line& info = result.lines[l];
      float x = 0.0f;
      if (_settings.horizontal == HorizontalAlignment::Center) x = (_settings.width - info.width) * 0.5f;
      if (_settings.horizontal == HorizontalAlignment::Right) x = _settings.width - info.width;
      for (Merged& m : merged[l]) {
        TextLayout::PlacedRun run;
        run.style = m.style;
        run.color = _runs[static_cast<std::size_t>(m.piece.run)].color;
        run.material = _runs[static_cast<std::size_t>(m.piece.run)].material;
        // Lowers runs with a smaller ascent so that baselines meet: ascent 20 on a line with
        // ascent 30 starts 10 lower.
        run.position = Vector2{x, offsetY + info.top + (_ascents[l] - m.metrics.ascent)};
        run.height = m.metrics.lineHeight;
        run.line = static_cast<int>(l);
        run.text = m.piece.text;
        run.width = m.piece.width;
        x += m.piece.width;
        // With a limit of 7, a run of 4 characters starting at index 5 keeps 2, and a run starting
        // at 7 is left out.
        if (limit >= 0 && m.piece.firstChar + m.piece.chars > limit) {
          // Laid out in full first, then cut, so a typewriter reveal never re-wraps or shifts.
          const int keep = limit - m.piece.firstChar;
          if (keep <= 0) continue;
          std::size_t byte = 0;
          // Steps by whole code points, so the cut does not fall inside a UTF-8 sequence.
          for (int c = 0; c < keep && byte < run.text.size(); ++c) {
            byte += Utf8::SequenceLength(static_cast<unsigned char>(run.text[byte]));
          }
          run.text.resize(std::min(byte, run.text.size()));
          run.width = _measure.MeasureText(run.text, run.style);
        }
        result.runs.push_back(std::move(run));
      }
    }
  }

  std::span<const TextRun> _runs;
  const TextLayout::Settings& _settings;
  IRenderer& _measure;
  std::vector<WorkLine> _lines;
  WorkLine _line;
  std::vector<float> _ascents;
};

}  // namespace

TextLayout::Result TextLayout::Compute(std::span<const TextRun> runs, const Settings& settings, IRenderer& measure) {
  // The Builder only refers to the arguments, so it is made and used up within this one
  // expression.
  return Builder(runs, settings, measure).Build();
}

}  // namespace engine
