#pragma once
// Picking a plot window: a rubber-band rectangle dragged in the drawing,
// kept aligned with the screen.
#include <host/Jig.h>

#include <drawing/DbEntity.h>
#include <drawing/GePoint3d.h>

#pragma GCC visibility push(hidden)

// The four world corners of the screen-aligned rectangle whose opposite
// corners are first and second: (x1, y1), (x2, y1), (x2, y2), (x1, y2) in
// display coordinates. The points are left as they are when the host
// cannot transform them.
void displayAlignedWindowCorners(const OdGePoint3d& first, const OdGePoint3d& second, OdGePoint3d corners[4]);
// Between world and the current view's display coordinates; false when
// the host cannot transform (out is left as it was).
bool plotWindowToDisplay(const OdGePoint3d& world, OdGePoint3d& display);
bool plotWindowToWorld(const OdGePoint3d& display, OdGePoint3d& world);

// What the pick shows: the current window filled, the window being
// dragged outlined. Never added to a database.
class CPlotWindowEnt : public OdDbEntity {
 public:
  OdGePoint3d fill[4];
  OdGePoint3d outline[4];

 protected:
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw*) const override {}
};

class CPlotJig : public KvEdJig {
 public:
  CPlotJig();
  ~CPlotJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  OdDbEntity* entity() const override { return m_entity; }

  CPlotWindowEnt* windowEntity() const { return m_entity; }
  int cornersPicked = 0;
  OdGePoint3d firstCorner;
  OdGePoint3d secondCorner;

 private:
  CPlotWindowEnt* m_entity;
  OdGePoint3d m_lastSample;
  bool m_sampled = false;
};

#pragma GCC visibility pop
