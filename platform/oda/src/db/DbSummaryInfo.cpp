/*
 * Gives access to the summary record and the created and updated times kept in a database's
 * implementation object. A null database reads as a default record or time 0, and writes to it are
 * ignored.
 */
#include <oda/DbSummaryInfo.h>

#include "DatabaseImpl.h"

OdDbDatabaseSummaryInfo oddbGetSummaryInfo(const OdDbDatabase* database) {
  return database ? database->impl()->summaryInfo : OdDbDatabaseSummaryInfo();
}

void oddbPutSummaryInfo(OdDbDatabase* database, const OdDbDatabaseSummaryInfo& info) {
  if (database) database->impl()->summaryInfo = info;
}

std::time_t oddbDrawingCreated(const OdDbDatabase* database) {
  return database ? database->impl()->createdTime : 0;
}

std::time_t oddbDrawingUpdated(const OdDbDatabase* database) {
  return database ? database->impl()->updatedTime : 0;
}

void oddbSetDrawingTimes(OdDbDatabase* database, std::time_t created, std::time_t updated) {
  if (!database) return;
  database->impl()->createdTime = created;
  database->impl()->updatedTime = updated;
}
