#pragma once
// The papers the file drivers offer: the ISO and ANSI sheets of the
// vector drivers (PDF, EPS and the published formats), in tenths of a
// millimetre without margins, and the screen sizes of the picture
// drivers, in pixels. Every driver of a kind offers the same list, so a
// page setup moves between them without a paper changing its id.
#include "HdiDrivers.h"

#include <vector>

namespace zplot {

// A4 first (a new DEVMODE's paper), then A3 to A0, then Letter, Legal and
// ANSI B to E.
std::vector<DriverPaper> vectorPapers();
// UXGA first, then SXGA, XGA, SVGA and VGA.
std::vector<DriverPaper> pixelPapers();

}  // namespace zplot
