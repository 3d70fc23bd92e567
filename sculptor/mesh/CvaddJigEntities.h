#pragma once
// What CVADD and CVREMOVE show during their drags: point marks on the
// edited object and on the control vertices concerned, and, over a
// surface, a dashed net line and a preview spline. The marks keep their
// size on the screen: their radii start from VIEWSIZE and follow every
// change of the view's pixel density between two draws. Never added to a
// drawing; the jig that makes one deletes it.
#include <drawing/DbEntity.h>
#include <drawing/GeDoubleArray.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3dArray.h>

class OdDbSpline;

#pragma GCC visibility push(hidden)

class CKvCvaddSplineJigEnt : public OdDbEntity {
 public:
  CKvCvaddSplineJigEnt();
  ~CKvCvaddSplineJigEnt() override;

  void setPickPoints(const OdGePoint3dArray& points);
  void setVertexPoints(bool show, const OdGePoint3dArray& points);

  // Remembered pixel density over the new one (1 at the first draw, 0
  // without a context or a density); the new density is remembered.
  virtual double viewScaleRatio(OdGiWorldDraw* worldDraw) const;
  // Hollow red circles on the pick points; false when nothing is drawn.
  virtual bool drawPickMarks(OdGiWorldDraw* worldDraw) const;
  // Filled discs (colour 11) on the vertex points; false when nothing is drawn.
  virtual bool drawVertexMarks(OdGiWorldDraw* worldDraw) const;

  double pickRadius() const { return m_pickRadius; }
  double vertexRadius() const { return m_vertexRadius; }
  const OdGePoint3dArray& pickPoints() const { return m_pickPoints; }
  const OdGePoint3dArray& vertexPoints() const { return m_vertexPoints; }
  bool showsVertexPoints() const { return m_showVertexPoints; }
  bool showsPickPoints() const { return m_showPickPoints; }

 protected:
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Draws one set of marks with the colour, fill and radius given.
  bool drawMarks(OdGiWorldDraw* worldDraw, const OdGePoint3dArray& points, short colorIndex, bool filled,
                 double radius) const;

  // Rescaled at every draw, so mutable.
  mutable double m_pickRadius;
  mutable double m_vertexRadius;
  OdGePoint3dArray m_pickPoints;
  OdGePoint3dArray m_vertexPoints;
  bool m_showVertexPoints = false;
  bool m_showPickPoints = false;
  OdDbObjectId m_markLinetypeId;
  mutable OdGePoint2d m_lastPixelsPerUnit;
};

class CKvCvaddSurfaceJigEnt : public CKvCvaddSplineJigEnt {
 public:
  CKvCvaddSurfaceJigEnt();
  ~CKvCvaddSurfaceJigEnt() override;

  void setNetLine(bool show, const OdGePoint3dArray& points);
  // The knot-line preview, made on first use and refilled after.
  void setPreviewSpline(int degree, int rational, int closed, int periodic, const OdGePoint3dArray& controlPoints,
                        const OdGeDoubleArray& knots, const OdGeDoubleArray& weights);
  void hideSpline();

  const OdGePoint3dArray& netPoints() const { return m_netPoints; }
  bool showsNetLine() const { return m_showNetLine; }
  bool showsSpline() const { return m_showSpline; }
  const OdDbSpline* previewSpline() const { return m_previewSpline; }
  double netLinetypeScale() const { return m_netLinetypeScale; }
  const OdDbObjectId& netLinetypeId() const { return m_netLinetypeId; }

 protected:
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdDbSpline* m_previewSpline = nullptr;
  OdGePoint3dArray m_netPoints;
  mutable double m_netLinetypeScale;
  OdDbObjectId m_netLinetypeId;
  bool m_showNetLine = false;
  bool m_showSpline = false;
};

#pragma GCC visibility pop
