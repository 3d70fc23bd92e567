#pragma once
// The drawing library's view of the host application: it makes databases
// and knows the working database, the one the current document edits (the
// host sets it when a document becomes current).
#include <drawing/DbDatabase.h>
#include <drawing/RxObject.h>

class OdDbPlotSettingsValidator;

class OdDbHostAppServices : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbHostAppServices);

  // A new database; with defaultDrawing it holds what a new drawing holds.
  virtual OdDbDatabasePtr createDatabase(bool defaultDrawing = true) const;
  // A new database read from the drawing file (OdDbDatabase::readFile);
  // throws OdError for a file that cannot be read.
  virtual OdDbDatabasePtr readFile(const OdString& fileName) const;

  // The process's plot settings validator (drawing/DbPlotSettingsValidator.h).
  virtual OdDbPlotSettingsValidator* plotSettingsValidator() const;

  // Not referenced: a database that goes stops being the working one.
  OdDbDatabase* workingDatabase() const;
  void setWorkingDatabase(OdDbDatabase* database);
};

// The process's services (never null).
OdDbHostAppServices* oddbHostApplicationServices();
