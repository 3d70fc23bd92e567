#pragma once
// PNG bytes of a raster, for files, the PNG raster driver and printer pages.
#include "Raster.h"

#include <win32/GdiTypes.h>

#include <string>

namespace zgdi {

// The area of the raster as an 8-bit RGB PNG; parts of the area beyond the
// raster are white. A resolution given (dots an inch; dotsPerInchY 0 is
// dotsPerInchX) is recorded, so that readers show the picture at its size.
// false with a reason (when error is not null).
bool encodePng(const Raster& raster, const RECT& area, std::string& bytes, std::string* error,
               int dotsPerInchX = 0, int dotsPerInchY = 0);

}  // namespace zgdi
