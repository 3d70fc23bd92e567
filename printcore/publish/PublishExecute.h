#pragma once
// Publishing a job described by a publish job record (KvPlDSDData): the
// way the managed interface publishes.
#include <printcore/PrintcoreApi.h>

#include <drawing/OdResult.h>

class KvPlDSDData;
class KvPlPlotConfig;

// Publishes the job's sheets through the publish manager; the
// configuration only has to fit the job's sheet type. Reports nothing.
PRINTCORE_API void kvplPublishExecute(KvPlDSDData job, KvPlPlotConfig* config, bool showProgress);

// The same, telling why nothing was published: eInvalidInput for a job
// without sheets or a configuration that is missing or does not fit the
// sheet type, eUserBreak when no output file was chosen, else what
// zarnPublish answers, or eInvalidPlotInfo when a sheet could not be
// prepared (its drawing, layout or page setup not found; the others are
// published and the command line names it).
PRINTCORE_API OdResult zarnPublishExecute(const KvPlDSDData& job, KvPlPlotConfig* config, bool showProgress);
