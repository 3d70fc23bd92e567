// Rectangle fills and frames of user32, the 3D edges and the frame
// controls (check boxes, radio buttons, arrows) in the classic look.
#include <win32/Gdi.h>

#include "Painting.h"
#include "SysColors.h"

#include <algorithm>

using namespace zgdi;

namespace {

Pixel sys(int index) { return pixelOf(sysColour(index)); }

void fill(Painter& painter, const RECT& r, Pixel colour) {
  painter.fillRect(r, BrushPaint::solid(colour), R2_COPYPEN);
}

// One ring of a 3D edge: the top and left sides in one colour, the bottom
// and right sides (corners included) in the other.
void edgeRing(Painter& painter, RECT& r, UINT flags, Pixel topLeft, Pixel bottomRight) {
  if (flags & BF_LEFT) fill(painter, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  if (flags & BF_TOP) fill(painter, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  if (flags & BF_RIGHT) fill(painter, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  if (flags & BF_BOTTOM) fill(painter, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
}

void drawEdge(Painter& painter, RECT& r, UINT edge, UINT flags) {
  if (flags & BF_MONO) {
    if (edge & BDR_OUTER) edgeRing(painter, r, flags, sys(COLOR_WINDOWFRAME), sys(COLOR_WINDOWFRAME));
    if (edge & BDR_INNER) edgeRing(painter, r, flags, sys(COLOR_WINDOW), sys(COLOR_WINDOW));
  } else if (flags & BF_FLAT) {
    if (edge & BDR_OUTER) edgeRing(painter, r, flags, sys(COLOR_BTNSHADOW), sys(COLOR_BTNSHADOW));
    if (edge & BDR_INNER) edgeRing(painter, r, flags, sys(COLOR_BTNFACE), sys(COLOR_BTNFACE));
  } else {
    if (edge & BDR_RAISEDOUTER)
      edgeRing(painter, r, flags, sys(COLOR_3DLIGHT), sys(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
      edgeRing(painter, r, flags, sys(COLOR_BTNSHADOW), sys(COLOR_BTNHIGHLIGHT));
    if (edge & BDR_RAISEDINNER)
      edgeRing(painter, r, flags, sys(COLOR_BTNHIGHLIGHT), sys(COLOR_BTNSHADOW));
    else if (edge & BDR_SUNKENINNER)
      edgeRing(painter, r, flags, sys(COLOR_3DDKSHADOW), sys(COLOR_3DLIGHT));
  }
  if ((flags & BF_MIDDLE) && !rectEmpty(r))
    fill(painter, r, sys((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
}

// A square of side `side` at the left of r, centred vertically.
RECT squareAtLeft(const RECT& r) {
  int side = std::min(r.right - r.left, r.bottom - r.top);
  int top = r.top + (r.bottom - r.top - side) / 2;
  return RECT{r.left, top, r.left + side, top + side};
}

// A tick scaled to the box: a short stroke down-right, a long one up-right.
void tick(Painter& painter, const RECT& box, Pixel colour) {
  int w = box.right - box.left, h = box.bottom - box.top;
  int thickness = std::max(1, (h + 1) / 4);
  POINT a{box.left + w / 6, box.top + h / 2};
  POINT b{box.left + w * 2 / 5, box.top + h * 3 / 4};
  POINT c{box.left + w * 5 / 6, box.top + h / 4};
  PenPaint pen;
  pen.width = 1;
  pen.colour = colour;
  for (int t = 0; t < thickness; ++t) {
    painter.line(POINT{a.x, a.y + t}, POINT{b.x, b.y + t}, pen, R2_COPYPEN);
    painter.line(POINT{b.x, b.y + t}, POINT{c.x + 1, c.y + t - 1}, pen, R2_COPYPEN);
  }
}

enum class Arrow { Up, Down, Left, Right };

// A filled triangle pointing `direction`, centred in r, about a third of its size.
void arrow(Painter& painter, const RECT& r, Arrow direction, Pixel colour) {
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 3);
  // Row i from the tip is 2i + 1 pixels wide.
  for (int i = 0; i < size; ++i) {
    int half = i;
    switch (direction) {
      case Arrow::Up:
        fill(painter, RECT{cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1}, colour);
        break;
      case Arrow::Down:
        fill(painter, RECT{cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1}, colour);
        break;
      case Arrow::Left:
        fill(painter, RECT{cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1}, colour);
        break;
      case Arrow::Right:
        fill(painter, RECT{cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1}, colour);
        break;
    }
  }
}

void button(Painter& painter, RECT r, UINT state) {
  bool pushed = state & (DFCS_PUSHED | DFCS_CHECKED);
  UINT flags = BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? BF_FLAT : 0) | ((state & DFCS_MONO) ? BF_MONO : 0);
  drawEdge(painter, r, pushed ? EDGE_SUNKEN : EDGE_RAISED, flags);
}

void checkBox(Painter& painter, const RECT& r, UINT state) {
  RECT box = squareAtLeft(r);
  bool inactive = state & (DFCS_INACTIVE | DFCS_PUSHED);
  drawEdge(painter, box, EDGE_SUNKEN, BF_RECT);
  fill(painter, box, sys(inactive ? COLOR_BTNFACE : COLOR_WINDOW));
  if (state & DFCS_CHECKED) tick(painter, box, sys((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
}

void radioButton(Painter& painter, const RECT& r, UINT state) {
  RECT box = squareAtLeft(r);
  int side = box.right - box.left;
  PenPaint outline;
  outline.colour = sys(COLOR_BTNSHADOW);
  std::vector<Span> outer = roundBoxSpans(box, side, side);
  RECT innerBox{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  std::vector<Span> inner = roundBoxSpans(innerBox, side - 2, side - 2);
  bool inactive = state & (DFCS_INACTIVE | DFCS_PUSHED);
  painter.fillSpans(inner, BrushPaint::solid(sys(inactive ? COLOR_BTNFACE : COLOR_WINDOW)), R2_COPYPEN);
  painter.fillRing(outer, inner, outline, R2_COPYPEN);
  if (state & DFCS_CHECKED) {
    int dot = std::max(2, side / 3);
    int left = box.left + (side - dot) / 2, top = box.top + (side - dot) / 2;
    painter.fillSpans(roundBoxSpans(RECT{left, top, left + dot, top + dot}, dot, dot),
                      BrushPaint::solid(sys((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT)),
                      R2_COPYPEN);
  }
}

// Menu marks are monochrome: a black mark on white, for use as a mask.
void menuMark(Painter& painter, const RECT& r, UINT state) {
  fill(painter, r, kWhite);
  switch (state & 0xFF) {
    case DFCS_MENUCHECK: tick(painter, r, kBlack); break;
    case DFCS_MENUBULLET: {
      int w = r.right - r.left, h = r.bottom - r.top;
      int dot = std::max(2, std::min(w, h) / 3);
      int left = r.left + (w - dot) / 2, top = r.top + (h - dot) / 2;
      painter.fillSpans(roundBoxSpans(RECT{left, top, left + dot, top + dot}, dot, dot), BrushPaint::solid(kBlack),
                        R2_COPYPEN);
      break;
    }
    case DFCS_MENUARROWRIGHT: arrow(painter, r, Arrow::Left, kBlack); break;
    default: arrow(painter, r, Arrow::Right, kBlack); break;
  }
}

void scrollButton(Painter& painter, RECT r, UINT state) {
  button(painter, r, state);
  Pixel colour = sys((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  switch (state & 0xFF) {
    case DFCS_SCROLLUP: arrow(painter, r, Arrow::Up, colour); break;
    case DFCS_SCROLLLEFT: arrow(painter, r, Arrow::Left, colour); break;
    case DFCS_SCROLLRIGHT: arrow(painter, r, Arrow::Right, colour); break;
    default: arrow(painter, r, Arrow::Down, colour); break;
  }
}

void captionButton(Painter& painter, RECT r, UINT state) {
  button(painter, r, state);
  Pixel colour = sys((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  int w = r.right - r.left, h = r.bottom - r.top;
  RECT mark{r.left + w / 4, r.top + h / 4, r.right - w / 4, r.bottom - h / 4};
  PenPaint pen;
  pen.colour = colour;
  pen.width = std::max(1, h / 8);
  switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE:
      painter.line(POINT{mark.left, mark.top}, POINT{mark.right, mark.bottom}, pen, R2_COPYPEN);
      painter.line(POINT{mark.left, mark.bottom - 1}, POINT{mark.right, mark.top - 1}, pen, R2_COPYPEN);
      break;
    case DFCS_CAPTIONMIN: fill(painter, RECT{mark.left, mark.bottom - 2, mark.right, mark.bottom}, colour); break;
    default:
      fill(painter, RECT{mark.left, mark.top, mark.right, mark.top + 2}, colour);
      fill(painter, RECT{mark.left, mark.top, mark.left + 1, mark.bottom}, colour);
      fill(painter, RECT{mark.right - 1, mark.top, mark.right, mark.bottom}, colour);
      fill(painter, RECT{mark.left, mark.bottom - 1, mark.right, mark.bottom}, colour);
      break;
  }
}

}  // namespace

extern "C" {

int FillRect(HDC hdc, const RECT* rect, HBRUSH brushHandle) {
  if (!rect) return 0;
  return paintOn(hdc, [&](DeviceContext& dc) {
    BrushObject* brush = resolveBrush(brushHandle);
    if (!brush) return FALSE;
    if (dc.state.mapMode == MM_TEXT && IsRectEmpty(rect)) return TRUE;
    Painter painter(dc);
    painter.fillRect(dc.toDevice(*rect), BrushPaint::of(dc, brush), R2_COPYPEN);
    return TRUE;
  });
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brushHandle) {
  if (!rect) return 0;
  return paintOn(hdc, [&](DeviceContext& dc) {
    BrushObject* brush = resolveBrush(brushHandle);
    if (!brush) return FALSE;
    RECT r = dc.toDevice(*rect);
    if (rectEmpty(r)) return TRUE;
    Painter painter(dc);
    BrushPaint paint = BrushPaint::of(dc, brush);
    for (const RECT& side :
         {RECT{r.left, r.top, r.right, r.top + 1}, RECT{r.left, r.bottom - 1, r.right, r.bottom},
          RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}})
      painter.fillRect(side, paint, R2_COPYPEN);
    return TRUE;
  });
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    RECT r = intersection(dc.toDevice(*rect), dc.deviceBounds());
    Painter painter(dc);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (painter.visible(x, y)) painter.write(x, y, ~painter.read(x, y) & kRgbMask);
    return TRUE;
  });
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    RECT r = dc.toDevice(*rect);
    if (rectEmpty(r)) return TRUE;
    Painter painter(dc);
    auto dot = [&](int x, int y) {
      if ((x + y) % 2 == 0 && painter.visible(x, y)) painter.write(x, y, ~painter.read(x, y) & kRgbMask);
    };
    for (int x = r.left; x < r.right; ++x) {
      dot(x, r.top);
      if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
      dot(r.left, y);
      if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    return TRUE;
  });
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  if (!rect) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    RECT r = dc.toDevice(*rect);
    Painter painter(dc);
    if (!(flags & BF_DIAGONAL)) drawEdge(painter, r, edge, flags);
    if (flags & BF_ADJUST) {
      POINT a = dc.toLogical(POINT{r.left, r.top}), b = dc.toLogical(POINT{r.right, r.bottom});
      *rect = RECT{a.x, a.y, b.x, b.y};
    }
    return TRUE;
  });
}

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
  if (!rect) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    RECT r = dc.toDevice(*rect);
    Painter painter(dc);
    switch (type) {
      case DFC_BUTTON:
        if (state & DFCS_BUTTONPUSH)
          button(painter, r, state);
        else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK))
          radioButton(painter, r, state);
        else
          checkBox(painter, r, state);
        break;
      case DFC_MENU:
      case DFC_POPUPMENU: menuMark(painter, r, state); break;
      case DFC_SCROLL: scrollButton(painter, r, state); break;
      case DFC_CAPTION: captionButton(painter, r, state); break;
      default: return FALSE;
    }
    if ((state & DFCS_ADJUSTRECT) && (type == DFC_BUTTON || type == DFC_SCROLL || type == DFC_CAPTION))
      InflateRect(rect, -2, -2);
    return TRUE;
  });
}

}  // extern "C"
