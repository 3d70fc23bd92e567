#pragma once
// The drawing view's display list of transient drawables: what modules show
// over the drawing for a while (an in-place editor's text, highlights). The
// stand-in keeps the drawables in order and counts refreshes and display
// updates; its graphics view zooms the current document's view.
#include <drawing/GePoint2d.h>
#include <drawing/GiDrawable.h>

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
