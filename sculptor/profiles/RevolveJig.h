#pragma once
// REVOLVE's angle input: the revolve angle dragged with the revolved
// results as preview (STart, Reverse, EXpression), the start angle with
// the profiles turned as preview. The UCS is turned about the axis while
// an angle is asked and restored afterwards.
#include <sculptor/profiles/RevolveCommand.h>

#include <host/Jig.h>
#include <mfc/CString.h>
#include <drawing/GeMatrix3d.h>

#pragma GCC visibility push(hidden)

class CKvRevolveEntity : public OdDbEntity {
 public:
  CKvRevolveEntity() = default;
  ~CKvRevolveEntity() override;

  void setItems(const OdArray<RevolvePreviewItem*>& items);
  // Rebuilds the dirty items: 3 when every result of the last full build
  // is made (later rebuilds are skipped), 0 when some failed.
  int rebuildResults(const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir, double startAngle,
                     double revolveAngle, bool fullBuild);
  void setSourcesVisible(bool visible);
  void highlightSources(bool on);
  bool axisAndProfilePoint(const OdGePoint3d& jigAxisPoint, const OdGeVector3d& axisDir, OdGePoint3d& axisPoint,
                           OdGePoint3d& profilePoint) const;

  bool m_showResults = true;
  bool m_ready = false;
  OdGeMatrix3d m_rotation;  // the inverse of the turn applied to the copies
  OdArray<RevolvePreviewItem*> m_items;
  OdArray<OdDbEntity*> m_copies;

 protected:
  OdUInt32 subSetAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw*) const override {}
};

class RevolveJig : public KvEdJig {
 public:
  RevolveJig() = default;
  ~RevolveJig() override;

  DragStatus startDrag(const OdArray<RevolvePreviewItem*>& items, const OdGePoint3d& axisPoint,
                       const OdGeVector3d& axisDir);
  DragStatus promptRevolveAngle(bool afterStartAngle);
  DragStatus promptStartAngle();
  DragStatus evaluateAngleExpression();
  void reverseAxis();
  bool alignUcsToAxis(OdGeMatrix3d& ucs, OdGePoint3d& basePoint);
  bool readAngleInput(bool fromText, bool keepOutOfRange, double value, double& angle);

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override { return m_preview; }

  double startAngle() const { return m_startAngle; }
  double revolveAngle() const { return m_revolveAngle; }
  const OdGeVector3d& axisDirection() const { return m_axisDir; }

 private:
  CKvRevolveEntity* m_preview = nullptr;
  CString m_keywords;
  int m_stage = 0;
  OdGePoint3d m_angleBase;
  OdGePoint3d m_axisPoint;
  OdGeVector3d m_axisDir;
  double m_startAngle = 0.0;
  double m_revolveAngle = 6.283185307179586;
  bool m_reversed = false;
  OdGeMatrix3d m_savedUcs;
  bool m_ucsAligned = false;
};

// Runs the angle input: 5100 with the start angle, the revolve angle and
// the axis direction (reversed or not), else -5001.
int runRevolveJig(const OdArray<RevolvePreviewItem*>& items, const OdGePoint3d& axisPoint,
                  const OdGeVector3d& axisDirIn, double& startAngle, double& revolveAngle, OdGeVector3d& axisDir);

#pragma GCC visibility pop
