#pragma once
// penraster's processing mode 1: the page arrives as one metafile, is
// rendered at device resolution and written as one RTL raster by a worker
// thread, so that the host's call returns once the page is taken over.
#include "HpglJob.h"
#include "PageRip.h"

namespace penraster {

// Entry 36: 1 when the worker has the page, 0 when it could not be started.
int pageMetafile(HT_Job* job, HENHMETAFILE metafile, const wchar_t* text);

// Waits for the page's worker: -1 when none ran, else its result; after a
// failure the next pair is absolute.
int finishPage(drivers::HpglJobState& state);

}  // namespace penraster
