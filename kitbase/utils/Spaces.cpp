#include <kitbase/utils/Spaces.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Viewports.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>

namespace jwutads {

namespace {

// The short variable, or nothing when it cannot be read as one.
bool readShort(const wchar_t* name, short& value) { return getVar(name, value, true) == RTNORM; }

}  // namespace

bool isModelSpace() {
  short value = 0;
  if (readShort(L"TILEMODE", value) && value != 0) return true;
  return readShort(L"CVPORT", value) && value != 1;
}

OdDbObjectId getCurrentSpaceId() {
  short tilemode = 0;
  if (readShort(L"TILEMODE", tilemode) && tilemode != 1) {
    const OdDbObjectPtr viewport = kvedGetCurViewportObjectId().openObject(OdDb::kForRead);
    return viewport.isNull() ? OdDbObjectId() : viewport->ownerId();
  }
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  return database ? database->currentSpaceId() : OdDbObjectId();
}

OdDbObjectId getCurrentPSpaceId(const OdDbDatabase* db) {
  short tilemode = 0;
  if (readShort(L"TILEMODE", tilemode) && tilemode == 1) return OdDbObjectId();
  if (!db) db = kitbase::currentDocumentDatabase();
  return db ? db->getPaperSpaceId() : OdDbObjectId();
}

OdDbViewport* openCurViewPort(OdDb::OpenMode mode) {
  OdDbViewport* viewport = nullptr;
  return oddbOpenObject(viewport, kvedGetCurViewportObjectId(), mode) == eOk ? viewport : nullptr;
}

OdDbViewportTableRecord* openCurViewPortTableRecord(OdDb::OpenMode mode) {
  OdDbViewportTableRecord* record = nullptr;
  return oddbOpenObject(record, kvdbGetCurVportTableRecordId(), mode) == eOk ? record : nullptr;
}

}  // namespace jwutads
