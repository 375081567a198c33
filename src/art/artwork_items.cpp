// Reward and status artwork: coin, stars, cup, lock, tick and the two-part gift box.
#include "art/artwork_parts.h"

namespace pim::artwork {
namespace {

// The light end of the gradients on the coin, earned star, cup and lock.
const Color kGoldLight = Color::Hex(0xFFE27A);

void DrawCoin(Canvas& c) {
  // The coin canvas is 0.9 world units wide and this repeats that size: 90 pixels at 100 per unit.
  // The other drawings read the image instead, so a change to the coin's canvas must be made here
  // as well.
  float s = c.L(1.0f) * 0.9f;
  Vec2 centre{s * 0.5f, s * 0.5f};
  c.Fill(Shape::Circle(centre, s * 0.48f), Paint::Solid(Palette::kGoldDark));
  // Layers go from back to front. This disc is smaller than the dark one beneath it, 0.41 against
  // 0.48, which leaves a dark rim 0.07 of the width.
  c.Fill(Shape::Circle(centre, s * 0.41f), Paint::Linear({0, s * 0.1f}, kGoldLight, {0, s * 0.9f}, Palette::kGold));
  float ring = s * 0.035f;
  c.Fill(Shape::Circle(centre, s * 0.33f), Paint::Solid(Shade(Palette::kGoldDark, 0.25f)), {ring});
  c.Fill(StarShape(centre + Vec2{0, s * 0.015f}, s * 0.2f, s * 0.085f), Paint::Solid(Shade(Palette::kGoldDark, 0.15f)),
         {0, -s * 0.012f});
  c.Fill(Shape::Arc(centre, s * 0.37f, kPi * 1.1f, kPi * 1.45f, s * 0.05f), Paint::Solid(White(0.7f)));
}

void DrawStar(Canvas& c, bool earned) {
  float s = static_cast<float>(c.image.Width());
  // A five-pointed star reaches its full radius upward but only about 0.81 of it downward, so the
  // centre sits a little below the middle to balance it.
  Vec2 centre{s * 0.5f, s * 0.53f};
  float round = s * 0.04f;
  // The radii are drawn in by multiples of round, and the fills below take round into their
  // styles. On a 100 pixel canvas round is 4, the outer radius 39.6 and the inner 17.6.
  Shape star = StarShape(centre, s * 0.46f - round * 1.6f, s * 0.2f - round * 0.6f);
  // An unearned star is just two translucent layers, so whatever lies behind it shows through; the
  // gold is never painted.
  if (!earned) {
    c.Fill(star, Paint::Solid(Black(0.28f)), {0, -round});
    c.Fill(star, Paint::Solid(White(0.35f)), {s * 0.03f, -round + s * 0.015f});
    return;
  }
  c.Fill(star, Paint::Solid(Palette::kGoldDark), {0, -round});
  c.Fill(star, Paint::Linear({0, 0}, kGoldLight, {0, s}, Palette::kGold), {0, -round + s * 0.045f});
  Shape inner = StarShape(centre, s * 0.22f, s * 0.1f);
  c.Fill(inner, Paint::Linear({0, s * 0.2f}, White(0.55f), {0, s * 0.7f}, White(0)), {0, -round * 0.5f});
}

void DrawCup(Canvas& c) {
  float s = static_cast<float>(c.image.Width());
  // The gradient spans the whole canvas rather than each shape, so bowl, stem and base share one
  // continuous shading from top left to bottom right.
  Paint gold = Paint::Linear({0, 0}, kGoldLight, {s, s}, Palette::kGoldDark);
  Paint rim = Paint::Solid(Palette::kGoldDark);
  float handle = s * 0.07f;
  // The handles mirror each other: 81 to 288 degrees on the left becomes -108 to 99 on the right.
  // They are drawn first so that the bowl covers their upper ends.
  c.Fill(Shape::Arc({s * 0.24f, s * 0.33f}, s * 0.13f, kPi * 0.45f, kPi * 1.6f, handle), rim);
  c.Fill(Shape::Arc({s * 0.76f, s * 0.33f}, s * 0.13f, -kPi * 0.6f, kPi * 0.55f, handle), rim);
  // The circle's centre and the clip's top edge are both at 0.16, so only the lower half is drawn,
  // as the bowl. The style holds a pointer to this shape, so it must live until the fill is done.
  Shape clipTop = Shape::RoundRect({0, s * 0.16f}, {s, s}, 0);
  Style bowlStyle;
  bowlStyle.clip = &clipTop;
  c.Fill(Shape::Circle({s * 0.5f, s * 0.16f}, s * 0.3f), gold, bowlStyle);
  // The rim spans 0.1 to 0.2 and so hides the bowl's flat cut at 0.16.
  c.Fill(Shape::RoundRect({s * 0.17f, s * 0.1f}, {s * 0.83f, s * 0.2f}, s * 0.04f), rim);
  // The stem overlaps its neighbours, starting above the bowl's lowest point at 0.46 and ending
  // below the foot's top at 0.7, so no gap opens at small sizes.
  c.Fill(Shape::RoundRect({s * 0.44f, s * 0.44f}, {s * 0.56f, s * 0.72f}, s * 0.02f), gold);
  c.Fill(Shape::RoundRect({s * 0.32f, s * 0.7f}, {s * 0.68f, s * 0.78f}, s * 0.03f), rim);
  c.Fill(Shape::RoundRect({s * 0.24f, s * 0.78f}, {s * 0.76f, s * 0.92f}, s * 0.04f), gold);
  c.Fill(StarShape({s * 0.5f, s * 0.3f}, s * 0.1f, s * 0.045f), Paint::Solid(White(0.85f)), {0, -s * 0.008f});
  c.Fill(Shape::Arc({s * 0.5f, s * 0.16f}, s * 0.23f, kPi * 0.62f, kPi * 0.8f, s * 0.035f), Paint::Solid(White(0.55f)));
}

void DrawLock(Canvas& c) {
  // The canvas is taller than it is wide. Positions use both sides, but radii and stroke widths
  // come from w alone, which keeps circles round.
  float w = static_cast<float>(c.image.Width()), h = static_cast<float>(c.image.Height());
  Color steel = Color::Hex(0xC9CBDD);
  c.Fill(Shape::Arc({w * 0.5f, h * 0.38f}, w * 0.24f, kPi, 2 * kPi, w * 0.12f), Paint::Solid(Shade(steel, -0.25f)));
  // Half as wide as the arc beneath and 9 degrees shorter at each end, so the darker steel stays
  // visible as an outline.
  c.Fill(Shape::Arc({w * 0.5f, h * 0.38f}, w * 0.24f, kPi * 1.05f, kPi * 1.95f, w * 0.06f), Paint::Solid(steel));
  c.Fill(Shape::RoundRect({w * 0.1f, h * 0.4f}, {w * 0.9f, h * 0.97f}, w * 0.12f), Paint::Solid(Palette::kGoldDark));
  // The same box as the dark one but ending at 0.92 instead of 0.97, which leaves a dark strip
  // along the bottom as the lock's thickness.
  c.Fill(Shape::RoundRect({w * 0.1f, h * 0.4f}, {w * 0.9f, h * 0.92f}, w * 0.12f),
         Paint::Linear({0, h * 0.4f}, kGoldLight, {0, h * 0.92f}, Palette::kGold));
  Color hole = Shade(Palette::kGoldDark, -0.45f);
  c.Fill(Shape::Circle({w * 0.5f, h * 0.6f}, w * 0.08f), Paint::Solid(hole));
  c.Fill(Shape::Segment({w * 0.5f, h * 0.62f}, {w * 0.5f, h * 0.77f}, w * 0.07f), Paint::Solid(hole));
}

void DrawTick(Canvas& c) {
  float s = static_cast<float>(c.image.Width());
  Vec2 a{s * 0.2f, s * 0.52f}, b{s * 0.42f, s * 0.74f}, d{s * 0.8f, s * 0.28f};
  float width = s * 0.16f, border = s * 0.07f;
  // Both white strokes go down before either coloured one. Finishing one stroke at a time would
  // lay the second's white border across the first at the corner. On an 80 pixel canvas the widths
  // are 24 and then 12.8, a border of 5.6 on each side.
  for (float extra : {border * 2, 0.0f}) {
    Paint paint = Paint::Solid(extra > 0 ? Color::White() : Palette::kButtonPrimary);
    c.Fill(Shape::Segment(a, b, width + extra), paint);
    c.Fill(Shape::Segment(b, d, width + extra), paint);
  }
  c.Fill(Shape::Segment(b, d, width * 0.3f), Paint::Solid(White(0.25f)), {0, width * 0.12f});
}

void DrawGiftBody(Canvas& c) {
  float w = static_cast<float>(c.image.Width()), h = static_cast<float>(c.image.Height());
  Color box = Palette::Piece(0);
  c.Fill(Shape::RoundRect({0, 0}, {w, h}, w * 0.05f), Paint::Linear({0, 0}, Shade(box, -0.2f), {0, h}, Shade(box, -0.05f)));
  // A dark band along the top edge, where the lid sits, reads as the lid's shadow.
  c.Fill(Shape::RoundRect({0, 0}, {w, h * 0.12f}, 0), Paint::Solid(Black(0.18f)));
  c.Fill(Shape::RoundRect({w * 0.42f, 0}, {w * 0.58f, h}, 0), Paint::Linear({0, 0}, Palette::kGoldDark, {0, h}, Palette::kGold));
  c.Fill(Shape::RoundRect({w * 0.47f, 0}, {w * 0.5f, h}, 0), Paint::Solid(White(0.35f)));
}

void DrawGiftLid(Canvas& c, float lidHeight) {
  float w = static_cast<float>(c.image.Width()), h = static_cast<float>(c.image.Height());
  float lid = c.L(lidHeight);
  Color box = Palette::Piece(0);
  Paint ribbon = Paint::Linear({0, 0}, Palette::kGold, {0, h}, Palette::kGoldDark);
  // The lid fills the bottom of the canvas and the bow the rest. At 100 pixels per unit the canvas
  // is 72 high and the lid 36, so the knot is at y 36, on the lid's top edge.
  float cx = w * 0.5f, knotY = h - lid;
  // Loops and ribbon tails are mirrored by the sign of side. They come before the lid, which then
  // covers whatever hangs below its top edge.
  for (float side : {-1.0f, 1.0f}) {
    Vec2 loop{cx + side * w * 0.15f, knotY - w * 0.09f};
    c.Fill(Shape::Circle(loop, w * 0.12f), ribbon);
    c.Fill(Shape::Circle(loop + Vec2{side * w * 0.01f, w * 0.015f}, w * 0.055f), Paint::Solid(Palette::kGoldDark));
    c.Fill(Shape::Segment({cx, knotY}, {cx + side * w * 0.12f, knotY + lid * 0.2f}, w * 0.06f), ribbon);
  }
  c.Fill(Shape::RoundRect({0, h - lid}, {w, h}, w * 0.05f),
         Paint::Linear({0, h - lid}, Shade(box, 0.12f), {0, h}, Shade(box, -0.1f)));
  c.Fill(Shape::RoundRect({w * 0.0f, h - lid}, {w, h - lid + lid * 0.16f}, w * 0.05f), Paint::Solid(White(0.2f)));
  // The body is 1.4 units wide and the lid 1.56, so the fraction is scaled to keep the ribbon
  // equally wide on both: 0.16 × 1.4 = 0.224 units. If either canvas width changes, this ratio
  // must follow.
  float band = w * 0.16f * (1.4f / 1.56f);
  c.Fill(Shape::RoundRect({cx - band * 0.5f, h - lid}, {cx + band * 0.5f, h}, 0), ribbon);
  c.Fill(Shape::Circle({cx, knotY}, w * 0.06f), Paint::Solid(Palette::kGold));
  c.Fill(Shape::Circle({cx - w * 0.015f, knotY - w * 0.015f}, w * 0.02f), Paint::Solid(White(0.6f)));
}

}  // namespace

void AddItemArt(int ppu, std::vector<SpriteArt>& out) {
  Canvas coin(0.9f, 0.9f, ppu);
  DrawCoin(coin);
  // The size repeats the canvas's world size, here and in the calls below; a different one would
  // show the picture stretched.
  Emit(out, "coin", std::move(coin), {0.9f, 0.9f});
  for (bool earned : {true, false}) {
    Canvas star(1.0f, 1.0f, ppu);
    DrawStar(star, earned);
    Emit(out, earned ? "star" : "star_empty", std::move(star), {1.0f, 1.0f});
  }
  Canvas cup(1.5f, 1.5f, ppu);
  DrawCup(cup);
  Emit(out, "cup", std::move(cup), {1.5f, 1.5f});
  Canvas lock(0.8f, 0.9f, ppu);
  DrawLock(lock);
  Emit(out, "lock", std::move(lock), {0.8f, 0.9f});
  Canvas tick(0.8f, 0.8f, ppu);
  DrawTick(tick);
  Emit(out, "tick", std::move(tick), {0.8f, 0.8f});
  // Both gift parts pivot on their bottom centre: the lid sits at the body's top edge and can lift.
  Canvas body(1.4f, 1.0f, ppu);
  DrawGiftBody(body);
  Emit(out, "gift_body", std::move(body), {1.4f, 1.0f}, {0.5f, 0.0f});
  Canvas lid(1.56f, 0.72f, ppu);
  // The lid height must be less than the canvas's 0.72, as what remains above it is the room for
  // the bow.
  DrawGiftLid(lid, 0.36f);
  Emit(out, "gift_lid", std::move(lid), {1.56f, 0.72f}, {0.5f, 0.0f});
}

}  // namespace pim::artwork
