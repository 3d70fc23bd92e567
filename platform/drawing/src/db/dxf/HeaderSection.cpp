#include "HeaderSection.h"

#include "../DatabaseImpl.h"
#include "../DbStub.h"
#include "../ObjectAccess.h"
#include "DxfTextWriter.h"

#include <drawing/DbCurrentPlotStyle.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbSummaryInfo.h>
#include <drawing/DbSymbolTable.h>

#include <win32/Strings.h>

#include <cmath>
#include <cwchar>
#include <ctime>
#include <limits>

namespace oddb::dxf {

const char* const kWrittenRelease = "AC1024";

namespace {

// The group code of a variable's value where it is not the usual one of
// its type, and the table of the variables that name records.
struct VariableCode {
  const wchar_t* name;
  int groupCode;
  OdDbObjectId (OdDbDatabase::*table)() const;
};

const VariableCode kVariableCodes[] = {
    {L"ANGBASE", 50, nullptr},
    {L"CLAYER", 8, &OdDbDatabase::getLayerTableId},
    {L"CELTYPE", 6, &OdDbDatabase::getLinetypeTableId},
    {L"TEXTSTYLE", 7, &OdDbDatabase::getTextStyleTableId},
    {L"DIMSTYLE", 2, &OdDbDatabase::getDimStyleTableId},
    {L"PSTYLEMODE", 290, nullptr},
};

const VariableCode* variableCode(const wchar_t* name) {
  for (const VariableCode& entry : kVariableCodes) {
    if (OdString(name) == entry.name)
      return &entry;
  }
  return nullptr;
}

int codeOf(const wchar_t* name, int usual) {
  const VariableCode* entry = variableCode(name);
  return entry ? entry->groupCode : usual;
}

OdString headerRecordName(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbSymbolTableRecord::desc()))
    return OdString();
  OdDbInternalRead reading(stub->object);
  return static_cast<const OdDbSymbolTableRecord*>(stub->object)->getName();
}

// ---- writing, by the type of the value ----

void writeValue(DxfTextWriter& out, const wchar_t* name, double value) {
  out.wrDouble(codeOf(name, 40), value);
}
void writeValue(DxfTextWriter& out, const wchar_t* name, OdInt16 value) {
  out.wrInt16(codeOf(name, 70), value);
}
void writeValue(DxfTextWriter& out, const wchar_t* name, bool value) {
  const int code = codeOf(name, 70);
  if (code >= 290 && code <= 299)
    out.wrBool(code, value);
  else
    out.wrInt16(code, value ? 1 : 0);
}
void writeValue(DxfTextWriter& out, const wchar_t* name, const OdGePoint2d& value) {
  out.wrPoint2d(codeOf(name, 10), value);
}
void writeValue(DxfTextWriter& out, const wchar_t* name, const OdGePoint3d& value) {
  out.wrPoint3d(codeOf(name, 10), value);
}
void writeValue(DxfTextWriter& out, const wchar_t* name, const OdGeVector3d& value) {
  out.wrVector3d(codeOf(name, 10), value);
}
void writeValue(DxfTextWriter& out, const wchar_t*, const OdDb::LineWeight& value) {
  out.wrInt16(370, static_cast<OdInt16>(value));
}
// A header variable holds one value, so a true colour's red, green and
// blue and a book colour's names follow as variables of their own:
// "$CECOLOR" (62), "$CECOLORRGB" (420), "$CECOLORBOOK" (430).
void writeValue(DxfTextWriter& out, const wchar_t* name, const OdCmColor& value) {
  out.wrInt16(62, value.colorIndex());
  if (value.isByColor()) {
    out.wrString(9, OdString(L"$") + name + L"RGB");
    out.wrInt32(420, static_cast<OdInt32>(value.red()) << 16 | value.green() << 8 | value.blue());
  }
  if (value.hasColorName()) {
    out.wrString(9, OdString(L"$") + name + L"BOOK");
    out.wrString(430, value.bookName() + L"$" + value.colorName());
  }
}
void writeValue(DxfTextWriter& out, const wchar_t* name, const OdString& value) {
  out.wrString(codeOf(name, 1), value);
}
void writeValue(DxfTextWriter& out, const wchar_t* name, const OdDbObjectId& value) {
  out.wrString(codeOf(name, 1), headerRecordName(value));
}

// ---- reading: each returns false when the value is missing or unusable ----

// The items of one variable, and the variables around it.
class VariableItems {
 public:
  VariableItems(OdDbDatabase* database, const HeaderItems& items, const std::vector<HeaderVariable>& variables,
                const HeaderVariable& variable, const DxfTextEncoding& encoding)
      : m_database(database), m_items(items), m_variables(variables), m_variable(variable), m_encoding(encoding) {}

  OdDbDatabase* database() const { return m_database; }
  OdString text(const DxfFileItem& item) const { return item.text(m_encoding); }
  const DxfFileItem* find(int groupCode, DxfFileItem::Kind kind) const { return findIn(m_variable, groupCode, kind); }
  // The item of the variable of the name with the suffix ("$CECOLOR" "RGB").
  const DxfFileItem* findBeside(const wchar_t* suffix, int groupCode, DxfFileItem::Kind kind) const {
    const OdString name = m_variable.name + suffix;
    for (const HeaderVariable& variable : m_variables) {
      if (variable.name.iCompare(name.c_str()) == 0)
        return findIn(variable, groupCode, kind);
    }
    return nullptr;
  }

 private:
  const DxfFileItem* findIn(const HeaderVariable& variable, int groupCode, DxfFileItem::Kind kind) const {
    for (size_t i = variable.first; i < variable.last; ++i) {
      const DxfFileItem& item = m_items[i];
      if (item.groupCode == groupCode)
        return item.kind == kind ? &item : nullptr;
    }
    return nullptr;
  }

  OdDbDatabase* m_database;
  const HeaderItems& m_items;
  const std::vector<HeaderVariable>& m_variables;
  const HeaderVariable& m_variable;
  const DxfTextEncoding& m_encoding;
};

bool readValue(const VariableItems& items, const wchar_t* name, double& value) {
  const DxfFileItem* item = items.find(codeOf(name, 40), DxfFileItem::kDouble);
  if (item)
    value = item->reals[0];
  return item != nullptr;
}
bool readInteger(const VariableItems& items, int groupCode, OdInt64 low, OdInt64 high, OdInt64& value) {
  const DxfFileItem* item = items.find(groupCode, DxfFileItem::kInt64);
  if (!item || item->integer < low || item->integer > high)
    return false;
  value = item->integer;
  return true;
}
bool readValue(const VariableItems& items, const wchar_t* name, OdInt16& value) {
  OdInt64 number = 0;
  if (!readInteger(items, codeOf(name, 70), -32768, 32767, number))
    return false;
  value = static_cast<OdInt16>(number);
  return true;
}
bool readValue(const VariableItems& items, const wchar_t* name, bool& value) {
  OdInt64 number = 0;
  // Drawings this library saved before gave every switch in group 70.
  if (!readInteger(items, codeOf(name, 70), 0, 1, number) && !readInteger(items, 70, 0, 1, number))
    return false;
  value = number != 0;
  return true;
}
bool readValue(const VariableItems& items, const wchar_t* name, OdGePoint2d& value) {
  const DxfFileItem* item = items.find(codeOf(name, 10), DxfFileItem::kPoint);
  if (item)
    value.set(item->reals[0], item->reals[1]);
  return item != nullptr;
}
bool readValue(const VariableItems& items, const wchar_t* name, OdGePoint3d& value) {
  const DxfFileItem* item = items.find(codeOf(name, 10), DxfFileItem::kPoint);
  if (item)
    value.set(item->reals[0], item->reals[1], item->reals[2]);
  return item != nullptr;
}
bool readValue(const VariableItems& items, const wchar_t* name, OdGeVector3d& value) {
  const DxfFileItem* item = items.find(codeOf(name, 10), DxfFileItem::kPoint);
  if (item)
    value.set(item->reals[0], item->reals[1], item->reals[2]);
  return item != nullptr;
}
bool readValue(const VariableItems& items, const wchar_t*, OdDb::LineWeight& value) {
  OdInt64 number = 0;
  if (!readInteger(items, 370, -32768, 32767, number))
    return false;
  value = static_cast<OdDb::LineWeight>(number);
  return true;
}
bool readValue(const VariableItems& items, const wchar_t*, OdCmColor& value) {
  OdInt64 index = 0;
  if (!readInteger(items, 62, 0, 257, index))
    return false;
  OdCmColor color;
  color.setColorIndex(static_cast<OdInt16>(index));
  if (const DxfFileItem* rgb = items.findBeside(L"RGB", 420, DxfFileItem::kInt64)) {
    color.setRGB(static_cast<OdUInt8>(rgb->integer >> 16 & 0xFF), static_cast<OdUInt8>(rgb->integer >> 8 & 0xFF),
                 static_cast<OdUInt8>(rgb->integer & 0xFF));
  }
  if (const DxfFileItem* book = items.findBeside(L"BOOK", 430, DxfFileItem::kString)) {
    const OdString names = items.text(*book);
    const int dollar = names.find(L'$');
    if (dollar >= 0)
      color.setNames(names.mid(dollar + 1), names.left(dollar));
  }
  value = color;
  return true;
}
bool readValue(const VariableItems& items, const wchar_t* name, OdString& value) {
  const DxfFileItem* item = items.find(codeOf(name, 1), DxfFileItem::kString);
  if (item)
    value = items.text(*item);
  return item != nullptr;
}
bool readValue(const VariableItems& items, const wchar_t* name, OdDbObjectId& value) {
  // The current material by handle; the setter refuses what is no material.
  if (OdString(name) == L"CMATERIAL") {
    const DxfFileItem* item = items.find(347, DxfFileItem::kHandle);
    if (!item)
      return false;
    value = items.database()->getOdDbObjectId(OdDbHandle(static_cast<OdUInt64>(item->integer)));
    return !value.isNull();
  }
  const VariableCode* entry = variableCode(name);
  if (!entry || !entry->table)
    return false;
  const DxfFileItem* item = items.find(entry->groupCode, DxfFileItem::kString);
  if (!item)
    return false;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast((items.database()->*entry->table)().openObject().get());
  if (table.isNull())
    return false;
  const OdDbObjectId id = table->getAt(items.text(*item));
  if (id.isNull())
    return false;
  value = id;
  return true;
}

// Each variable: its writer, and its reader, which sets a value it could
// read through the database's setter (refusing values out of range with
// OdError).
struct HeaderEntry {
  const wchar_t* name;
  void (*write)(DxfTextWriter& out, OdDbDatabase* database);
  void (*read)(const VariableItems& items);
};

#define ODDB_DXF_HEADER_ENTRY(NAME, Type)                       \
  {L"" #NAME,                                                \
   [](DxfTextWriter& out, OdDbDatabase* database) {          \
     out.wrString(9, OdString(L"$" #NAME));                  \
     writeValue(out, L"" #NAME, database->get##NAME());      \
   },                                                        \
   [](const VariableItems& items) {                          \
     Type value = items.database()->get##NAME();             \
     if (readValue(items, L"" #NAME, value))                 \
       items.database()->set##NAME(value);                   \
   }},
const HeaderEntry kHeaderEntries[] = {ODDB_HEADER_VARIABLES(ODDB_DXF_HEADER_ENTRY)};
#undef ODDB_DXF_HEADER_ENTRY

// The current material, or ByLayer's when none is set or it went; null in a
// drawing without materials, which then files no $CMATERIAL.
OdDbObjectId currentMaterial(OdDbDatabase* database) {
  const auto isMaterial = [](const OdDbObjectId& id) {
    const OdDbStub* stub = id;
    return stub && stub->object && !stub->object->isErased() && stub->object->isKindOf(OdDbMaterial::desc());
  };
  const OdDbObjectId current = database->getCMATERIAL();
  if (isMaterial(current))
    return current;
  const OdDbStub* dictionary = database->getMaterialDictionaryId(false);
  if (!dictionary || !dictionary->object || !dictionary->object->isKindOf(OdDbDictionary::desc()))
    return OdDbObjectId();
  OdDbInternalRead reading(dictionary->object);
  const OdDbObjectId byLayer = static_cast<const OdDbDictionary*>(dictionary->object)->getAt(L"ByLayer");
  return isMaterial(byLayer) ? byLayer : OdDbObjectId();
}

// ---- the drawing's times: Julian days, local (TDCREATE) and universal (TDUCREATE) ----

constexpr double kUnixEpochJulianDay = 2440587.5;

// Seconds east of Greenwich at that moment.
long localOffsetAt(std::time_t moment) {
  std::tm local{};
  std::tm universal{};
  localtime_r(&moment, &local);
  gmtime_r(&moment, &universal);
  universal.tm_isdst = local.tm_isdst;
  return static_cast<long>(std::difftime(std::mktime(&local), std::mktime(&universal)));
}

// A local day in the zone given (seconds east), else in this machine's.
double julianDay(std::time_t moment, bool local, double zone = std::numeric_limits<double>::quiet_NaN()) {
  const double offset = !local ? 0.0 : std::isnan(zone) ? static_cast<double>(localOffsetAt(moment)) : zone;
  return kUnixEpochJulianDay + (static_cast<double>(moment) + offset) / 86400.0;
}

// The zone a local and a universal day of the same moment give (seconds
// east); NaN where they are no such pair (a day missing, or apart by more
// than any zone is).
double zoneOf(double localDay, double universalDay) {
  const double offset = (localDay - universalDay) * 86400.0;
  return std::isfinite(offset) && std::fabs(offset) <= 14.0 * 3600.0 ? offset
                                                                     : std::numeric_limits<double>::quiet_NaN();
}

// The moment of a Julian day to the nearest second; false for a day no time_t holds.
bool momentOfJulianDay(double day, bool local, std::time_t& moment) {
  const double seconds = std::round((day - kUnixEpochJulianDay) * 86400.0);
  if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15)
    return false;
  moment = static_cast<std::time_t>(seconds);
  if (local)
    moment -= localOffsetAt(moment);
  return true;
}

// The plot style of new entities: its kind (380) and, by id, its placeholder (390).
void writeCurrentPlotStyle(DxfTextWriter& out, OdDbDatabase* database) {
  OdDbObjectId placeholder;
  const OdDb::PlotStyleNameType type = oddbCurrentPlotStyle(database, placeholder);
  out.wrString(9, L"$CEPSNTYPE");
  out.wrInt16(380, static_cast<OdInt16>(type));
  if (type == OdDb::kPlotStyleNameById) {
    out.wrString(9, L"$CEPSNID");
    out.wrObjectId(390, placeholder);
  }
}

void readCurrentPlotStyle(OdDbDatabase* database, const HeaderItems& items,
                          const std::vector<HeaderVariable>& variables) {
  OdInt64 type = -1;
  OdDbObjectId placeholder;
  for (const HeaderVariable& variable : variables) {
    const bool kind = variable.name.iCompare(L"$CEPSNTYPE") == 0;
    if (!kind && variable.name.iCompare(L"$CEPSNID") != 0)
      continue;
    for (size_t item = variable.first; item < variable.last; ++item) {
      if (kind && items[item].groupCode == 380 && items[item].kind == DxfFileItem::kInt64)
        type = items[item].integer;
      else if (!kind && items[item].groupCode == 390 && items[item].kind == DxfFileItem::kHandle)
        placeholder = database->getOdDbObjectId(OdDbHandle(static_cast<OdUInt64>(items[item].integer)));
    }
  }
  // A kind out of range or a placeholder that is none leaves ByLayer.
  if (type >= OdDb::kPlotStyleNameByLayer && type <= OdDb::kPlotStyleNameById)
    oddbSetCurrentPlotStyle(database, static_cast<OdDb::PlotStyleNameType>(type), placeholder);
}

const wchar_t* const kTimeVariables[] = {L"$TDCREATE", L"$TDUCREATE", L"$TDUPDATE", L"$TDUUPDATE"};

void writeDrawingTimes(DxfTextWriter& out, OdDbDatabase* database) {
  const std::time_t created = oddbDrawingCreated(database);
  const std::time_t updated = oddbDrawingUpdated(database);
  const std::time_t moments[] = {created, created, updated, updated};
  // The local times in the zone the file gave them in, while they stay as read.
  const double zones[] = {database->impl()->createdZone, database->impl()->updatedZone};
  for (int i = 0; i < 4; ++i) {
    out.wrString(9, kTimeVariables[i]);
    out.wrDouble(40, julianDay(moments[i], i % 2 == 0, zones[i / 2]));
  }
}

// The universal variable wins over the local one; a time the file lacks stays as it was.
void readDrawingTimes(OdDbDatabase* database, const HeaderItems& items,
                      const std::vector<HeaderVariable>& variables) {
  std::time_t moments[4] = {};
  bool found[4] = {};
  double days[4] = {};
  for (const HeaderVariable& variable : variables) {
    for (int i = 0; i < 4; ++i) {
      if (variable.name.iCompare(kTimeVariables[i]) != 0)
        continue;
      for (size_t item = variable.first; item < variable.last; ++item) {
        if (items[item].groupCode == 40 && items[item].kind == DxfFileItem::kDouble) {
          days[i] = items[item].reals[0];
          found[i] = momentOfJulianDay(days[i], i % 2 == 0, moments[i]);
        }
      }
    }
  }
  std::time_t created = oddbDrawingCreated(database);
  std::time_t updated = oddbDrawingUpdated(database);
  if (found[1] || found[0])
    created = found[1] ? moments[1] : moments[0];
  if (found[3] || found[2])
    updated = found[3] ? moments[3] : moments[2];
  oddbSetDrawingTimes(database, created, updated);
  if (found[0] && found[1])
    database->impl()->createdZone = zoneOf(days[0], days[1]);
  if (found[2] && found[3])
    database->impl()->updatedZone = zoneOf(days[2], days[3]);
}

// Whether name is "$" + base + suffix, told apart as _wcsicmp tells them:
// a file's every header variable was matched against every variable known
// by building each one's text, a fifth of the time a small drawing's read
// took under the sanitizers.
bool namesVariable(const OdString& name, const wchar_t* base, const wchar_t* suffix = L"") {
  const wchar_t* text = name.c_str();
  const size_t baseLength = std::wcslen(base);
  const size_t suffixLength = std::wcslen(suffix);
  return std::wcslen(text) == 1 + baseLength + suffixLength && text[0] == L'$' &&
         _wcsnicmp(text + 1, base, baseLength) == 0 && _wcsnicmp(text + 1 + baseLength, suffix, suffixLength) == 0;
}

}  // namespace

void writeHeaderVariables(DxfTextWriter& out, OdDbDatabase* database, const OdDbHandle& handseed,
                          const OdGeExtents3d& extents, const std::string& release) {
  out.wrName(9, "$ACADVER");
  out.wrText(1, release.empty() ? std::string(kWrittenRelease) : release);
  out.wrName(9, "$DWGCODEPAGE");
  out.wrName(3, "ANSI_1252");
  out.wrName(9, "$HANDSEED");
  out.wrHandle(5, handseed);
  for (const HeaderEntry& entry : kHeaderEntries) {
    const OdString name(entry.name);
    // The current viewport is the session's, not the file's.
    if (name == L"CVPORT")
      continue;
    if (name == L"EXTMIN" || name == L"EXTMAX") {
      out.wrString(9, L"$" + name);
      out.wrPoint3d(10, name == L"EXTMIN" ? extents.minPoint() : extents.maxPoint());
    } else if (name == L"CMATERIAL") {
      const OdDbObjectId material = currentMaterial(database);
      if (!material.isNull()) {
        out.wrString(9, L"$CMATERIAL");
        out.wrObjectId(347, material);
      }
    } else {
      entry.write(out, database);
    }
  }
  writeCurrentPlotStyle(out, database);
  writeDrawingTimes(out, database);
}

bool isWrittenHeaderVariable(const OdString& name) {
  for (const wchar_t* own : {L"$ACADVER", L"$DWGCODEPAGE", L"$HANDSEED", L"$CEPSNTYPE", L"$CEPSNID"}) {
    if (name.iCompare(own) == 0)
      return true;
  }
  for (const wchar_t* time : kTimeVariables) {
    if (name.iCompare(time) == 0)
      return true;
  }
  for (const HeaderEntry& entry : kHeaderEntries) {
    // A colour's RGB and BOOK variables go with it.
    for (const wchar_t* suffix : {L"", L"RGB", L"BOOK"}) {
      if (namesVariable(name, entry.name, suffix))
        return true;
    }
  }
  return false;
}

void applyHeaderVariables(OdDbDatabase* database, const HeaderItems& items,
                          const std::vector<HeaderVariable>& variables, const DxfTextEncoding& encoding) {
  for (const HeaderVariable& variable : variables) {
    for (const HeaderEntry& entry : kHeaderEntries) {
      if (!namesVariable(variable.name, entry.name))
        continue;
      try {
        entry.read(VariableItems(database, items, variables, variable, encoding));
      } catch (const OdError&) {
        // Out of range: the value stays as it was.
      }
    }
  }
  readDrawingTimes(database, items, variables);
  readCurrentPlotStyle(database, items, variables);
}

}  // namespace oddb::dxf
