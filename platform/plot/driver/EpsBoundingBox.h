#pragma once
// An EPS's exact box. cairo states the whole points that hold the page
// ("%%BoundingBox:") and hangs the page from that box's top; a paper that
// is not whole points (ISO sizes) also gets "%%HiResBoundingBox:", its own
// extent there, so that a program placing the picture trims no paper and
// adds no strip.
#include <string>

namespace zplot {

// Adds the line after cairo's box for a page of width by height points;
// the bytes stay as they were for whole points or a header of any other
// shape.
void addEpsHiResBoundingBox(std::string& eps, double width, double height);

}  // namespace zplot
