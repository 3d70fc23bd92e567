// Recording the points picked while a selection set selects, and LASTPOINT.
#include <kitbase/utils/SSGetPointReactor.h>

#include <kitbase/utils/RxSelectSet.h>

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/StatusCodes.h>
#include <drawing/DbDatabase.h>

namespace {

KvEdInputPointManager* currentInputPointManager() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  return document ? document->inputPointManager() : nullptr;
}

}  // namespace

void CSSGetPointReactor::endGetPoint(int status, const OdGePoint3d& point, const wchar_t*) {
  if (status == RTNORM)
    m_selectSet->pushSSgetPoint(point);
}

void CSSGetPointReactor::endGetCorner(int status, const OdGePoint3d&, const wchar_t*) {
  // A window's first corner came in as a point: it was no pick.
  if (status == RTNORM)
    m_selectSet->popSSgetPoint();
}

void RxSelectSet::pushSSgetPoint(const OdGePoint3d& point) {
  m_pickPoints.append(point);
}

void RxSelectSet::popSSgetPoint() {
  if (!m_pickPoints.isEmpty())
    m_pickPoints.removeLast();
}

void RxSelectSet::beginLastpointPointReactor() {
  if (!m_recordLastPoint || m_pointReactor)
    return;
  KvEdInputPointManager* inputPoints = currentInputPointManager();
  if (!inputPoints)
    return;
  m_pickPoints.clear();
  m_pointReactor = new CSSGetPointReactor(this);
  inputPoints->addInputContextReactor(m_pointReactor);
}

void RxSelectSet::endLastpointPointReactor() {
  if (!m_recordLastPoint || !m_pointReactor)
    return;
  KvApDocument* document = kvDocManagerPtr() ? kvDocManagerPtr()->curDocument() : nullptr;
  if (document && !m_pickPoints.isEmpty()) {
    const OdGePoint3d& last = m_pickPoints.last();
    const double wcs[3] = {last.x, last.y, last.z};
    double ucs[3] = {0, 0, 0};
    if (kvdbWcs2Ucs(wcs, ucs, false))
      odDbSetLASTPOINT(document->database(), OdGePoint3d(ucs[0], ucs[1], ucs[2]));
  }
  if (KvEdInputPointManager* inputPoints = currentInputPointManager())
    inputPoints->removeInputContextReactor(m_pointReactor);
  delete m_pointReactor;
  m_pointReactor = nullptr;
}
