#pragma once
// What each layout of write_layouts.py's drawing puts on its A4 sheet,
// plotted 1:1 from the layout's own settings with no margins: the box of
// each colour's ink in millimetres from the sheet's bottom left corner,
// as the viewports' scales, twist, frozen layers and clipping place it.
#include <testing/PngPicture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace zarn_layout_sheets {

// Ink of one colour: strongly that hue, as anti-aliased edges may not be.
inline bool isRed(uint32_t c) { return int(c >> 16) - int(std::max((c >> 8) & 0xFF, c & 0xFF)) > 100; }
inline bool isGreen(uint32_t c) { return int((c >> 8) & 0xFF) - int(std::max(c >> 16, c & 0xFF)) > 100; }
inline bool isBlue(uint32_t c) { return int(c & 0xFF) - int(std::max(c >> 16, (c >> 8) & 0xFF)) > 100; }
inline bool isMagenta(uint32_t c) { return int(std::min(c >> 16, c & 0xFF)) - int((c >> 8) & 0xFF) > 100; }
// Black ink: the viewports' borders (their layer's colour 7).
inline bool isBlack(uint32_t c) { return std::max({c >> 16, (c >> 8) & 0xFF, c & 0xFF}) < 96; }

struct InkBox {
  double left, bottom, right, top;  // millimetres; all 0 for no ink
};

struct Sheet {
  const char* layout;
  InkBox red, green, blue, magenta, black;
};

// The model's red line (100 long along x from the origin), green line (40
// up) and blue circle (radius 10 about 50,20, frozen in Half's viewport).
inline const Sheet kSheets[] = {
    {"Cover", {}, {}, {}, {10, 10, 60, 10}, {}},
    // 1:2 about 150,100 onto 50,20: the line 50 long from 125,90.
    {"Half", {125, 90, 175, 90}, {125, 90, 125, 110}, {}, {}, {110, 70, 190, 130}},
    // 2:1 about 140,110 onto 50,20: the line 200 long from 40,70.
    {"Double", {40, 70, 240, 70}, {40, 70, 40, 150}, {120, 90, 160, 130}, {}, {20, 40, 260, 180}},
    // 1:2.5 twisted a quarter turn about 150,100 onto the origin: the line
    // 40 up, the green one 16 to the left.
    {"Turned", {150, 100, 150, 140}, {134, 100, 150, 100}, {138, 116, 146, 124}, {}, {100, 50, 200, 150}},
    // 1:1 about 100,100 onto 50,0, clipped by the circle of radius 30 about
    // 100,100 (cyan): the line cut to 70..130, no rectangle of a border.
    {"Clipped", {70, 100, 130, 100}, {}, {90, 110, 110, 130}, {}, {}},
    // The viewport turned off shows nothing but its border (20..100 x
    // 30..90); the locked one 1:1 about 200,100 onto 50,20.
    {"Off", {150, 80, 250, 80}, {150, 80, 150, 120}, {190, 90, 210, 110}, {}, {20, 30, 260, 140}},
    {"Empty", {}, {}, {}, {}, {}},
};

// The ink of each colour on the page (rendered at dotsPerInch) is where
// the sheet says, within a millimetre; none where it says none.
inline void expectSheet(const ZarnPngPicture& page, double dotsPerInch, const Sheet& sheet, const std::string& out) {
  ASSERT_TRUE(page.read) << sheet.layout << ": " << page.error << out;
  const double dots = dotsPerInch / 25.4;
  const auto check = [&](const char* colour, bool (*is)(uint32_t), const InkBox& expected) {
    const ZarnPixelBox box = page.box(is);
    const bool none = expected.left == 0 && expected.right == 0 && expected.bottom == 0 && expected.top == 0;
    if (none) {
      EXPECT_TRUE(box.empty()) << sheet.layout << ": no " << colour << " ink expected" << out;
      return;
    }
    ASSERT_FALSE(box.empty()) << sheet.layout << ": no " << colour << " ink" << out;
    const double left = box.left / dots, right = box.right / dots;
    const double bottom = (page.height - box.bottom) / dots, top = (page.height - box.top) / dots;
    EXPECT_NEAR(left, expected.left, 1.0) << sheet.layout << " " << colour;
    EXPECT_NEAR(right, expected.right, 1.0) << sheet.layout << " " << colour;
    EXPECT_NEAR(bottom, expected.bottom, 1.0) << sheet.layout << " " << colour;
    EXPECT_NEAR(top, expected.top, 1.0) << sheet.layout << " " << colour;
  };
  check("red", isRed, sheet.red);
  check("green", isGreen, sheet.green);
  check("blue", isBlue, sheet.blue);
  check("magenta", isMagenta, sheet.magenta);
  check("black", isBlack, sheet.black);
}

}  // namespace zarn_layout_sheets
