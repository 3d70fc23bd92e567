/*
 * Provides the process-wide host services object, made on first use, and through it new databases,
 * the plot settings validator and the working database.
 */
#include <drawing/DbHostAppServices.h>
#include <drawing/DbPlotSettingsValidator.h>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbHostAppServices, OdRxObject)

namespace {

// One pointer shared by all service objects. It does not own the database or keep it alive, and
// stays as set until setWorkingDatabase() is called again.
OdDbDatabase* g_workingDatabase = nullptr;

}  // namespace

OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool defaultDrawing) const {
  OdDbDatabasePtr database = OdDbDatabase::createObject();
  if (defaultDrawing)
    database->initialize();
  return database;
}

OdDbDatabase* OdDbHostAppServices::workingDatabase() const {
  return g_workingDatabase;
}

void OdDbHostAppServices::setWorkingDatabase(OdDbDatabase* database) {
  g_workingDatabase = database;
}

OdDbHostAppServices* oddbHostApplicationServices() {
  // Never freed: databases may go after static destructors have run.
  static OdDbHostAppServices* services = new OdStaticRxObject<OdDbHostAppServices>;
  return services;
}

OdDbPlotSettingsValidator* OdDbHostAppServices::plotSettingsValidator() const {
  static OdDbPlotSettingsValidator validator;
  return &validator;
}
