/*
 * Supplies the object that control-vertex commands work on. selectCvTarget yields one unlocked
 * object of a suitable class, from the current selection or by prompting. prepareCvTarget then
 * keeps a spline or NURBS surface as it is, or swaps another curve for a new spline after a notice
 * the user can switch off. The frame functions read and set the control-vertex display of the
 * result. Objects pass between these steps as ids, and each step opens and closes its own.
 */
#include <sculptor/mesh/CvTargets.h>
#include <sculptor/mesh/CvTexts.h>

#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <kitbase/utils/DialogFlags.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/EntitySelect.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiTaskDialog.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbHelix.h>
#include <drawing/DbLeader.h>
#include <drawing/DbLine.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>

#include <memory>

using cvtext::Text;
using primitives::textOf;

namespace {

// Task dialog options: hyperlinks, cancellation, command links.
constexpr int kCvConvertDialogOptions = 25;

// A helix is itself a kind of spline here, so it has to be ruled out by name; it is converted like
// an arc or a polyline.
bool isCvSplineNotHelix(const OdDbObject* object) {
  return object->isKindOf(OdDbSpline::desc()) && !object->isKindOf(OdDbHelix::desc());
}

// The curve as a spline made with new, which the database takes over whole
// once appended (the converter's spline may be held by references).
OdDbSpline* cvPlainSplineOf(OdDbEntity* curve) {
  // Holds the converter's spline only until its data is copied, and frees it on every way out. The
  // returned spline belongs to the caller.
  std::unique_ptr<OdDbSpline> made(curveToSpline(curve));
  if (!made)
    return nullptr;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  if (made->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol) != eOk)
    return nullptr;
  auto spline = std::make_unique<OdDbSpline>();
  if (spline->setNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol) != eOk)
    return nullptr;
  spline->setPropertiesFrom(curve);
  return spline.release();
}

}  // namespace

// Tests the class through the id alone, so nothing is opened. Leaders and the two infinite curves,
// xlines and rays, are curves by class but are turned away.
bool isCvEditableClass(const OdDbObjectId& id) {
  OdRxClass* cls = id.objectClass();
  if (!cls)
    return false;
  if (cls->isDerivedFrom(OdDbNurbSurface::desc()))
    return true;
  return cls->isDerivedFrom(OdDbCurve::desc()) && !cls->isDerivedFrom(OdDbLeader::desc()) &&
         !cls->isDerivedFrom(OdDbXline::desc()) && !cls->isDerivedFrom(OdDbRay::desc());
}

int selectCvTarget(unsigned promptId, const wchar_t* promptDefault, OdDbObjectId& id) {
  int status = RTNONE;
  bool preselected = false;
  AdsName set = {0, 0};
  short pickFirst = 0;
  jwutads::getVar(L"PICKFIRST", pickFirst, true);
  // With PICKFIRST on, objects selected before the command are considered; otherwise that
  // selection is dropped and the user is asked.
  if (pickFirst != 0) {
    status = kvedSSGet(L"I", nullptr, nullptr, nullptr, set);
  } else {
    kvedSSSetFirst(nullptr, nullptr);
    status = RTNONE;
  }
  OdDbObjectId candidate;
  if (status == RTNORM) {
    OdArray<OdDbObjectId> ids;
    kvedGetCurrentSelectionSet(ids);
    // Only a selection of exactly one object is taken. With two or more, none is preferred and the
    // prompt appears instead.
    if (ids.length() == 1) {
      candidate = ids[0];
      preselected = true;
    } else {
      status = RTNONE;
    }
  }
  AdsName picked = {0, 0};
  for (;;) {
    if (status == RTNORM) {
      if (!preselected) {
        const OdResult found = oddbGetObjectId(candidate, picked);
        if (found != eOk) {
          if (set[0] || set[1])
            kvedSSFree(set);
          return RTERROR;
        }
      }
      // A preselected object of the wrong class falls through to the prompt without a message,
      // while a picked one is reported. A locked layer is reported in both cases.
      if (isCvEditableClass(candidate)) {
        if (jwutads::isObjLocked(candidate, 1) == 0) {
          if (set[0] || set[1])
            kvedSSFree(set);
          id = candidate;
          return RTNORM;
        }
        kvutPrintf(textOf(cvtext::kOnLockedLayer).c_str(), 1);
      } else if (!preselected) {
        kvutPrintf(L"%s", textOf(cvtext::kInvalidType).c_str());
      }
    }
    // Zeroing the name after the free keeps later passes from freeing the same set again.
    if (set[0] || set[1]) {
      kvedSSFree(set);
      set[0] = set[1] = 0;
    }
    kvedSSSetFirst(nullptr, nullptr);
    preselected = false;
    kvedInitGet(1, nullptr);
    const std::wstring prompt = textOf(Text{promptId, promptDefault});
    double point[3] = {0, 0, 0};
    // A missed pick gives neither RTNORM nor RTCAN, so the loop simply asks again; at the prompt
    // only a cancel ends it directly.
    status = kvedEntSel(prompt.c_str(), picked, point);
    if (status == RTCAN)
      return RTCAN;
  }
}

std::wstring curveTypeName(const OdDbEntity* entity) {
  if (!entity)
    return std::wstring();
  const struct {
    OdRxClass* cls;
    const Text* text;
  } kinds[] = {
      {OdDbLine::desc(), &cvtext::kLineName},           {OdDbArc::desc(), &cvtext::kArcName},
      {OdDbCircle::desc(), &cvtext::kCircleName},       {OdDbEllipse::desc(), &cvtext::kEllipseName},
      {OdDb3dPolyline::desc(), &cvtext::k3dPolylineName}, {OdDbPolyline::desc(), &cvtext::kPolylineName},
      {OdDb2dPolyline::desc(), &cvtext::kPolylineName}, {OdDbHelix::desc(), &cvtext::kHelixName},
  };
  // The first match wins. Kinds outside the table, and a null entity, give an empty name.
  for (const auto& kind : kinds)
    if (entity->isKindOf(kind.cls))
      return textOf(*kind.text);
  return std::wstring();
}

void readConvToSplineWarningFlag(DWORD& flag) {
  // Seeded with the caller's value, so a read that stores nothing leaves the flag unchanged.
  DWORD value = flag;
  jwutads::GetValueFromReg(cvtext::kConvertWarningFlag, value);
  flag = value;
}

void writeConvToSplineWarningFlag(DWORD flag) {
  // Any nonzero flag is stored as 1, the one value confirmSplineConversion accepts as "don't
  // show".
  jwutads::SetValueFromReg(cvtext::kConvertWarningFlag, flag != 0 ? 1 : 0);
}

// Gives RTERROR for null, for non-curves and for plain splines, which need no conversion. LISP or
// program calls skip the dialog, so they are not held up by it.
int confirmSplineConversion(OdDbEntity* entity) {
  if (!entity || !entity->isKindOf(OdDbCurve::desc()) || isCvSplineNotHelix(entity))
    return RTERROR;
  if (jwutads::isCalledLispOrArx())
    return RTNORM;
  DWORD dontShow = 0;
  readConvToSplineWarningFlag(dontShow);
  if (dontShow == 1)
    return RTNORM;
  CKvUiTaskDialog dialog;
  dialog.SetWindowTitle(textOf(cvtext::kConvertTitle).c_str());
  const std::wstring format = textOf(cvtext::kConvertQuestion);
  CString instruction;
  instruction.Format(format.c_str(), curveTypeName(entity).c_str());
  dialog.SetMainInstruction(instruction);
  dialog.SetVerificationCheckboxText(textOf(cvtext::kDoNotShowAgain).c_str());
  dialog.SetOptions(kCvConvertDialogOptions);
  dialog.SetCommonButtons(1);
  // The dialog informs rather than decides: RTNORM follows however it is closed, and the checkbox
  // is stored only after OK.
  if (dialog.DoModal() == IDOK && dialog.GetVerificationCheckboxState())
    writeConvToSplineWarningFlag(1);
  return RTNORM;
}

int prepareCvTarget(const OdDbObjectId& picked, CvCommand command, OdDbObjectId& target, bool* convertedCurve) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, picked, OdDb::kForWrite) != eOk || !entity)
    return RTERROR;
  // Noted from the source before it is replaced, because the new spline no longer tells what it
  // came from. The spline jig uses this to choose between its two ways of finding a vertex. Lines
  // are not listed and so give false.
  if (command == CvCommand::kRemove && convertedCurve) {
    *convertedCurve = entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDb2dPolyline::desc()) ||
                      entity->isKindOf(OdDb3dPolyline::desc()) || entity->isKindOf(OdDbHelix::desc()) ||
                      entity->isKindOf(OdDbArc::desc()) || entity->isKindOf(OdDbCircle::desc()) ||
                      entity->isKindOf(OdDbEllipse::desc()) || entity->isKindOf(OdDbXline::desc()) ||
                      entity->isKindOf(OdDbRay::desc());
  }
  if (entity->isKindOf(OdDbNurbSurface::desc()) || isCvSplineNotHelix(entity)) {
    target = picked;
  } else if (entity->isKindOf(OdDbCurve::desc())) {
    const int answer = confirmSplineConversion(entity);
    // Removal goes ahead whatever the answer was; other commands need RTNORM.
    if (command == CvCommand::kRemove || answer == RTNORM) {
      OdDbEntity* spline = cvPlainSplineOf(entity);
      if (spline) {
        // postToDb deletes what it could not append.
        const OdDbObjectId posted = jwutads::postToDb(spline, nullptr, nullptr, true);
        if (posted.isValid()) {
          target = posted;
          // The source is erased only once its replacement has a valid id, so a failed conversion
          // leaves the drawing's curve in place. This is why the source was opened for write.
          entity->erase();
        }
      }
    }
  }
  entity->close();
  return target.isValid() ? RTNORM : RTERROR;
}

// Splines and NURBS surfaces keep this setting in different places, hence the two branches. An
// object of another kind, or one that cannot be opened, counts as not shown.
bool isCvFrameShown(const OdDbObjectId& id) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForWrite) != eOk || !object)
    return false;
  bool shown = false;
  if (object->isKindOf(OdDbSpline::desc()))
    shown = static_cast<OdDbSpline*>(object)->cvFrame();
  else if (object->isKindOf(OdDbNurbSurface::desc()))
    shown = isShowCVHull(static_cast<OdDbNurbSurface*>(object));
  object->close();
  return shown;
}

// Opens for write, so the object must not be held open elsewhere; a failed open changes nothing
// and is not reported.
void setCvFrameShown(const OdDbObjectId& id, bool show) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForWrite) != eOk || !object)
    return;
  if (object->isKindOf(OdDbSpline::desc()))
    static_cast<OdDbSpline*>(object)->setCvFrame(show);
  else if (object->isKindOf(OdDbNurbSurface::desc()))
    setShowCVHull(static_cast<OdDbNurbSurface*>(object), show);
  object->close();
}
