#pragma once
// Sheet list (DSD) files of a publish job record, through the publish
// manager's own reader and writer; the sections the manager does not know
// are kept as the job's unrecognised data, one "key=value" line each.
#include <drawing/OdString.h>

class KvPlDSDData;

// 0 when written; the file there before stays whole on failure.
int nbrWriteDsdFile(const KvPlDSDData& data, const OdString& path);
// 0 when read into the job; the file's failure code otherwise.
int nbrReadDsdFile(const OdString& path, KvPlDSDData& data);
