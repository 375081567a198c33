// A line (or a few lines) of text in its layout rectangle, with optional outline and shadow. The text is
// either given as it is or named by key (LocalText), and then shown in the language in use, again whenever
// that changes.
#pragma once

#include <string>
#include <vector>

#include "platform/text/local_text.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_font.h"

namespace pim {

class Label : public Graphic {
 public:
  enum class VAlign { Top, Middle, Bottom };

  Label() { raycastTarget = false; }

  // The text shown (a looked-up one in the language in use), before any line breaks the fitting adds.
  const std::string& text() const;
  void SetText(std::string_view text);
  void SetText(LocalText text);
  // A number written the way of the language in use (thousands grouped; a percentage with its sign), without
  // allocating for the short ones: counters and count-ups.
  void SetNumber(long long value);
  void SetPercent(double value, int decimals);
  // The key and values of a looked-up text; empty for a text given as it is.
  const LocalText& localText() const { return m_Local; }

  UIFont* font = nullptr;      // null uses UIFont::Default()
  float fontSize = 48;         // reference units from line top to line bottom
  TextAlign align = TextAlign::Center;
  VAlign valign = VAlign::Middle;
  // Too wide or tall for its rect, the text scales down (never up) on one line as far as minFitScale, then
  // breaks into lines at that size or larger; where even that can't fit it goes smaller still ("squeezed"),
  // so it never leaves its rect.
  bool shrinkToFit = false;
  float minFitScale = 0.7f;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 3;      // reference units
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.45f};
  Vec2 shadowOffset{3, -4};    // reference units, y up

  void Draw(UIDrawContext& ctx) override;

  // How the text sits in a rect of that size (reference units) at that many pixels a unit, as Draw lays it.
  struct Fit {
    float scale = 1;   // of fontSize
    Vec2 block;        // the laid-out text, reference units
    int lines = 0;
    bool wrapped = false;   // broken into lines the text itself does not have
    bool squeezed = false;  // smaller than minFitScale: a text too long for its rect
  };
  Fit FitIn(Vec2 rectSize, float pixelsPerUnit) const;
  // The characters of the text its font has no glyph for.
  std::vector<char32_t> MissingGlyphs() const;
  // What the last draw laid out, for checks that every text fits: its rect's size and the fit in it. The
  // serial tells which draw it was (DrawSerial() before drawing, then drawn > that).
  struct Drawn {
    std::uint64_t serial = 0;
    Vec2 rect;
    Fit fit;
  };
  const Drawn& lastDrawn() const { return m_Drawn; }
  static std::uint64_t DrawSerial();

  // Size of the text at fontSize in reference units, laid out at the baked size nearest `pixelsPerUnit`.
  Vec2 PreferredSize(float pixelsPerUnit = 1) const;
  // The baked size chosen at the last draw, for checking crispness.
  float lastBakedSize() const { return m_LaidSize; }

 private:
  UIFont* Font() const { return font ? font : UIFont::Default(); }
  void Refresh() const;
  void Relayout(UIFont& f, int sizeIndex, const std::string& text) const;
  // One pass of the quads, each from its page's texture (the face's, or with `grown` the outline's), else `tex`.
  void DrawPass(UIDrawContext& ctx, const std::vector<GlyphQuad>& quads, bool grown, TextureId tex, Vec2 origin, float k,
                Vec2 offset, Color c) const;
  void DrawRing(UIDrawContext& ctx, const std::vector<GlyphQuad>& quads, bool grown, TextureId tex, Vec2 origin, float k,
                float radius, Color c) const;

  mutable std::string m_Text;
  LocalText m_Local;
  enum class Number { None, Integer, Percent };
  Number m_NumberKind = Number::None;
  long long m_Number = 0;
  double m_Percent = 0;
  int m_Decimals = 0;
  mutable std::uint64_t m_Generation = ~0ull;  // of the texts m_Text was looked up in
  mutable std::uint64_t m_Revision = 0;        // moves on with every change of m_Text
  // The last fit, and what it was for.
  struct FitFor {
    Vec2 rect;
    float pixelsPerUnit = 0, fontSize = 0, minFitScale = 0;
    const UIFont* font = nullptr;
    std::uint64_t fontVersion = 0, revision = ~0ull;
    bool shrink = false;
    bool operator==(const FitFor&) const = default;
  };
  mutable FitFor m_FitFor;
  Drawn m_Drawn;
  mutable Fit m_Fit;
  mutable std::string m_Wrapped;  // the text with the fit's line breaks, when it has any
  mutable int m_FitIndex = 0;
  mutable std::vector<GlyphQuad> m_Quads;
  mutable std::vector<GlyphQuad> m_OutlineQuads;  // laid out only for an outline
  mutable Vec2 m_Block;
  mutable int m_LaidIndex = -1;
  mutable float m_LaidSize = 0;
  mutable const UIFont* m_LaidFont = nullptr;
  mutable std::uint64_t m_LaidVersion = 0;
  mutable const std::string* m_LaidText = nullptr;
  mutable TextAlign m_LaidAlign = TextAlign::Center;
  mutable bool m_LaidOutline = false;
  mutable bool m_Dirty = true;
};

}  // namespace pim
