#pragma once
// SURFOFFSET's preview: short arrows on every selected surface or region
// pointing to the side the offset goes to (the normal side, the flipped
// side, or both), a transient drawable of the current view that keeps its
// size on screen while the view zooms.
#include <drawing/DbEntity.h>
#include <drawing/DbLine.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/GeVector3dArray.h>
#include <drawing/OdArray.h>

#include <memory>

#pragma GCC visibility push(hidden)

// One arrow: the two head lines from the tip backwards, and the shaft from
// the marker (base) to the tip.
struct SurfOffsetArrow {
  OdDbLine firstHead;
  OdDbLine secondHead;
  OdDbLine shaft;
};

class CKvSurfOffsetArrowsEntity : public OdDbEntity {
 public:
  CKvSurfOffsetArrowsEntity() = default;
  ~CKvSurfOffsetArrowsEntity() override;
  CKvSurfOffsetArrowsEntity(const CKvSurfOffsetArrowsEntity&) = delete;
  CKvSurfOffsetArrowsEntity& operator=(const CKvSurfOffsetArrowsEntity&) = delete;

  // Drawn per viewport, at a size fixed on screen.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;

  // The arrows of one source at its markers; false when none were made.
  bool addSurfaceArrows(const OdDbEntity* source, const OdGePoint3dArray& points, const OdGeVector3dArray& directions);
  // Places every arrow for the length (0: the stored one).
  void layoutArrows(double length);
  bool buildFlippedArrows();

  bool hasArrows() const { return !m_normal.isEmpty(); }
  int mode() const { return m_mode; }
  void setMode(int mode) { m_mode = mode; }
  bool hasFlippedArrows() const { return !m_flipped.isEmpty(); }
  double arrowLength() const { return m_length; }

 private:
  void clear(OdArray<OdArray<SurfOffsetArrow*>>& arrows);

  OdArray<OdArray<SurfOffsetArrow*>> m_normal;
  OdArray<OdArray<SurfOffsetArrow*>> m_flipped;
  mutable OdGePoint2d m_density;
  double m_length = 0.0;
  int m_mode = 0;
};

// Owns the preview entity, null until the first arrows are made.
struct SurfOffsetPreviewHolder {
  std::unique_ptr<CKvSurfOffsetArrowsEntity> entity;
};

// The arrows of every selected object that gives markers (a region through
// a plane surface made from it); false only for an empty list.
bool buildOffsetArrows(SurfOffsetPreviewHolder& holder, const OdArray<OdDbObjectId>& ids);
// 0 normal, 1 flipped, 2 both; false without transient graphics, without
// arrows, or for another mode.
bool setPreviewArrowMode(SurfOffsetPreviewHolder& holder, int mode);
// The line takes the source's layer and colour, the continuous linetype,
// scale 1 and the default lineweight; false without a current database.
bool styleArrowLine(const OdDbEntity* source, OdDbLine& line);

#pragma GCC visibility pop
