// The header variables: defaults, checks, typed access and access by name.
#include <drawing/DbDatabase.h>
#include <drawing/DbHeaderAccess.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbSymbolTable.h>
#include <drawing/DbTextStyleTable.h>

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "HeaderValues.h"
#include "ObjectAccess.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string_view>
#include <vector>
#include <string>
#include <unordered_map>

// Gives the header variables their defaults and carries each read or write between typed fields
// and result buffers. The list ODDB_HEADER_VARIABLES is expanded twice: into a table of entries
// found by name, and into the typed get and set members of the database. A write by name goes from
// findVariable to the entry, through the fromResbuf overload for the field's type, then to the
// typed setter. The setter runs assign, which checks, notifies reactors, records the change and
// stores. A read takes the getter's value to the matching toResbuf overload.
OdDbHeaderValues::OdDbHeaderValues() {
  AUNITS = 0;
  AUPREC = 0;
  CECOLOR = OdCmColor(OdCmEntityColor::kByLayer);
  CELTSCALE = 1.0;
  CELWEIGHT = OdDb::kLnWtByLayer;
  CVPORT = 2;  // the tiled viewport; 1 is a layout's paper space itself
  // The box starts inside out, its minimum of 1e20 above its maximum of -1e20, so it holds no
  // point and reads as empty. PEXTMIN and PEXTMAX below start the same way.
  EXTMAX = OdGePoint3d(-1e20, -1e20, -1e20);
  EXTMIN = OdGePoint3d(1e20, 1e20, 1e20);
  FACETRES = 0.5;
  FILLMODE = true;
  INSUNITS = 0;  // unitless: what a file that names no units means (a new drawing takes its MEASUREMENT's)
  INTERFERECOLOR = OdCmColor::fromIndex(1);
  ISOLINES = 4;
  LIMMAX = OdGePoint2d(12.0, 9.0);   // as the host's new drawings; paper space's stay an A3 sheet
  LTSCALE = 1.0;
  LUNITS = 2;
  LUPREC = 4;
  MEASUREMENT = 1;
  PEXTMAX = OdGePoint3d(-1e20, -1e20, -1e20);
  PEXTMIN = OdGePoint3d(1e20, 1e20, 1e20);
  PLIMMAX = OdGePoint2d(420.0, 297.0);
  PSLTSCALE = true;
  PSTYLEMODE = true;  // plot styles follow the colours
  PUCSXDIR = OdGeVector3d::kXAxis;
  PUCSYDIR = OdGeVector3d::kYAxis;
  SURFTAB1 = 6;
  SURFTAB2 = 6;
  SURFU = 6;
  SURFV = 6;
  TEXTSIZE = 2.5;
  TILEMODE = true;
  TRACEWID = 0.05;
  UCSXDIR = OdGeVector3d::kXAxis;
  UCSYDIR = OdGeVector3d::kYAxis;
  WORLDVIEW = 1;
  LIGHTINGUNITS = 2;  // photometric, international units
  DEFAULTLIGHTING = 1;
}

namespace {

// Both ends belong to the range. The name is compared exactly, so it is spelled here in capitals
// as in the variable list.
struct Range {
  const wchar_t* name;
  double low;
  double high;
};

// Numbers that have a range; the others take any value.
const Range kRanges[] = {
    {L"ANGDIR", 0, 1},      {L"AUNITS", 0, 4},        {L"AUPREC", 0, 8},      {L"CELTSCALE", 1e-10, 1e100},
    {L"DISPSILH", 0, 1},    {L"FACETRES", 0.01, 10},  {L"ISOLINES", 0, 2047}, {L"LTSCALE", 1e-10, 1e100},
    {L"LUNITS", 1, 5},      {L"LUPREC", 0, 8},        {L"MEASUREMENT", 0, 1}, {L"PLINEWID", 0, 1e100},
    {L"SURFTAB1", 2, 32766}, {L"SURFTAB2", 2, 32766}, {L"SURFU", 0, 200},     {L"SURFV", 0, 200},
    {L"TEXTSIZE", 1e-10, 1e100},
    {L"CHAMFERA", 0, 1e100}, {L"CHAMFERB", 0, 1e100},   {L"DIMZIN", 0, 15},     {L"FILLETRAD", 0, 1e100},
    {L"INSUNITS", 0, 24},   {L"TRACEWID", 0, 1e100},  {L"UNITMODE", 0, 1},
    {L"WORLDVIEW", 0, 1},   {L"CVPORT", 1, 32767},
    {L"LIGHTINGUNITS", 0, 2}, {L"DEFAULTLIGHTING", 0, 1},
};

// Looks the name up in the ranges, then treats PDMODE apart, because its legal values are not one
// unbroken stretch. A null name counts as empty and matches no entry.
OdResult checkNumber(const OdChar* name, double value) {
  // This comes first because a variable without a range would otherwise take infinity or NaN, and
  // the cast to int for PDMODE is undefined for them.
  if (!std::isfinite(value))
    return eInvalidInput;
  // Every header write passes here: compare in place, without a string made per range.
  const wchar_t* key = name ? name : L"";
  // DIMZIN is set and put back around every number a prompt shows: the
  // first letter passes over most ranges without a call.
  for (const Range& range : kRanges) {
    if (key[0] == range.name[0] && std::wcscmp(key, range.name) == 0)
      return value >= range.low && value <= range.high ? eOk : eInvalidInput;
  }
  if (std::wcscmp(key, L"PDMODE") == 0) {
    // A shape 0 to 4, with 32 (circle) and 64 (square) added or not.
    int mode = static_cast<int>(value);
    // The first mask refuses bits above 64, the second leaves the shape. 35 is 32 + 3: no high
    // bits, shape 3, accepted. 37 leaves shape 5 and is refused, as is 16, which the second mask
    // keeps whole.
    return mode >= 0 && (mode & ~0x7F) == 0 && (mode & 0x1F) <= 4 ? eOk : eInvalidInput;
  }
  return eOk;
}

// The record class and the failure code of the variables that name records.
struct RecordKind {
  const wchar_t* name;
  // A function and not a stored pointer, so desc() is asked when a value is checked and not while
  // this table is being initialised.
  const OdRxClass* (*recordClass)();
  // A pointer to a member, so one table of kinds serves whichever database the name is looked up
  // in.
  OdDbObjectId (OdDbDatabase::*table)() const;
  // Thrown by the typed setter for an unfit id. A caller that sets by name gets eInvalidInput in
  // its place, since the table entry catches the error.
  OdResult failure;
};

const RecordKind kRecordKinds[] = {
    {L"CLAYER", [] { return static_cast<const OdRxClass*>(OdDbLayerTableRecord::desc()); },
     &OdDbDatabase::getLayerTableId, eInvalidLayer},
    {L"CELTYPE", [] { return static_cast<const OdRxClass*>(OdDbLinetypeTableRecord::desc()); },
     &OdDbDatabase::getLinetypeTableId, eUndefinedLineType},
    {L"TEXTSTYLE", [] { return static_cast<const OdRxClass*>(OdDbTextStyleTableRecord::desc()); },
     &OdDbDatabase::getTextStyleTableId, eInvalidTextStyle},
    {L"DIMSTYLE", [] { return static_cast<const OdRxClass*>(OdDbDimStyleTableRecord::desc()); },
     &OdDbDatabase::getDimStyleTableId, eInvalidDimStyle},
};

// Null means the variable names no record of these kinds. The id check then lets the value pass,
// while fromResbuf refuses it, having no table to search.
const RecordKind* recordKind(const OdChar* name) {
  for (const RecordKind& kind : kRecordKinds) {
    if (OdString(name) == kind.name)
      return &kind;
  }
  return nullptr;
}

// The overloads of check are picked by the field's type when assign is instantiated. Each returns
// eOk or the code that assign throws, and changes nothing.
OdResult check(const OdDbDatabase*, const OdChar* name, double value) {
  return checkNumber(name, value);
}
OdResult check(const OdDbDatabase*, const OdChar* name, OdInt16 value) {
  return checkNumber(name, value);
}
OdResult check(const OdDbDatabase*, const OdChar*, bool) {
  return eOk;
}
OdResult check(const OdDbDatabase*, const OdChar*, const OdGePoint2d&) {
  return eOk;
}
OdResult check(const OdDbDatabase*, const OdChar*, const OdGePoint3d&) {
  return eOk;
}
// A vector of no length gives no direction, so it cannot serve as an axis such as UCSXDIR.
OdResult check(const OdDbDatabase*, const OdChar*, const OdGeVector3d& value) {
  return value.isZeroLength() ? eInvalidInput : eOk;
}
OdResult check(const OdDbDatabase*, const OdChar*, const OdCmColor&) {
  return eOk;
}
OdResult check(const OdDbDatabase*, const OdChar*, const OdString&) {
  return eOk;
}
// The weight must equal an entry; nothing is rounded to a neighbour, so 10 is refused although 9
// and 13 are listed. Reading from a buffer casts any 16-bit number to a weight and relies on this
// check to stop the rest.
OdResult check(const OdDbDatabase*, const OdChar*, const OdDb::LineWeight& value) {
  static const int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50, 53, 60,
                                 70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
  for (int weight : kWeights) {
    if (weight == value)
      return eOk;
  }
  return eInvalidInput;
}
// The current material: none (ByLayer, in a drawing without materials) or a
// material of this drawing.
bool isCurrentMaterial(const OdChar* name) {
  return OdString(name) == L"CMATERIAL";
}

// Each test guards the next: the stub is known to be non-null before its object is looked at, and
// the object before its class is asked. An id from another database is refused even when it is a
// sound material there.
OdResult checkMaterial(const OdDbDatabase* database, const OdDbObjectId& value) {
  const OdDbStub* stub = value;
  if (!stub)
    return eOk;
  if (stub->database != database || !stub->object || stub->object->isErased() ||
      !stub->object->isKindOf(OdDbMaterial::desc()))
    return eInvalidInput;
  return eOk;
}

// The material of that name in the drawing's dictionary, or null.
OdDbObjectId materialNamed(const OdDbDatabase* database, const OdString& name) {
  // The getter is called through a cast because this lookup also serves callers that hold the
  // database as const.
  const OdDbStub* dictionary = const_cast<OdDbDatabase*>(database)->getMaterialDictionaryId(false);
  if (!dictionary || !dictionary->object || !dictionary->object->isKindOf(OdDbDictionary::desc()))
    return OdDbObjectId();
  OdDbObjectId id;
  {
    // The inner braces end this read of the dictionary before the material found is checked.
    OdDbInternalRead reading(dictionary->object);
    id = static_cast<const OdDbDictionary*>(dictionary->object)->getAt(name);
  }
  // An entry that is erased or is no material comes back as null, the same as a name that is
  // absent, so callers have one case to handle.
  return checkMaterial(database, id) == eOk ? id : OdDbObjectId();
}

// Materials go first because they may be null. For the listed record kinds null is a failure:
// CLAYER set to null, or to the id of a linetype, gives eInvalidLayer. Other id variables take any
// id.
OdResult check(const OdDbDatabase* database, const OdChar* name, const OdDbObjectId& value) {
  if (isCurrentMaterial(name))
    return checkMaterial(database, value);
  const RecordKind* kind = recordKind(name);
  if (!kind)
    return eOk;
  const OdDbStub* stub = value;
  if (!stub || stub->database != database || !stub->object || stub->object->isErased() ||
      !stub->object->isKindOf(kind->recordClass()))
    return kind->failure;
  return eOk;
}

// The common path of all typed setters. The field is a reference into the database's own header,
// so the check must come before anything else: when it throws, nothing was announced, recorded or
// stored. Setting the value already held is not skipped; it notifies and records like any other.
template <class T>
void assign(OdDbDatabase* database, const OdChar* name, OdDbHeaderField id, T& field, const T& value) {
  OdResult status = check(database, name, value);
  if (status != eOk)
    throw OdError(status);
  OdDbDatabaseImpl* impl = database->impl();
  const OdString variable(name);
  impl->notifyReactors([&](OdDbDatabaseReactor* r) { r->headerSysVarWillChange(database, variable); });
  // Must stay ahead of the store, while the field still holds the old value. The reactors told of
  // the coming change can read the old value too.
  impl->recordHeaderChange(id);
  field = value;
  // Sent after the store, so a reactor that reads the variable here gets the new value.
  impl->notifyReactors([&](OdDbDatabaseReactor* r) { r->headerSysVarChanged(database, variable); });
}

// ---- values as result buffers ----
// Each fills a result buffer the caller holds: the host reads variables all
// the time, and a buffer of its own spares an allocation a read.

void toResbuf(const OdDbDatabase*, const OdChar*, double value, resbuf& rb) {
  rb.restype = RTREAL;
  rb.resval.rreal = value;
}
void toResbuf(const OdDbDatabase*, const OdChar*, OdInt16 value, resbuf& rb) {
  rb.restype = RTSHORT;
  rb.resval.rint = value;
}
// Goes out as a short of 1 or 0, the two numbers the bool reader accepts back.
void toResbuf(const OdDbDatabase* db, const OdChar* name, bool value, resbuf& rb) {
  toResbuf(db, name, static_cast<OdInt16>(value ? 1 : 0), rb);
}
void toResbuf(const OdDbDatabase* db, const OdChar* name, const OdDb::LineWeight& value, resbuf& rb) {
  toResbuf(db, name, static_cast<OdInt16>(value), rb);
}
// The third coordinate is left as it was in the buffer; the type RTPOINT tells the reader that two
// count.
void toResbuf(const OdDbDatabase*, const OdChar*, const OdGePoint2d& value, resbuf& rb) {
  rb.restype = RTPOINT;
  rb.resval.rpoint[0] = value.x;
  rb.resval.rpoint[1] = value.y;
}
void toResbuf(const OdDbDatabase*, const OdChar*, const OdGePoint3d& value, resbuf& rb) {
  rb.restype = RT3DPOINT;
  rb.resval.rpoint[0] = value.x;
  rb.resval.rpoint[1] = value.y;
  rb.resval.rpoint[2] = value.z;
}
void toResbuf(const OdDbDatabase* db, const OdChar* name, const OdGeVector3d& value, resbuf& rb) {
  toResbuf(db, name, OdGePoint3d(value.x, value.y, value.z), rb);
}
void toResbuf(const OdDbDatabase*, const OdChar*, const OdCmColor& value, resbuf& rb) {
  rb.restype = RTSTR;
  // A new string that goes with the buffer to its holder. The pointer the buffer held before is
  // overwritten, not released, so a caller that reuses a buffer frees the old string first. The
  // same holds for the other string overloads.
  rb.resval.rstring = odutNewString(value.colorNameForDisplay().c_str());
}
void toResbuf(const OdDbDatabase*, const OdChar*, const OdString& value, resbuf& rb) {
  rb.restype = RTSTR;
  rb.resval.rstring = odutNewString(value.c_str());
}
// Ids go out as the name of their object, since an id means nothing to a host. An id without an
// object gives an empty string, except for the current material, which gives ByLayer.
void toResbuf(const OdDbDatabase*, const OdChar* variable, const OdDbObjectId& value, resbuf& rb) {
  OdString name;
  const OdDbStub* stub = value;
  // Clears the local pointer and not the stored id, so if the erasure is undone the material's
  // name shows again.
  if (isCurrentMaterial(variable) && (!stub || !stub->object || stub->object->isErased()))
    stub = nullptr;  // none, or it was erased: ByLayer
  if (isCurrentMaterial(variable) && !stub)
    name = L"ByLayer";
  if (stub && stub->object) {
    if (stub->object->isKindOf(OdDbMaterial::desc())) {
      OdDbInternalRead reading(stub->object);
      name = static_cast<const OdDbMaterial*>(stub->object)->name();
    } else if (stub->object->isKindOf(OdDbSymbolTableRecord::desc())) {
      OdDbInternalRead reading(stub->object);
      name = static_cast<const OdDbSymbolTableRecord*>(stub->object)->getName();
    }
  }
  rb.restype = RTSTR;
  rb.resval.rstring = odutNewString(name.c_str());
}

// The type decides which member of the union holds the number; reading another would give
// unrelated bits. On false the number is untouched.
bool readNumber(const resbuf* rb, double& number) {
  switch (rb->restype) {
    case RTREAL:
    case RTANG:
    case RTORINT:
      number = rb->resval.rreal;
      return true;
    case RTSHORT:
      number = rb->resval.rint;
      return true;
    case RTLONG:
      number = rb->resval.rlong;
      return true;
    default:
      return false;
  }
}

// Whole numbers are welcome too: a short 2 sets a real variable to 2.0.
OdResult fromResbuf(const OdDbDatabase*, const OdChar*, const resbuf* rb, double& value) {
  return readNumber(rb, value) ? eOk : eInvalidInput;
}
OdResult fromResbuf(const OdDbDatabase*, const OdChar*, const resbuf* rb, OdInt16& value) {
  double number = 0;
  // Reals are refused even when whole, so 4.0 does not set LUPREC. A long is taken if it fits:
  // 40000 fails here, where a bare cast would change its value. A double holds any 32-bit integer
  // exactly, so the comparison loses nothing.
  if ((rb->restype != RTSHORT && rb->restype != RTLONG) || !readNumber(rb, number) || number < -32768 ||
      number > 32767)
    return eInvalidInput;
  value = static_cast<OdInt16>(number);
  return eOk;
}
OdResult fromResbuf(const OdDbDatabase* db, const OdChar* name, const resbuf* rb, bool& value) {
  OdInt16 number = 0;
  // Numbers other than 0 and 1 are an error and do not count as true.
  if (fromResbuf(db, name, rb, number) != eOk || (number != 0 && number != 1))
    return eInvalidInput;
  value = number != 0;
  return eOk;
}
OdResult fromResbuf(const OdDbDatabase* db, const OdChar* name, const resbuf* rb, OdDb::LineWeight& value) {
  OdInt16 number = 0;
  if (fromResbuf(db, name, rb, number) != eOk)
    return eInvalidInput;
  value = static_cast<OdDb::LineWeight>(number);
  return eOk;
}
// A 3D point is accepted and its z dropped; the 3D overload in turn takes a 2D point and sets z to
// 0.
OdResult fromResbuf(const OdDbDatabase*, const OdChar*, const resbuf* rb, OdGePoint2d& value) {
  if (rb->restype != RTPOINT && rb->restype != RT3DPOINT)
    return eInvalidInput;
  value.set(rb->resval.rpoint[0], rb->resval.rpoint[1]);
  return eOk;
}
OdResult fromResbuf(const OdDbDatabase*, const OdChar*, const resbuf* rb, OdGePoint3d& value) {
  if (rb->restype != RTPOINT && rb->restype != RT3DPOINT)
    return eInvalidInput;
  value.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
  return eOk;
}
// A zero vector gets through here and is turned down later by check, inside the typed setter.
OdResult fromResbuf(const OdDbDatabase* db, const OdChar* name, const resbuf* rb, OdGeVector3d& value) {
  OdGePoint3d point;
  if (fromResbuf(db, name, rb, point) != eOk)
    return eInvalidInput;
  value = point.asVector();
  return eOk;
}
// Takes an index as a short, or a string holding BYLAYER, BYBLOCK, an index, or three components
// with or without "RGB:" in front. Strings are trimmed and the words match in either case.
OdResult fromResbuf(const OdDbDatabase*, const OdChar*, const resbuf* rb, OdCmColor& value) {
  if (rb->restype == RTSHORT) {
    OdCmColor color;
    color.setColorIndex(rb->resval.rint);
    // Reading the index back shows whether the colour took it; one it did not keep is refused.
    if (color.colorIndex() != rb->resval.rint)
      return eInvalidInput;
    value = color;
    return eOk;
  }
  if (rb->restype != RTSTR || !rb->resval.rstring)
    return eInvalidInput;
  OdString text(rb->resval.rstring);
  text.trim();
  OdString upper = text;
  upper.makeUpper();
  if (upper == L"BYLAYER") {
    value = OdCmColor(OdCmEntityColor::kByLayer);
    return eOk;
  }
  if (upper == L"BYBLOCK") {
    value = OdCmColor(OdCmEntityColor::kByBlock);
    return eOk;
  }
  if (upper.left(4) == L"RGB:")
    text = text.mid(4);
  int parts[3] = {0, 0, 0};
  int count = 0;
  wchar_t rest = 0;
  // The extra %lc catches anything after the third number. "10,20,30" fills 3 fields and passes;
  // "10,20,30x" fills 4 and "10,20" fills 2, and both then fail the single index test as well,
  // because a comma follows the 10.
  count = swscanf(text.c_str(), L"%d,%d,%d%lc", &parts[0], &parts[1], &parts[2], &rest);
  if (count == 3) {
    for (int part : parts) {
      // Tested before the casts to eight bits, where 256 would turn into 0.
      if (part < 0 || part > 255)
        return eInvalidInput;
    }
    value = OdCmColor::fromRGB(static_cast<OdUInt8>(parts[0]), static_cast<OdUInt8>(parts[1]),
                               static_cast<OdUInt8>(parts[2]));
    return eOk;
  }
  // The same trick for a lone index: "7" fills one field, "7x" two. As text 0 and 256 are refused;
  // ByBlock and ByLayer are given as words.
  if (swscanf(text.c_str(), L"%d%lc", &parts[0], &rest) == 1 && parts[0] >= 1 && parts[0] <= 255) {
    value = OdCmColor::fromIndex(static_cast<OdInt16>(parts[0]));
    return eOk;
  }
  return eInvalidInput;
}
OdResult fromResbuf(const OdDbDatabase*, const OdChar*, const resbuf* rb, OdString& value) {
  if (rb->restype != RTSTR)
    return eInvalidInput;
  value = rb->resval.rstring ? OdString(rb->resval.rstring) : OdString();
  return eOk;
}
OdResult fromResbuf(const OdDbDatabase* db, const OdChar* name, const resbuf* rb, OdDbObjectId& value) {
  if (isCurrentMaterial(name)) {
    if (rb->restype != RTSTR || !rb->resval.rstring)
      return eInvalidInput;
    OdString text(rb->resval.rstring);
    text.trim();
    // The dictionary is asked before the word ByLayer is considered, so a usable material of that
    // name would win. Otherwise ByLayer in any case is stored as the null id, which check accepts
    // for this variable.
    const OdDbObjectId id = materialNamed(db, text);
    // A drawing without materials has ByLayer all the same.
    if (id.isNull() && text.iCompare(L"ByLayer") != 0)
      return eInvalidInput;
    value = id;
    return eOk;
  }
  const RecordKind* kind = recordKind(name);
  if (!kind || rb->restype != RTSTR || !rb->resval.rstring)
    return eInvalidInput;
  const OdDbStub* tableStub = (db->*kind->table)();
  if (!tableStub || !tableStub->object)
    return eInvalidInput;
  auto* table = static_cast<const OdDbSymbolTable*>(tableStub->object);
  // The name is passed on as given, without the trimming that material names get.
  OdDbObjectId id = table->findRecord(OdString(rb->resval.rstring));
  if (id.isNull())
    return eInvalidInput;
  value = id;
  return eOk;
}

}  // namespace

// One variable reached by name. Outside code holds it as a handle; the entries sit in a static
// table, so a pointer to one stays good while the program runs. It keeps no database, which is
// passed on each call.
struct ZarnHeaderVariable {
  const wchar_t* name;
  void (*get)(const OdDbDatabase*, resbuf&);
  OdResult (*set)(OdDbDatabase*, const resbuf*);
};

namespace {

using Variable = ZarnHeaderVariable;

// L"" joined to #NAME makes a wide literal of the name. The lambdas capture nothing and so convert
// to plain function pointers. The setter parses into a local first, so a value that cannot be read
// leaves the header untouched, and an OdError thrown by the typed setter becomes a return code.
#define ODDB_HEADER_ENTRY(NAME, Type)                                                  \
  {L"" #NAME, [](const OdDbDatabase* db, resbuf& rb) { toResbuf(db, L"" #NAME, db->get##NAME(), rb); }, \
   [](OdDbDatabase* db, const resbuf* rb) {                                            \
     Type value{};                                                                     \
     OdResult status = fromResbuf(db, L"" #NAME, rb, value);                           \
     if (status != eOk)                                                                \
       return status;                                                                  \
     try {                                                                             \
       db->set##NAME(value);                                                           \
     } catch (const OdError&) {                                                        \
       return eInvalidInput;                                                           \
     }                                                                                 \
     return eOk;                                                                       \
   }},
const Variable kVariables[] = {ODDB_HEADER_VARIABLES(ODDB_HEADER_ENTRY)};
#undef ODDB_HEADER_ENTRY

// The names are ASCII: only ASCII letters fold.
std::wstring foldedName(const wchar_t* name) {
  std::wstring folded(name);
  for (wchar_t& c : folded) {
    if (c >= L'a' && c <= L'z')
      c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return folded;
}

// What OdString::trim takes away; the library is asked only beyond ASCII.
bool isTrimmedSpace(wchar_t c) {
  // The run from tab to carriage return covers tab, line feed, vertical tab, form feed and
  // carriage return.
  if (c < 0x80)
    return c == L' ' || (c >= L'\t' && c <= L'\r');
  return std::iswspace(static_cast<wint_t>(c)) != 0;
}

// Hosts read drawing variables all the time: looked up by name, not
// searched, and the name folded in place, not copied.
const Variable* findVariable(const OdString& name) {
  // Owns the text that the keys of byName point into. It must be built before the map and not
  // change afterwards: growing it could move the strings and leave the views dangling.
  static const std::vector<std::wstring> folded = [] {
    std::vector<std::wstring> names;
    for (const Variable& variable : kVariables)
      names.push_back(foldedName(variable.name));
    return names;
  }();
  static const std::unordered_map<std::wstring_view, const Variable*> byName = [] {
    std::unordered_map<std::wstring_view, const Variable*> map;
    for (size_t i = 0; i < folded.size(); ++i)
      map.emplace(folded[i], &kVariables[i]);
    return map;
  }();
  // As OdString::trim, then without a leading "$".
  const std::wstring& text = name.str();
  // Two indexes narrow the text without copying it: for " $ltscale " they end up around ltscale,
  // and the key becomes LTSCALE. One "$" is dropped, and spaces behind it are not trimmed.
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isTrimmedSpace(text[begin]))
    ++begin;
  while (end > begin && isTrimmedSpace(text[end - 1]))
    --end;
  if (begin < end && text[begin] == L'$')
    ++begin;
  wchar_t key[64];
  // Must come before the copy, which writes without a bound of its own. A name of exactly 64
  // characters still fits, as the view carries its length and needs no terminator.
  if (end - begin > sizeof key / sizeof key[0])
    return nullptr;  // longer than any variable's name
  for (size_t i = begin; i < end; ++i) {
    const wchar_t c = text[i];
    key[i - begin] = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
  }
  const auto found = byName.find(std::wstring_view(key, end - begin));
  return found == byName.end() ? nullptr : found->second;
}

}  // namespace

// The getter returns the type as listed, and the setter pairs the field with the OdDbHeaderField
// of the same name. A refused value leaves the setter as a thrown OdError, not as a result.
#define ODDB_DEFINE_HEADER_ACCESS(NAME, Type)                    \
  Type OdDbDatabase::get##NAME() const { return m_impl->header.NAME; } \
  void OdDbDatabase::set##NAME(const Type& value) { assign(this, L"" #NAME, OdDbHeaderField::NAME, m_impl->header.NAME, value); }
ODDB_HEADER_VARIABLES(ODDB_DEFINE_HEADER_ACCESS)
#undef ODDB_DEFINE_HEADER_ACCESS

resbuf* OdDbDatabase::getSysVar(const OdString& name) const {
  const Variable* variable = findVariable(name);
  if (!variable)
    return nullptr;
  resbuf* value = odutNewRb(RTNONE);
  if (value)
    variable->get(this, *value);
  return value;
}

OdResult OdDbDatabase::setSysVar(const OdString& name, const resbuf* value) {
  return zarnSetHeaderVariable(this, findVariable(name), value);
}

bool OdDbDatabase::isHeaderVariable(const OdString& name) {
  return findVariable(name) != nullptr;
}

// Lets a host look a name up once and keep the entry for repeated reads and writes, which then
// skip the folding and the hash.
const ZarnHeaderVariable* zarnHeaderVariable(const OdString& name) {
  return findVariable(name);
}

bool zarnGetHeaderVariable(const OdDbDatabase* database, const ZarnHeaderVariable* variable, resbuf& value) {
  if (!variable || !database)
    return false;
  // The buffer stands alone afterwards; a chain that hung from it is cut off, not released.
  value.rbnext = nullptr;
  variable->get(database, value);
  return true;
}

// The variable is tested before the value, so an unknown name gives eKeyNotFound even when the
// value is null as well. setSysVar relies on this, passing the result of its lookup on untested.
OdResult zarnSetHeaderVariable(OdDbDatabase* database, const ZarnHeaderVariable* variable, const resbuf* value) {
  if (!variable || !database)
    return eKeyNotFound;
  if (!value)
    return eInvalidInput;
  return variable->set(database, value);
}

// Goes through the typed setter, so reactors hear of the new point and the change is recorded.
// Without a database nothing happens, and the matching getter returns a default point.
void odDbSetLASTPOINT(OdDbDatabase* database, const OdGePoint3d& point) {
  if (database)
    database->setLASTPOINT(point);
}

OdGePoint3d odDbGetLASTPOINT(const OdDbDatabase* database) {
  return database ? database->getLASTPOINT() : OdGePoint3d();
}
