// An entity's plot style name in a drawing with named plot styles.
#include <drawing/DbCurrentPlotStyle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbEntity.h>
#include <drawing/DbPlaceHolder.h>

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "ObjectAccess.h"

namespace {

// Plot styles follow the colours (PSTYLEMODE 1), as for an entity outside a database.
bool entityStylesFollowColours(OdDbDatabase* database) {
  return !database || database->getPSTYLEMODE();
}

// The default placeholder of the drawing's dictionary of plot style names; null when none.
OdDbObjectId defaultPlotStyleId(OdDbDatabase* database) {
  // False asks for the dictionary as it stands, whereas setPlotStyleName passes true before it
  // accepts the default.
  const OdDbStub* stub = database->getPlotStyleNameDictionaryId(false);
  // The tests run in this order because each needs the one before it, and the class test is what
  // makes the static_cast below valid.
  if (!stub || !stub->object || stub->object->isErased() ||
      !stub->object->isKindOf(OdDbDictionaryWithDefault::desc()))
    return OdDbObjectId();
  OdDbInternalRead reading(stub->object);
  return static_cast<const OdDbDictionaryWithDefault*>(stub->object)->defaultId();
}

}  // namespace

// Follows the same cases as getPlotStyleNameId, but answers in words; a type outside the named
// cases reads as ByLayer.
OdString OdDbEntity::plotStyleName() const {
  assertReadEnabled();
  if (entityStylesFollowColours(database()))
    return L"ByColor";
  switch (m_plotStyleType) {
    case OdDb::kPlotStyleNameByBlock:
      return L"ByBlock";
    case OdDb::kPlotStyleNameIsDictDefault:
      return oddbPlotStyleNameOf(defaultPlotStyleId(database()));
    case OdDb::kPlotStyleNameById:
      return oddbPlotStyleNameOf(m_plotStyleId);
    default:
      return L"ByLayer";
  }
}

OdDb::PlotStyleNameType OdDbEntity::getPlotStyleNameId(OdDbObjectId& placeholderId) const {
  assertReadEnabled();
  placeholderId.setNull();
  // With colour-dependent styles the stored type is still returned, while the id stays null. A
  // caller that wants to know whether a name applies cannot tell from the type alone.
  if (!entityStylesFollowColours(database())) {
    if (m_plotStyleType == OdDb::kPlotStyleNameById)
      placeholderId = m_plotStyleId;
    else if (m_plotStyleType == OdDb::kPlotStyleNameIsDictDefault)
      placeholderId = defaultPlotStyleId(database());
  }
  return m_plotStyleType;
}

OdResult OdDbEntity::setPlotStyleName(const OdString& name, bool doSubents) {
  OdDbDatabase* db = database();
  if (!db)
    return eNoDatabase;
  if (entityStylesFollowColours(db))
    return eNotApplicable;
  // The two reserved words are matched without regard to case and before the dictionary is asked,
  // so "BYLAYER" sets the type and is not looked up as a style.
  if (name.iCompare(L"ByLayer") == 0)
    return setPlotStyleName(OdDb::kPlotStyleNameByLayer, OdDbObjectId(), doSubents);
  if (name.iCompare(L"ByBlock") == 0)
    return setPlotStyleName(OdDb::kPlotStyleNameByBlock, OdDbObjectId(), doSubents);
  const OdDbObjectId placeholder = oddbPlotStyleNameId(db, name, true);
  return placeholder.isNull() ? eInvalidInput
                              : setPlotStyleName(OdDb::kPlotStyleNameById, placeholder, doSubents);
}

// Checks everything before touching the entity: a refused call has neither opened it for writing
// nor changed a field.
OdResult OdDbEntity::setPlotStyleName(OdDb::PlotStyleNameType type, const OdDbObjectId& placeholderId,
                                      bool /*doSubents*/) {
  OdDbDatabase* db = database();
  if (!db)
    return eNoDatabase;
  if (entityStylesFollowColours(db))
    return eNotApplicable;
  // The range test relies on ByLayer being the lowest and ById the highest number of the
  // enumeration; a type added outside them would be refused here.
  if (type < OdDb::kPlotStyleNameByLayer || type > OdDb::kPlotStyleNameById)
    return eInvalidInput;
  // An id counts only when it belongs to this drawing and still yields a name; a null id or one
  // from another drawing gives eInvalidInput.
  if (type == OdDb::kPlotStyleNameById &&
      (placeholderId.database() != db || oddbPlotStyleNameOf(placeholderId).isEmpty()))
    return eInvalidInput;
  // The dictionary's default must be there to be named.
  if (type == OdDb::kPlotStyleNameIsDictDefault && db->getPlotStyleNameDictionaryId(true).isNull())
    return eInvalidInput;
  assertWriteEnabled();
  m_plotStyleType = type;
  // An id passed with another type is dropped, so m_plotStyleId is set exactly when the type is
  // ById.
  m_plotStyleId = type == OdDb::kPlotStyleNameById ? placeholderId : OdDbObjectId();
  return eOk;
}

OdDb::PlotStyleNameType oddbCurrentPlotStyle(const OdDbDatabase* database, OdDbObjectId& placeholderId) {
  // Cleared first, so that each early return below leaves a null id beside its type.
  placeholderId.setNull();
  if (!database)
    return OdDb::kPlotStyleNameByLayer;
  const OdDb::PlotStyleNameType type = database->impl()->header.currentPlotStyleType;
  if (type != OdDb::kPlotStyleNameById)
    return type;
  // A placeholder that went leaves ByLayer.
  const OdDbObjectId id = database->impl()->header.currentPlotStyleId;
  // Only the answer falls back: the header keeps its type and id, so the style counts again if the
  // placeholder regains its name.
  if (oddbPlotStyleNameOf(id).isEmpty())
    return OdDb::kPlotStyleNameByLayer;
  placeholderId = id;
  return type;
}

OdResult oddbSetCurrentPlotStyle(OdDbDatabase* database, OdDb::PlotStyleNameType type,
                                 const OdDbObjectId& placeholderId) {
  if (!database)
    return eNoDatabase;
  if (type < OdDb::kPlotStyleNameByLayer || type > OdDb::kPlotStyleNameById)
    return eInvalidInput;
  if (type == OdDb::kPlotStyleNameById &&
      (placeholderId.database() != database || oddbPlotStyleNameOf(placeholderId).isEmpty()))
    return eInvalidInput;
  OdDbHeaderValues& header = database->impl()->header;
  // Reduced to null before the comparison, so a stray id passed with ByLayer does not look like a
  // change and cost an undo step.
  const OdDbObjectId id = type == OdDb::kPlotStyleNameById ? placeholderId : OdDbObjectId();
  if (header.currentPlotStyleType == type && header.currentPlotStyleId == id)
    return eOk;
  // An undo step, as a change of any header variable is.
  database->impl()->recordHeaderChange(OdDbHeaderField::kCurrentPlotStyle);
  // Type and id change together, and only after the record above, since the pair is kept and
  // undone as one header field.
  header.currentPlotStyleType = type;
  header.currentPlotStyleId = id;
  return eOk;
}
