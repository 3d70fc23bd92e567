#pragma once
// Drawing files read for the sheets of a publish list (not part of the
// exported interface).
#include <printcore/publish/PublishManager.h>

#include <drawing/DbDatabase.h>

// The drawing file read into a new database, or null when it cannot be.
OdDbDatabasePtr readPublishDrawingFile(const OdString& path);

// The sheets of a drawing come one after the other (a sheet list holds them
// so, a publish job lists them so): the last drawing file read is kept while
// a list loads or a job's sheets are added, so that a drawing is not read
// again for every one of its sheets (the time went with the square of its
// layouts). One at a time, as a list may name many large drawings.
struct PublishManager::DrawingsRead {
  OdString lastPath;
  OdDbDatabasePtr last;
  bool any = false;

  OdDbDatabasePtr read(const OdString& path);
};

// Keeps the drawings read for the manager's sheets while it lives.
class PublishDrawingsKept {
 public:
  explicit PublishDrawingsKept(PublishManager& manager);
  ~PublishDrawingsKept();
  PublishDrawingsKept(const PublishDrawingsKept&) = delete;
  PublishDrawingsKept& operator=(const PublishDrawingsKept&) = delete;

 private:
  PublishManager::Lists& m_lists;
  PublishManager::DrawingsRead m_read;
};
