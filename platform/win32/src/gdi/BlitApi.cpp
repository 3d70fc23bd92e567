// Copying pixels between DCs: BitBlt and its stretching, transparent and
// blending relatives, pattern fills and gradients.
#include <win32/Gdi.h>

#include "Painting.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace zgdi;

namespace {

// A device rectangle given by two corners, and whether it runs backwards.
struct Extent {
  // Ordered so that left <= right and top <= bottom; the direction lost by ordering is kept in the
  // two flags.
  RECT rect;
  bool flipX;
  bool flipY;
};

// Both corners are mapped, rather than the size, so a negative size and a mirroring map mode both
// show up as a flip. With an unscaled mapping, x 50 and width -10 give left 40, right 50 and
// flipX.
Extent deviceExtent(const DeviceContext& dc, int x, int y, int width, int height) {
  POINT a = dc.toDevice(POINT{x, y});
  POINT b = dc.toDevice(POINT{x + width, y + height});
  return Extent{RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, b.x < a.x,
                b.y < a.y};
}

// The source pixel nearest behind each destination pixel, taken before
// anything is written so that source and destination may overlap.

// Only the part of the destination inside `window` (its surface) is sampled.
struct Sampled {
  RECT window;
  // Row by row over `window`, one entry per destination pixel; `present` uses the same index.
  std::vector<Pixel> pixels;
  std::vector<bool> present;  // false where the sample falls outside the source

  // (x, y) must lie inside `window`, as nothing is checked here. `out` is written even when the
  // answer is false, so callers must test the answer before using it.
  bool at(int x, int y, Pixel& out) const {
    size_t i = static_cast<size_t>(y - window.top) * static_cast<size_t>(window.right - window.left) +
               static_cast<size_t>(x - window.left);
    out = pixels[i];
    return present[i];
  }
};

// Walks the destination window and works back to a source pixel for each position, so shrinking
// skips source pixels and stretching repeats them. The position is measured from the full `to`
// rectangle, not from the window, so clipping does not shift the picture.
Sampled sample(const DeviceContext& source, const Extent& from, const Extent& to, const RECT& window) {
  int dw = to.rect.right - to.rect.left, dh = to.rect.bottom - to.rect.top;
  int sw = from.rect.right - from.rect.left, sh = from.rect.bottom - from.rect.top;
  // Two flips cancel out: the picture is mirrored only when one side alone runs backwards.
  bool mirrorX = from.flipX != to.flipX, mirrorY = from.flipY != to.flipY;
  RECT bounds = source.deviceBounds();
  const Raster& raster = source.surface();
  Sampled result;
  result.window = window;
  int ww = window.right - window.left, wh = window.bottom - window.top;
  result.pixels.assign(static_cast<size_t>(ww) * static_cast<size_t>(wh), 0);
  result.present.assign(result.pixels.size(), false);
  for (int y = window.top; y < window.bottom; ++y) {
    int i = y - to.rect.top;
    // This is (i + 0.5) * sh / dh in whole numbers, the source row under the centre of the
    // destination row. With sh 6 and dh 2, rows 0 and 1 take source rows 6 / 4 = 1 and 18 / 4 = 4.
    // The long long factors keep large sizes from overflowing.
    int row = static_cast<int>((2LL * i + 1) * sh / (2LL * dh));
    // Counts from the far end instead: of 6 rows, row 1 becomes row 4.
    if (mirrorY) row = sh - 1 - row;
    int sy = from.rect.top + row;
    for (int x = window.left; x < window.right; ++x) {
      int j = x - to.rect.left;
      int column = static_cast<int>((2LL * j + 1) * sw / (2LL * dw));
      if (mirrorX) column = sw - 1 - column;
      int sx = from.rect.left + column;
      // Such positions stay marked as absent, and the callers leave those destination pixels as
      // they are.
      if (sx < bounds.left || sx >= bounds.right || sy < bounds.top || sy >= bounds.bottom) continue;
      size_t at =
          static_cast<size_t>(y - window.top) * static_cast<size_t>(ww) + static_cast<size_t>(x - window.left);
      // The bounds test above is in device coordinates; the raster has its own, so the surface
      // offset is added only for the read.
      result.pixels[at] = raster.get(sx + source.surfaceOffsetX(), sy + source.surfaceOffsetY());
      result.present[at] = true;
    }
  }
  return result;
}

// A monochrome source takes the destination's text (0) and background (1)
// colours; a colour source turns monochrome by its own background colour.
Pixel convert(Pixel s, const DeviceContext& source, const DeviceContext& dest) {
  // Two surfaces of the same kind need no conversion, and the pixel passes through with its alpha.
  bool sourceMono = source.surface().monochrome(), destMono = dest.surface().monochrome();
  if (sourceMono && !destMono) return pixelOf(s == kWhite ? dest.state.bkColour : dest.state.textColour);
  // The alpha bits are masked off first, or a background pixel carrying alpha would not be
  // recognised.
  if (!sourceMono && destMono) return (s & kRgbMask) == pixelOf(source.state.bkColour) ? kWhite : kBlack;
  return s;
}

// The common path of BitBlt, StretchBlt and PatBlt. Each visible pixel gathers up to three inputs,
// source, pattern and current destination, and the raster operation joins them.
BOOL blit(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int xSource, int ySource,
          int widthSource, int heightSource, DWORD rop) {
  return paintOn(destHandle, [&](DeviceContext& dest) {
    bool usesSource = ropUsesSource(rop);
    // The source handle is looked up only when the operation reads a source, which is what lets
    // PatBlt pass null.
    DeviceContext* source = usesSource ? findDc(sourceHandle) : nullptr;
    if (usesSource && !source) return FALSE;
    Extent to = deviceExtent(dest, x, y, width, height);
    // Sampling and painting are limited to the surface, so a huge destination rectangle costs no
    // more than the pixels it can reach.
    RECT window = intersection(to.rect, dest.deviceBounds());
    BrushPaint pattern = BrushPaint::of(dest, dest.state.brush);
    Sampled sampled;
    if (source)
      sampled = sample(*source, deviceExtent(*source, xSource, ySource, widthSource, heightSource), to, window);
    Painter painter(dest);
    for (int py = window.top; py < window.bottom; ++py)
      for (int px = window.left; px < window.right; ++px) {
        if (!painter.visible(px, py)) continue;
        Pixel s = 0;
        if (source) {
          // No source pixel here, so the destination is left alone instead of being combined with
          // 0.
          if (!sampled.at(px, py, s)) continue;
          s = convert(s, *source, dest);
        }
        // The answer of pattern.at is not looked at, so p needs a defined value beforehand.
        Pixel p = 0;
        pattern.at(px, py, p);
        // A plain copy keeps the source's alpha, as a 32-bit DIB expects.
        Pixel result = rop == SRCCOPY ? s : applyRop3(rop, p, s, painter.read(px, py));
        painter.write(px, py, result);
      }
    return TRUE;
  });
}

// Adding 127 makes the division by 255 round to nearest: s 200 and d 100 with weights 128 and 127
// give 38427 / 255 = 150. The clamp matters when the weights add up to more than 255, as they can
// with per-pixel alpha.
Pixel blendChannel(int s, int d, int sourceWeight, int destWeight) {
  int value = (s * sourceWeight + d * destWeight + 127) / 255;
  return static_cast<Pixel>(std::clamp(value, 0, 255));
}

}  // namespace

extern "C" {

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
  // The same size is used for both sides, but each DC maps it with its own mapping, so the copy
  // still stretches when the two mappings differ.
  return blit(dest, x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop) {
  return blit(dest, x, y, width, height, source, xSource, ySource, widthSource, heightSource, rop);
}

// The source rectangle onto the parallelogram of three destination points
// (its upper-left, upper-right and lower-left corners), each destination
// pixel taking the source pixel nearest behind it. Masks are not taken.
BOOL PlgBlt(HDC destHandle, const POINT* points, HDC sourceHandle, int xSource, int ySource, int width, int height,
            HBITMAP mask, int, int) {
  if (!points || width <= 0 || height <= 0 || mask) return FALSE;
  return paintOn(destHandle, [&](DeviceContext& dest) {
    DeviceContext* source = findDc(sourceHandle);
    if (!source) return FALSE;
    const POINT a = dest.toDevice(points[0]), b = dest.toDevice(points[1]), c = dest.toDevice(points[2]);
    // Destination = a + u * (b - a) + v * (c - a), u and v from 0 to 1.
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
    // Zero when the three points lie on one line: the shape has no area and the equations below
    // have no single solution.
    const double determinant = ux * vy - uy * vx;
    if (determinant == 0) return FALSE;
    const POINT from = source->toDevice(POINT{xSource, ySource});
    // The fourth corner is b + c - a and must be counted too. Corners (0,0), (10,0) and (4,10) put
    // it at (14,10), so the box is 14 wide, not 10.
    RECT box{std::min({a.x, b.x, c.x, b.x + c.x - a.x}), std::min({a.y, b.y, c.y, b.y + c.y - a.y}),
             std::max({a.x, b.x, c.x, b.x + c.x - a.x}), std::max({a.y, b.y, c.y, b.y + c.y - a.y})};
    const RECT window = intersection(box, dest.deviceBounds());
    const RECT bounds = source->deviceBounds();
    const Raster& raster = source->surface();
    std::vector<Pixel> taken;
    std::vector<bool> present;
    // Held at 0 or above, because a negative size turned into size_t would ask for an enormous
    // buffer.
    const int ww = std::max(0L, static_cast<long>(window.right - window.left));
    const int wh = std::max(0L, static_cast<long>(window.bottom - window.top));
    taken.assign(static_cast<size_t>(ww) * static_cast<size_t>(wh), 0);
    present.assign(taken.size(), false);
    for (int py = window.top; py < window.bottom; ++py)
      for (int px = window.left; px < window.right; ++px) {
        // Measured from the pixel's centre, relative to corner a.
        const double dx = px + 0.5 - a.x, dy = py + 0.5 - a.y;
        // Solves the equation above for u and v. With the corners (0,0), (10,0) and (4,10) the
        // determinant is 100; pixel (6,5) has dx 6.5 and dy 5.5, so u = (65 - 22) / 100 = 0.43 and
        // v = 55 / 100 = 0.55. A source 100 wide is then read at column 43.
        const double u = (dx * vy - dy * vx) / determinant, v = (ux * dy - uy * dx) / determinant;
        // The box also holds pixels outside the slanted shape, and they drop out here. The upper
        // end is excluded because u = 1 would address the column just past the source rectangle.
        if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
        const int sx = from.x + static_cast<int>(u * width), sy = from.y + static_cast<int>(v * height);
        if (sx < bounds.left || sx >= bounds.right || sy < bounds.top || sy >= bounds.bottom) continue;
        const size_t at = static_cast<size_t>(py - window.top) * static_cast<size_t>(ww) +
                          static_cast<size_t>(px - window.left);
        taken[at] = convert(raster.get(sx + source->surfaceOffsetX(), sy + source->surfaceOffsetY()), *source, dest);
        present[at] = true;
      }
    // Painting starts only after the whole source has been read, so a DC can be copied onto
    // itself.
    Painter painter(dest);
    for (int py = window.top; py < window.bottom; ++py)
      for (int px = window.left; px < window.right; ++px) {
        // Must be the same index formula as in the sampling pass.
        const size_t at = static_cast<size_t>(py - window.top) * static_cast<size_t>(ww) +
                          static_cast<size_t>(px - window.left);
        if (present[at] && painter.visible(px, py)) painter.write(px, py, taken[at]);
      }
    return TRUE;
  });
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  // There is no source DC to read, so operations that need one are refused; the zero source
  // arguments below are then never used.
  if (ropUsesSource(rop)) return FALSE;
  return blit(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

BOOL TransparentBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int xSource,
                    int ySource, int widthSource, int heightSource, UINT transparent) {
  // Negative sizes are refused, so mirroring can come only from the mappings of the two DCs.
  if (width < 0 || height < 0 || widthSource < 0 || heightSource < 0) return FALSE;
  return paintOn(destHandle, [&](DeviceContext& dest) {
    DeviceContext* source = findDc(sourceHandle);
    if (!source) return FALSE;
    Extent to = deviceExtent(dest, x, y, width, height);
    RECT window = intersection(to.rect, dest.deviceBounds());
    Sampled sampled =
        sample(*source, deviceExtent(*source, xSource, ySource, widthSource, heightSource), to, window);
    Pixel key = pixelOf(transparent);
    Painter painter(dest);
    for (int py = window.top; py < window.bottom; ++py)
      for (int px = window.left; px < window.right; ++px) {
        Pixel s;
        if (!sampled.at(px, py, s)) continue;
        s = convert(s, *source, dest);
        // Compared after conversion, so for a monochrome source on a colour destination the key is
        // matched against the destination's text and background colours. Alpha plays no part in
        // the match, but it is written with the pixels that are copied.
        if ((s & kRgbMask) == key) continue;
        painter.write(px, py, s);
      }
    return TRUE;
  });
}

BOOL AlphaBlend(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int xSource, int ySource,
                int widthSource, int heightSource, BLENDFUNCTION blend) {
  if (width < 0 || height < 0 || widthSource < 0 || heightSource < 0 || blend.BlendOp != AC_SRC_OVER) return FALSE;
  return paintOn(destHandle, [&](DeviceContext& dest) {
    DeviceContext* source = findDc(sourceHandle);
    if (!source) return FALSE;
    // The whole source rectangle has to fit its surface, even the part whose destination would be
    // clipped away. The blit functions above skip missing pixels instead.
    Extent from = deviceExtent(*source, xSource, ySource, widthSource, heightSource);
    RECT bounds = source->deviceBounds();
    if (from.rect.left < bounds.left || from.rect.top < bounds.top || from.rect.right > bounds.right ||
        from.rect.bottom > bounds.bottom)
      return FALSE;  // Windows refuses a source outside its surface
    Extent to = deviceExtent(dest, x, y, width, height);
    RECT window = intersection(to.rect, dest.deviceBounds());
    Sampled sampled = sample(*source, from, to, window);
    int constant = blend.SourceConstantAlpha;
    bool perPixel = blend.AlphaFormat & AC_SRC_ALPHA;
    Painter painter(dest);
    for (int py = window.top; py < window.bottom; ++py)
      for (int px = window.left; px < window.right; ++px) {
        Pixel s;
        if (!sampled.at(px, py, s) || !painter.visible(px, py)) continue;
        Pixel d = painter.read(px, py);
        // Source channels are scaled by the constant alpha; the destination
        // keeps what the (scaled) source alpha leaves.
        int sourceAlpha = perPixel ? (alphaOf(s) * constant + 127) / 255 : constant;
        // With pixel alpha 128 and constant 128, the source alpha is (16384 + 127) / 255 = 64 and
        // the destination keeps 191.
        int keep = 255 - sourceAlpha;
        // With AC_SRC_ALPHA the colour channels already hold their pixel's alpha, so only the
        // constant is applied; multiplying by sourceAlpha would count that alpha twice. Otherwise
        // the weight is the constant itself, and weight and keep add up to 255.
        int weight = perPixel ? constant : sourceAlpha;
        Pixel result = (blendChannel(alphaOf(s), alphaOf(d), weight, keep) << 24) |
                       (blendChannel(redOf(s), redOf(d), weight, keep) << 16) |
                       (blendChannel(greenOf(s), greenOf(d), weight, keep) << 8) |
                       blendChannel(blueOf(s), blueOf(d), weight, keep);
        painter.write(px, py, result);
      }
    return TRUE;
  });
}

// The vertices are shared: each mesh element names its corners by index. A bad index ends the call
// with FALSE, and the elements before it stay painted.
BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG vertexCount, PVOID mesh, ULONG meshCount, ULONG mode) {
  if (!vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    Painter painter(dc);
    auto colourAt = [](const TRIVERTEX& v) {
      // Vertex colours have 16 bits with the 8-bit value in the high byte: 0xFF00 / 256 gives 255.
      return std::array<double, 3>{v.Red / 256.0, v.Green / 256.0, v.Blue / 256.0};
    };
    auto pixelFrom = [](double r, double g, double b) {
      // The clamp is needed at the top end: 0xFFFF / 256 is 255.996, which rounds to 256.
      auto channel = [](double c) { return std::clamp(static_cast<int>(std::lround(c)), 0, 255); };
      return makePixel(channel(r), channel(g), channel(b));
    };
    for (ULONG m = 0; m < meshCount; ++m) {
      if (mode == GRADIENT_FILL_TRIANGLE) {
        const auto& t = static_cast<const GRADIENT_TRIANGLE*>(mesh)[m];
        if (t.Vertex1 >= vertexCount || t.Vertex2 >= vertexCount || t.Vertex3 >= vertexCount) return FALSE;
        const TRIVERTEX* v[3] = {&vertices[t.Vertex1], &vertices[t.Vertex2], &vertices[t.Vertex3]};
        POINT p[3];
        for (int i = 0; i < 3; ++i) p[i] = dc.toDevice(POINT{v[i]->x, v[i]->y});
        // Twice the signed area. The sign depends on the order of the corners, and it cancels out
        // in the weights below, so either order works.
        double area = static_cast<double>(p[1].x - p[0].x) * (p[2].y - p[0].y) -
                      static_cast<double>(p[2].x - p[0].x) * (p[1].y - p[0].y);
        // Corners on one line cover nothing, and the weights would divide by zero.
        if (area == 0) continue;
        int count = 3;
        for (const Span& span : polygonSpans(p, &count, 1, ALTERNATE))
          for (int x = span.x0; x < span.x1; ++x) {
            double cx = x + 0.5, cy = span.y + 0.5;
            // Each weight is the share of the triangle opposite its corner, as seen from the
            // pixel's centre: 1 at the corner itself, falling to 0 on the opposite side. The third
            // follows because the three add up to 1.
            double w1 = ((p[1].x - cx) * (p[2].y - cy) - (p[2].x - cx) * (p[1].y - cy)) / area;
            double w2 = ((p[2].x - cx) * (p[0].y - cy) - (p[0].x - cx) * (p[2].y - cy)) / area;
            double w3 = 1 - w1 - w2;
            auto c0 = colourAt(*v[0]), c1 = colourAt(*v[1]), c2 = colourAt(*v[2]);
            painter.write(x, span.y,
                          pixelFrom(w1 * c0[0] + w2 * c1[0] + w3 * c2[0], w1 * c0[1] + w2 * c1[1] + w3 * c2[1],
                                    w1 * c0[2] + w2 * c1[2] + w3 * c2[2]));
          }
        continue;
      }
      const auto& r = static_cast<const GRADIENT_RECT*>(mesh)[m];
      if (r.UpperLeft >= vertexCount || r.LowerRight >= vertexCount) return FALSE;
      const TRIVERTEX& a = vertices[r.UpperLeft];
      const TRIVERTEX& b = vertices[r.LowerRight];
      RECT box = dc.toDevice(RECT{a.x, a.y, b.x, b.y});
      // Where the first vertex lands in device space; comparing it with the box tells from which
      // side the colours run.
      POINT first = dc.toDevice(POINT{a.x, a.y});
      auto ca = colourAt(a), cb = colourAt(b);
      bool horizontal = mode == GRADIENT_FILL_RECT_H;
      int length = horizontal ? box.right - box.left : box.bottom - box.top;
      // Only the loop is clipped. The position along the gradient is still measured from the full
      // box, so a partly hidden fill keeps its colours in place.
      RECT visible = intersection(box, painter.clipBox());
      for (int y = visible.top; y < visible.bottom; ++y)
        for (int x = visible.left; x < visible.right; ++x) {
          int along = horizontal ? x - box.left : y - box.top;
          bool reversed = horizontal ? first.x != box.left : first.y != box.top;
          // Dividing by length - 1 gives the last pixel the full second colour: length 5 yields 0,
          // 0.25, 0.5, 0.75 and 1. A length of 1 would divide by zero and takes the first colour.
          double t = length > 1 ? static_cast<double>(reversed ? length - 1 - along : along) / (length - 1) : 0;
          painter.write(
              x, y,
              pixelFrom(ca[0] + (cb[0] - ca[0]) * t, ca[1] + (cb[1] - ca[1]) * t, ca[2] + (cb[2] - ca[2]) * t));
        }
    }
    return TRUE;
  });
}

}  // extern "C"
