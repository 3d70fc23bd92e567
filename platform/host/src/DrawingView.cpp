/*
 * Keeps the list of drawables shown in the drawing window with a count of refreshes for each,
 * finds objects inside a rectangle, and offers the window's camera as a graphics view. The camera
 * has no state of its own to trust between calls: gsView() loads it from the current view, and
 * changes made through it are written back there.
 */
#include <host/DrawingView.h>

#include <host/Documents.h>
#include <host/GsManager.h>
#include <host/Coordinates.h>
#include <host/System.h>
#include <host/Views.h>

#include "selection/SelectionFilter.h"
#include "selection/SelectionMode.h"
#include "selection/SelectionScene.h"

#include <drawing/DbDatabase.h>

#include <algorithm>

// A drawable is listed at most once; null or a repeated one is refused. The integer arguments have
// no effect.
bool CJwDrawingView::addDrawable(OdGiDrawable* drawable, int, int, int, int, int, int) {
  if (!drawable || shows(drawable)) return false;
  m_drawables.push_back(drawable);
  return true;
}

bool CJwDrawingView::removeDrawable(OdGiDrawable* drawable, int) {
  auto at = std::find(m_drawables.begin(), m_drawables.end(), drawable);
  if (at == m_drawables.end()) return false;
  m_drawables.erase(at);
  return true;
}

// Only a listed drawable is counted. The first call makes an entry of 1 and later ones raise it,
// so three calls give 3.
bool CJwDrawingView::refreshDrawable(OdGiDrawable* drawable, int, int) {
  if (!shows(drawable)) return false;
  for (auto& entry : m_refreshes)
    if (entry.first == drawable) {
      ++entry.second;
      return true;
    }
  m_refreshes.emplace_back(drawable, 1);
  return true;
}

bool CJwDrawingView::shows(const OdGiDrawable* drawable) const {
  return std::find(m_drawables.begin(), m_drawables.end(), drawable) != m_drawables.end();
}

int CJwDrawingView::refreshes(const OdGiDrawable* drawable) const {
  for (const auto& entry : m_refreshes)
    if (entry.first == drawable) return entry.second;
  return 0;
}

bool CJwDrawingView::objectsInWindow(const OdGePoint3d& first, const OdGePoint3d& second, int mode,
                                     OdArray<OdDbObjectId>& ids) {
  // Cleared before the checks, so a refused call leaves an empty list and not the ids of an
  // earlier one.
  ids.clear();
  KvApDocument* document = CJwSystem::instance()->documentContext().curDocument();
  if (!document || !document->database() || (mode != 0 && mode != 2)) return false;
  zarn::host::SelectionMode everything;
  zarn::host::SelectionFilter noFilter;
  zarn::host::SelectionScene scene(*document, everything, noFilter, false);
  // Mode 0 widens the rectangle by half the pick box, while mode 2 takes it as given.
  const double margin = mode == 0 ? scene.pickBoxHalfSize() : 0.0;
  for (const OdDbObjectId& id : scene.shownInRectangle(first, second, margin)) ids.append(id);
  return true;
}

void CJwDrawingView::reset() {
  m_drawables.clear();
  m_refreshes.clear();
  m_updates = 0;
}

CJwDrawingView* CJwDocumentContext::drawingView() {
  static CJwDrawingView view;
  return &view;
}

namespace {

// The graphics view of the drawing window: its camera is the current
// document's view, taken afresh when asked for, and every change of it
// moves that view (its middle and height; the direction stays).
class DocumentGsView : public OdGsView {
 public:
  void follow() {
    const KvViewState view = zarnCurrentView();
    const OdGeMatrix3d toWorld = jwtfWcs2Dcs().inverse();
    const OdGePoint3d middle = toWorld * OdGePoint3d(view.center.x, view.center.y, 0.0);
    m_following = true;
    // The eye stands one unit from the middle along the display's Z axis, and the width follows
    // from the height by the screen's proportions. The flag around the call keeps cameraChanged()
    // from writing the view back while it is being loaded.
    setView(middle + toWorld * OdGeVector3d::kZAxis, middle, toWorld * OdGeVector3d::kYAxis,
            view.height * kZarnScreenWidth / kZarnScreenHeight, view.height);
    m_following = false;
  }

 protected:
  void cameraChanged() override {
    if (m_following) return;
    KvViewState view = zarnCurrentView();
    // The target goes back to display coordinates, the inverse of what follow() did; its depth is
    // dropped because the view's center is a 2D point.
    const OdGePoint3d middle = jwtfWcs2Dcs() * target();
    view.center = OdGePoint2d(middle.x, middle.y);
    view.height = fieldHeight();
    zarnSetCurrentView(view);
  }

 private:
  bool m_following = false;
};

}  // namespace

// One view object serves all documents and is reloaded on each call, so a pointer kept from
// earlier follows a changed view only after gsView() is called again.
OdGsView* CJwDrawingView::gsView() const {
  if (!CJwSystem::instance()->documentContext().curDocument()) return nullptr;
  static DocumentGsView view;
  view.follow();
  return &view;
}
