#pragma once
// The drawing view's display list of transient drawables: what modules show
// over the drawing for a while (an in-place editor's text, highlights). The
// stand-in keeps the drawables in order and counts refreshes and display
// updates; its graphics view zooms the current document's view.
#include <drawing/DbObjectId.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GiDrawable.h>
#include <drawing/OdArray.h>

#include <vector>

class OdGsView;

class CJwDrawingView {
 public:
  // Adds a drawable to the display (once); the remaining arguments are the
  // display's options, passed through. False when it is there already.
  bool addDrawable(OdGiDrawable* drawable, int mode = 1, int a = 0, int b = 0, int c = 1, int d = 0, int e = 0);
  // False when the drawable is not on the display.
  bool removeDrawable(OdGiDrawable* drawable, int mode = 1);
  // Redraws one drawable; false when it is not on the display.
  bool refreshDrawable(OdGiDrawable* drawable, int a = 0, int b = 0);
  void updateDisplay() { ++m_updates; }
  // Null while no document is current.
  OdGsView* gsView() const;
  // The objects of the current document's current space that the view
  // shows in the window two world points span, in draw order: with mode 2
  // every one whose box meets the window on the screen, with mode 0 (a
  // pick) every one whose box meets the pick box around the window. Off
  // and frozen layers show nothing. False, leaving ids empty, without a
  // current document or for another mode.
  bool objectsInWindow(const OdGePoint3d& first, const OdGePoint3d& second, int mode, OdArray<OdDbObjectId>& ids);
  // Where the pointer stands in the client area, in pixels (host/Views.h):
  // the headless editor puts it on each point a prompt takes, as a click
  // there would; the middle of the area at first.
  OdGePoint2d cursorPosition() const { return m_cursor; }
  void setCursorPosition(const OdGePoint2d& pixel) { m_cursor = pixel; }

  // For tests: what the display shows, and how often it was redrawn.
  const std::vector<OdGiDrawable*>& drawables() const { return m_drawables; }
  bool shows(const OdGiDrawable* drawable) const;
  int refreshes(const OdGiDrawable* drawable) const;
  int updates() const { return m_updates; }
  // Empties the display and the counts.
  void reset();

 private:
  std::vector<OdGiDrawable*> m_drawables;
  std::vector<std::pair<const OdGiDrawable*, int>> m_refreshes;
  int m_updates = 0;
  OdGePoint2d m_cursor{640.0, 400.0};
};
