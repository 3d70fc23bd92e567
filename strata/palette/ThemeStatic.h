#pragma once
// ThemeStatic: an owner-drawn text line of the layer palette (the current
// layer, the information line): one line, vertically centred, 3 pixels in,
// in the window colours or, while the host theme is active, theme colours
// 48 (background) and 49 (text).
#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class ThemeStatic : public CStatic {
  DECLARE_DYNAMIC(ThemeStatic)

 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};

#pragma GCC visibility pop
