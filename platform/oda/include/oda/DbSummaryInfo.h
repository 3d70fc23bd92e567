#pragma once
// A drawing's summary information (what a file's properties sheet shows)
// and the times the drawing was created and last updated. Kept with the
// database in memory; a new database is created and updated "now".
#include <oda/OdArray.h>
#include <oda/OdString.h>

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

// Empty for a null database.
OdDbDatabaseSummaryInfo oddbGetSummaryInfo(const OdDbDatabase* database);
void oddbPutSummaryInfo(OdDbDatabase* database, const OdDbDatabaseSummaryInfo& info);

// Seconds since the epoch; 0 for a null database.
std::time_t oddbDrawingCreated(const OdDbDatabase* database);
std::time_t oddbDrawingUpdated(const OdDbDatabase* database);
void oddbSetDrawingTimes(OdDbDatabase* database, std::time_t created, std::time_t updated);
