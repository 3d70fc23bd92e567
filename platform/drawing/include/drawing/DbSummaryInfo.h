#pragma once
// A drawing's summary information (what a file's properties sheet shows)
// and the times the drawing was created and last updated. The information
// is the xrecord "DWGPROPS" of the named-objects dictionary, as drawing
// files keep it; the times are the header's TDCREATE and TDUPDATE (a new
// database is created and updated "now", a drawing file's are read with it).
#include <drawing/OdResult.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <ctime>

class OdDbDatabase;

struct OdDbSummaryEntry {
  OdString key;
  OdString value;
};

struct OdDbDatabaseSummaryInfo {
  OdString title;
  OdString subject;
  OdString author;
  OdString keywords;
  OdString comments;
  OdArray<OdDbSummaryEntry> customEntries;  // in the order they were added
};

// Empty for a null database or one without the xrecord.
OdDbDatabaseSummaryInfo oddbGetSummaryInfo(const OdDbDatabase* database);
// Replaces the whole information (making the xrecord when missing).
// eInvalidInput for a custom entry whose key is empty or holds "=";
// eNoDatabase for a null database.
OdResult oddbPutSummaryInfo(OdDbDatabase* database, const OdDbDatabaseSummaryInfo& info);

// Seconds since the epoch; 0 for a null database.
std::time_t oddbDrawingCreated(const OdDbDatabase* database);
std::time_t oddbDrawingUpdated(const OdDbDatabase* database);
void oddbSetDrawingTimes(OdDbDatabase* database, std::time_t created, std::time_t updated);
