/*
 * Has the user pick one curve or surface, gets a spline or NURBS surface from it, and hands that
 * id to the matching jig, which does the removal. The control-vertex frame is shown for the drag
 * and then put back as it was. The jig's status becomes the command's result.
 */
#include <sculptor/mesh/CvRemoveCommand.h>
#include <sculptor/mesh/CvRemoveJigs.h>
#include <sculptor/mesh/CvTargets.h>
#include <sculptor/mesh/CvTexts.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>

RX_DEFINE_COMMAND_DESC(CKvCvRemoveCmd)

int CKvCvRemoveCmd::execute() {
  OdDbObjectId picked;
  if (selectCvTarget(cvtext::kRemoveSelect.id, cvtext::kRemoveSelect.builtIn, picked) != RTNORM ||
      !picked.isValid())
    return RTERROR;
  const int prepared = prepareCvTarget(picked, CvCommand::kRemove, m_target, &m_convertedCurve);
  kvedSSSetFirst(nullptr, nullptr);
  if (prepared != RTNORM || !m_target.isValid())
    return RTERROR;
  // Object snap stays on while the object is picked, off for the drag.
  short osmode = 0;
  jwutads::getVar(L"OSMODE", osmode, true);
  // No return lies between here and the restore below; an early exit added there would leave the
  // user's snap modes at 0.
  if (osmode != 0)
    jwutads::setVar(L"OSMODE", short(0), true);
  const bool cvShownBefore = isCvFrameShown(m_target);
  if (!cvShownBefore)
    setCvFrameShown(m_target, true);
  int result = RTERROR;
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, m_target, OdDb::kForRead) == eOk && object) {
    const bool spline = object->isKindOf(OdDbSpline::desc());
    const bool surface = object->isKindOf(OdDbNurbSurface::desc());
    // Closed before a jig runs, because the spline jig opens the same object for write and a
    // reader still holding it would block that.
    object->close();
    if (spline) {
      CJwCvRemoveSplineJig jig;
      result = jig.run(m_target, m_convertedCurve);
    } else if (surface) {
      CJwCvRemoveSurfaceJig jig;
      result = jig.run(m_target);
    }
  }
  if (osmode != 0)
    jwutads::setVar(L"OSMODE", osmode, true);
  setCvFrameShown(m_target, cvShownBefore);
  return result;
}
