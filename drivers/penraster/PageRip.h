#pragma once
// A whole page rendered from its metafile at device resolution and written
// as one RTL raster that ends the job (processing mode 1).
#include "RtlRip.h"

#include <win32/Metafile.h>

#include <string>

namespace penraster {

// All the worker needs, taken from the job at hand-over: it never touches
// the job state, which the host may free once it has waited for the page.
struct PageRipJob {
  IPortWriter* writer = nullptr;
  int width = 0;   // device pixels (capability 8)
  int height = 0;  // capability 10
  int dpi = 300;
  int colour = 0;       // "COLOR"
  int compression = 0;  // the block's raster compression choice
  HENHMETAFILE metafile = nullptr;  // the worker's own copy; deleted when ripped
  std::string prefix;               // the vector stream's pending end
};

// Rips the page into the output and ends the output either way: the end of
// job written and the port writer closed. 1 when the whole page was
// written, 0 when the rip failed, the output refused or the user cancelled.
int ripPage(PageRipJob& page, IDrawCallback* progress);

}  // namespace penraster
