// Plot scales: the drawing's scale list and the standard scale types.
#include <printcore/engine/StandardScales.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Documents.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbScale.h>

namespace PlotUtility {
namespace {

// Entries of room added at a time while the list is filled.
constexpr OdArray<SCALETYPE>::size_type kGrowth = 5000;

// Keeps the type and drops the returned index, since index 0 stands both for the first row and for
// no match.
int32_t standardTypeOf(double paperUnits, double drawingUnits) {
  int type = 0;
  setDouble2ScaleType(paperUnits, drawingUnits, type);
  return type;
}

// The suffix counts in either case, and a name that is nothing but the suffix matches too.
bool endsWithXref(const CString& name) {
  return name.GetLength() >= 5 && name.Right(5).CompareNoCase(L"_XREF") == 0;
}

}  // namespace

// Without a current document, a database or a scale dictionary the function returns before the
// clear, so the caller's list keeps its old entries.
void initScaleList(OdArray<SCALETYPE>& list) {
  const KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (!database) return;
  OdDbDictionaryPtr scales = database->getScaleListDictionaryId(false).openObject(OdDb::kForRead);
  if (scales.isNull()) return;
  OdDbDictionaryIteratorPtr it = scales->newIterator();
  if (it.isNull()) return;

  short hideXrefScales = 0;
  jwutads::getVar(L"HIDEXREFSCALES", hideXrefScales, true);
  CString annotationScale;
  jwutads::getVar(L"CANNOSCALE", annotationScale, true);

  list.clear();
  list.reserve(kGrowth);
  for (; !it->done(); it->next()) {
    OdDbScalePtr scale = OdDbScale::cast(it->getObject());
    if (scale.isNull()) continue;
    const CString name(scale->scaleName().c_str());
    // A scale named 1:50_XREF is left out when HIDEXREFSCALES is 1, unless it is the current
    // annotation scale, which has to stay in the list. That name is compared with case.
    if (hideXrefScales == 1 && endsWithXref(name) && name != annotationScale) continue;
    if (list.length() == list.physicalLength()) list.reserve(list.length() + kGrowth);
    list.append(SCALETYPE{standardTypeOf(scale->paperUnits(), scale->drawingUnits()), name, scale->paperUnits(),
                          scale->drawingUnits()});
  }
  // Gives back the unused part of the last growth step.
  list.setPhysicalLength(list.length());
}

// One entry is appended per call, even for a null chain, which gives an empty name and zero units.
// If a group repeats, its last value wins, and the type stays 0.
void getScaleListInfo(OdArray<SCALETYPE>& list, const resbuf* data) {
  SCALETYPE entry{0, CString(), 0.0, 0.0};
  for (const resbuf* item = data; item; item = item->rbnext) {
    if (item->restype == 300 && item->resval.rstring) entry.name = item->resval.rstring;
    else if (item->restype == 140) entry.paperUnits = item->resval.rreal;
    else if (item->restype == 141) entry.drawingUnits = item->resval.rreal;
  }
  list.append(entry);
}

// The units are compared exactly, neither reduced nor rounded: 2 to 100 does not match a row
// holding 1 to 50.
int setDouble2ScaleType(double paperUnits, double drawingUnits, int& type) {
  const StandardScaleRow* rows = standardScaleTable();
  for (size_t index = 0; index < standardScaleCount(); ++index) {
    if (rows[index].paperUnits == paperUnits && rows[index].drawingUnits == drawingUnits) {
      type = rows[index].scaleType;
      return static_cast<int>(index);
    }
  }
  type = 0;
  return 0;
}

// Searches the caller's list the same way, the first of equal entries winning. A match at index 4
// whose own type is 0 returns 4 with type 0, so type 0 alone does not mean that nothing was found.
int setDouble2ScaleType(double paperUnits, double drawingUnits, const OdArray<SCALETYPE>& list, int& type) {
  for (OdArray<SCALETYPE>::size_type index = 0; index < list.length(); ++index) {
    if (list[index].paperUnits == paperUnits && list[index].drawingUnits == drawingUnits) {
      type = list[index].scaleType;
      return static_cast<int>(index);
    }
  }
  type = 0;
  return 0;
}

// The index is used unchecked and must lie within the list; the 0 returned for no match therefore
// needs a list that is not empty.
void stdScaleType2Double(double& paperUnits, double& drawingUnits, int index, const OdArray<SCALETYPE>& list) {
  const SCALETYPE& entry = list[static_cast<OdArray<SCALETYPE>::size_type>(index)];
  paperUnits = entry.paperUnits;
  drawingUnits = entry.drawingUnits;
}

}  // namespace PlotUtility
