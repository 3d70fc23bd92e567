/*
 * Runs CVADD from the pick to the insertion. The picked object is first prepared as a spline or
 * NURBS surface, its control vertices are shown, and the jig that fits its class does the drag and
 * the edit. The earlier display state is read before anything is switched on, because the jig
 * needs it and it is restored at the end.
 */
#include <sculptor/mesh/CvaddCommand.h>
#include <sculptor/mesh/CvaddJigs.h>
#include <sculptor/mesh/CvTargets.h>
#include <sculptor/mesh/CvTexts.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>

RX_DEFINE_COMMAND_DESC(CKvCvaddCmd)

namespace {

// Object snap is off while the command runs and comes back on every path.
class CvaddOsmodeOff {
 public:
  CvaddOsmodeOff() {
    jwutads::getVar(L"OSMODE", m_saved, true);
    // A value of 0, or one that could not be read, leaves m_saved at 0, and then neither the
    // constructor nor the destructor writes OSMODE.
    if (m_saved != 0)
      jwutads::setVar(L"OSMODE", short(0), true);
  }
  ~CvaddOsmodeOff() {
    if (m_saved != 0)
      jwutads::setVar(L"OSMODE", m_saved, true);
  }
  // A copy would restore the variable a second time.
  CvaddOsmodeOff(const CvaddOsmodeOff&) = delete;
  CvaddOsmodeOff& operator=(const CvaddOsmodeOff&) = delete;

 private:
  short m_saved = 0;
};

}  // namespace

int CKvCvaddCmd::execute() {
  CvaddOsmodeOff snapOff;
  OdDbObjectId picked;
  if (selectCvTarget(cvtext::kAddSelect.id, cvtext::kAddSelect.builtIn, picked) != RTNORM || !picked.isValid())
    return RTERROR;
  const int prepared = prepareCvTarget(picked, CvCommand::kAdd, m_target, nullptr);
  kvedSSSetFirst(nullptr, nullptr);
  if (prepared != RTNORM || !m_target.isValid())
    return RTERROR;
  const bool cvShownBefore = isCvFrameShown(m_target);
  if (!cvShownBefore)
    setCvFrameShown(m_target, true);
  int result = RTERROR;
  OdRxClass* cls = m_target.objectClass();
  if (cls && cls->isDerivedFrom(OdDbNurbSurface::desc())) {
    CJwCvaddSurfaceJig jig;
    result = jig.run(m_target, cvShownBefore);
  } else if (cls && cls->isDerivedFrom(OdDbCurve::desc())) {
    CJwCvaddSplineJig jig;
    result = jig.run(m_target, cvShownBefore);
  }
  setCvFrameShown(m_target, cvShownBefore);
  return result;
}
