// The database's run-time classes, registered as the library loads
// (parents before their children).
#include <drawing/Db.h>
#include <drawing/DbArcAlignedText.h>
#include <drawing/DbFace.h>
#include <drawing/DbField.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbPlaceHolder.h>
#include <drawing/LyLayerFilter.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbRay.h>
#include <drawing/DbScale.h>
#include <drawing/DbSolid.h>
#include <drawing/DbHatch.h>
#include <drawing/DbHelix.h>
#include <drawing/DbSpline.h>
#include <drawing/DbTrace.h>
#include <drawing/DbRenderSettings.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/DbXline.h>

#include "annotations/AnnotationClasses.h"
#include "dimensions/DimensionClasses.h"
#include "kinds/EntityKindClasses.h"

// Both reactors name OdRxObject as their parent. The macros only define their run-time members;
// the rxInit calls in registerDatabaseClasses enter them in the class system.
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbObjectReactor, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbDatabaseReactor, OdRxObject)

// DbHyperlink.cpp: the hyperlink classes and the entities' extension.
void oddbRegisterHyperlinkClasses();

namespace {

// Runs once, from the initialiser of the constant at the end of the file, and so before any caller
// can ask for a class. Because that happens during static initialisation, the functions called
// here must not count on globals of other source files that are themselves set up at run time. A
// class added here belongs after its parent.
void registerDatabaseClasses() {
  OdDbFiler::rxInit();
  OdDbDwgFiler::rxInit();
  OdDbDxfFiler::rxInit();
  OdDbDwgMemoryFiler::rxInit();
  OdDbDxfMemoryFiler::rxInit();
  OdGiDrawable::rxInit();
  OdDbObject::rxInit();
  OdDbObjectReactor::rxInit();
  OdDbDatabaseReactor::rxInit();
  OdDbDatabase::rxInit();
  OdDbHostAppServices::rxInit();
  OdDbTransactionManager::rxInit();

  // The general record, iterator and table classes come first, as the concrete tables below build
  // on them.
  OdDbSymbolTableRecord::rxInit();
  OdDbSymbolTableIterator::rxInit();
  OdDbSymbolTable::rxInit();
  OdDbObjectIterator::rxInit();
  OdDbBlockTableRecord::rxInit();
  OdDbBlockTable::rxInit();
  OdDbLayerTableRecord::rxInit();
  OdDbLayerTable::rxInit();
  OdDbLinetypeTableRecord::rxInit();
  OdDbLinetypeTable::rxInit();
  OdDbTextStyleTableRecord::rxInit();
  OdDbTextStyleTable::rxInit();
  OdDbRegAppTableRecord::rxInit();
  OdDbRegAppTable::rxInit();
  OdDbDimStyleTableRecord::rxInit();
  OdDbDimStyleTable::rxInit();
  OdDbUCSTableRecord::rxInit();
  OdDbUCSTable::rxInit();
  // The abstract view record precedes the viewport and view records that share it.
  OdDbAbstractViewTableRecord::rxInit();
  OdDbViewportTableRecord::rxInit();
  OdDbViewportTable::rxInit();
  OdDbViewTableRecord::rxInit();
  OdDbViewTable::rxInit();

  OdDbDictionaryIterator::rxInit();
  OdDbDictionary::rxInit();
  OdDbXrecord::rxInit();
  OdDbGroup::rxInit();
  OdDbSortentsTable::rxInit();
  OdDbDimAssoc::rxInit();
  // Plot settings come before the layout, which extends them.
  OdDbPlotSettings::rxInit();
  OdDbLayout::rxInit();
  OdDbVisualStyle::rxInit();
  OdDbRenderSettings::rxInit();
  OdDbMentalRayRenderSettings::rxInit();
  OdDbScale::rxInit();
  OdDbField::rxInit();
  OdDbPlotSettingsValidatorPE::rxInit();
  OdDbPlotSettingsValidator::rxInit();
  OdDbPlaceHolder::rxInit();
  // Needs OdDbDictionary, registered above.
  OdDbDictionaryWithDefault::rxInit();
  OdLyLayerFilter::rxInit();
  OdLyLayerGroup::rxInit();
  OdLyXrefFilter::rxInit();
  OdLyLayerFilterManager::rxInit();

  // The entity branch starts here: OdDbEntity, then OdDbCurve, then the curves. Further down, the
  // helix follows the spline, and the vertex kinds follow OdDbVertex.
  OdDbEntity::rxInit();
  OdDbCurve::rxInit();
  OdDbLine::rxInit();
  OdDbCircle::rxInit();
  OdDbArc::rxInit();
  OdDbPoint::rxInit();
  OdDbPolyline::rxInit();
  OdDbEllipse::rxInit();
  OdDbSpline::rxInit();
  OdDbHelix::rxInit();
  OdDbHatch::rxInit();
  OdDbVertex::rxInit();
  OdDb2dVertex::rxInit();
  OdDb3dPolylineVertex::rxInit();
  OdDbSequenceEnd::rxInit();
  OdDb2dPolyline::rxInit();
  OdDb3dPolyline::rxInit();
  OdDbRay::rxInit();
  OdDbXline::rxInit();
  OdDbText::rxInit();
  OdDbBlockReference::rxInit();
  OdDbViewport::rxInit();
  OdDbFace::rxInit();
  OdDbSolid::rxInit();
  OdDbTrace::rxInit();
  OdDbArcAlignedText::rxInit();
  OdDbKeptEntity::rxInit();
  OdDbKeptObject::rxInit();
  // The hyperlink step also attaches an extension to entities, so it has to come after OdDbEntity.
  // The remaining groups register classes kept in their own directories and likewise come after
  // the base classes above.
  oddbRegisterHyperlinkClasses();
  oddbRegisterAnnotationClasses();
  oddbRegisterEntityKindClasses();
  oddbRegisterDimensionClasses();
  oddbRegisterObjectContextClasses();
}

// Registered while the library loads, so that every module linking it
// finds the classes (the run-time class system starts itself on first use).
[[maybe_unused]] const bool g_databaseClassesRegistered = (registerDatabaseClasses(), true);

}  // namespace
