// Numbers and angles as text, and single-object selection, for commands.
#include <spacekit/RxCommand.h>

#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/NumberText.h>

namespace {

constexpr int kTextCapacity = 512;

// Runs format with DIMZIN 1 and gives the user's DIMZIN back after.
template <class Format>
CString withDimzinOne(Format&& format) {
  short dimzin = 0;
  // When DIMZIN cannot be read, dimzin is only its initial 0 and must not be written back as if it
  // were the user's setting.
  const bool haveDimzin = jwutads::getVar(L"DIMZIN", dimzin, true) == RTNORM;
  jwutads::setVar(L"DIMZIN", static_cast<short>(1), true);
  // Zero-filled, so a format call that writes nothing yields an empty text.
  wchar_t text[kTextCapacity] = {};
  format(text);
  if (haveDimzin) jwutads::setVar(L"DIMZIN", dimzin, true);
  return CString(text);
}

// One object picked with all its details, or RTCAN; the outputs are
// written only on success.
int pickOne(const resbuf* filter, OdDbObjectId& id, OdGePoint3d& pickPoint, OdGeVector3d* viewDir, int& marker) {
  RxSelectSet selection;
  selection.setSingleOnly(true, false);
  selection.setFilterLockedLayer(true, true);
  if (selection.userSelect(filter) != RxSelectSet::kSelNormal) return RTCAN;
  OdDbObjectId picked;
  OdGePoint3d point;
  OdGeVector3d direction;
  int pickMarker = 0;
  // A null viewDir means the caller wants no direction, and the simpler query is used. Results go
  // to locals first, because a later query may still fail.
  const bool havePoint =
      viewDir ? selection.pickPointAndDirAt(0, point, direction) : selection.pickPointAt(0, point);
  if (!selection.objectIdAt(0, picked) || !havePoint || !selection.gsMarkAt(0, pickMarker)) return RTCAN;
  id = picked;
  pickPoint = point;
  if (viewDir) *viewDir = direction;
  marker = pickMarker;
  return RTNORM;
}

}  // namespace

CString RxCommand::RToSEx(double value, double limit) {
  // Both comparisons are strict. With limit 1000, the values 1000 and -1000 keep the current units
  // (-1), while 1000.5 and -1000.5 become scientific (1). A negative limit makes every number
  // scientific.
  const int unit = (value > limit || value < -limit) ? 1 : -1;  // 1: scientific
  return withDimzinOne([&](wchar_t* text) { kvdbRToS(value, unit, -1, text, kTextCapacity); });
}

CString RxCommand::AngToSEx(double angle) {
  // Both -1 arguments ask for the current setting, of the angular units and of the precision.
  return withDimzinOne([&](wchar_t* text) { kvdbAngToS(angle, -1, -1, text, kTextCapacity); });
}

int RxCommand::selectOneEntity(OdDbObjectId& id, OdGePoint3d& pickPoint, int& marker, const resbuf* filter) {
  return pickOne(filter, id, pickPoint, nullptr, marker);
}

int RxCommand::selectOneEntity(OdDbObjectId& id, OdGePoint3d& pickPoint, OdGeVector3d& viewDir, int& marker,
                               const resbuf* filter) {
  return pickOne(filter, id, pickPoint, &viewDir, marker);
}
