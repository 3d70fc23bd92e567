#pragma once
// penraster's pictures inside the vector stream: device-independent
// bitmaps and the host's image objects, sent as scaled RTL rasters.
#include "HpglJob.h"

#include <string>

namespace penraster {

// The modes of the stream (Hpgl2Output.cpp): a PE command's end, and the
// return from raster to vector mode.
void closePe(drivers::HpglJobState& state, std::string& text);
void leaveRaster(drivers::HpglJobState& state, std::string& text);

// Entries 45, 46 and 51.
int stretchDib(HT_Job* job, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
               int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int stretchDibAlpha(HT_Job* job, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int imageObject(HT_Job* job, HT_ImageObject* image);

}  // namespace penraster
