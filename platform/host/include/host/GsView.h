#pragma once
// The graphics view of the host's drawing view: zooming and panning the
// current document's view (host/Views.h). Its eye coordinates are the
// display coordinates: x right and y up on the screen, z towards the viewer,
// origin at the view's plane target.
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

class KvApDocument;

class OdGsView {
 public:
  // The view of the document, or of the current one for null.
  explicit OdGsView(KvApDocument* document) : m_document(document) {}

  // World to eye coordinates.
  OdGeMatrix3d viewingMatrix() const;
  // The world point at the middle of the screen.
  OdGePoint3d target() const;
  // Shows the box of the two world points, filling the screen's height or width.
  void zoomExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum);
  // Magnifies by the factor (above 1: closer); a factor that is not positive is ignored.
  void zoom(double factor);
  // Moves the middle of the screen by the vector in eye coordinates (z ignored).
  void dolly(const OdGeVector3d& vector);

 private:
  KvApDocument* m_document;
};
