#pragma once
// PNG bytes of a raster, for files, the PNG raster driver and printer pages.
#include "Raster.h"

#include <win32/GdiTypes.h>

#include <string>

namespace zgdi {

// The area of the raster as an 8-bit RGB PNG; parts of the area beyond the
// raster are white. false with a reason (when error is not null).
bool encodePng(const Raster& raster, const RECT& area, std::string& bytes, std::string* error);

}  // namespace zgdi
