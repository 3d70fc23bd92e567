/*
 * Gives GDI tests a surface to draw on through a DC and then inspect as plain memory. A Canvas
 * owns the DC and a DIB section, and its readers work on the section's bits, so clipping, mapping
 * modes or a selected object cannot alter what a test sees. A Selected borrows a DC, so declare it
 * after its Canvas: scope exit then restores the old object while the DC still exists.
 */
#pragma once
// A memory DC over a white 32-bit bitmap, and ways to look at its pixels.
#include <win32/Gdi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Colours the tests of this program share.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

class Canvas {
 public:
  Canvas(int width, int height, COLORREF background = RGB(255, 255, 255))
      : width_(width), height_(height), background_(background) {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so row 0 is the top one in memory. At 32 bits a
    // pixel the rows need no padding, which the offset sum in at() and setRaw() relies on.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    clear(background);
  }
  ~Canvas() {
    // A bitmap cannot be deleted while a DC has it selected, so the earlier one goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void clear(COLORREF colour) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) setRaw(x, y, colour);
  }

  // Straight from the bits, past any clip or mapping of the DC.
  COLORREF at(int x, int y) const {
    // The caller keeps x and y inside the bitmap. In a canvas 40 wide, pixel (3, 2) starts at byte
    // (2 * 40 + 3) * 4 = 332.
    const auto* p = static_cast<const unsigned char*>(bits_) + (static_cast<size_t>(y) * width_ + x) * 4;
    // Bytes lie blue, green, red; the fourth is left out, so whatever drawing writes there cannot
    // upset a comparison.
    return RGB(p[2], p[1], p[0]);
  }
  void setRaw(int x, int y, COLORREF colour) {
    auto* p = static_cast<unsigned char*>(bits_) + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
    p[3] = 0;
  }

  int count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += at(x, y) == colour;
    return n;
  }

  // The smallest rectangle holding every pixel that is not the background;
  // empty when there is none.
  RECT inkBounds() const {
    // Starts inside out, so the first ink pixel sets all four sides. Right and bottom are
    // exclusive: a lone pixel at (3, 2) gives {3,2,4,3}.
    RECT box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (at(x, y) != background_) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    if (box.right == 0) return RECT{0, 0, 0, 0};
    return box;
  }

  // Rows of '#' (not background) and '.', for readable expectations.
  std::string picture(const RECT& area) const {
    std::string text;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) text += at(x, y) == background_ ? '.' : '#';
      text += '\n';
    }
    return text;
  }

 private:
  int width_;
  int height_;
  // Set once by the constructor; clear() with another colour leaves it, and the whole canvas then
  // counts as ink.
  COLORREF background_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

// Selects an object for the scope and deletes it afterwards.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, previous_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_;
};

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
}

inline std::ostream& operator<<(std::ostream& out, const SIZE& s) {
  return out << '{' << s.cx << ',' << s.cy << '}';
}
