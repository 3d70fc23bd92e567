#pragma once
// A general-purpose jig that acquires, by stage, a point (0), a distance
// (1), an angle (2) or a text (3), relative to m_basePoint when
// m_useBasePoint is non-zero; any other stage acquires nothing. A sample
// equal to the value held answers kNoChange. Subclasses say what status
// the jig's owner reports (resultStatus) and may supply a preview entity.
#include <host/Jig.h>

#include <mfc/CString.h>
#include <drawing/GePoint3d.h>

#pragma GCC visibility push(hidden)

class CKvCommonJig : public KvEdJig {
 public:
  enum Stage { kStagePoint = 0, kStageDistance = 1, kStageAngle = 2, kStageText = 3 };
  static constexpr int kTextSize = 260;

  CKvCommonJig();
  ~CKvCommonJig() override;

  // The cursor type, the input controls and the keyword list (null when
  // empty) to the host, then the stage's sample.
  DragStatus sampler() override;
  OdDbEntity* entity() const override { return m_entity; }

  virtual int resultStatus() = 0;
  virtual DragStatus samplePoint();
  virtual DragStatus sampleDistance();
  virtual DragStatus sampleAngle();
  // The text as typed; a text longer than m_text holds keeps its first
  // kTextSize - 1 characters.
  virtual DragStatus sampleText();

  CString m_keywords;
  int m_inputControls = 0;
  int m_cursorType = 0;
  int m_stage = kStagePoint;
  int m_useBasePoint = 0;
  OdDbEntity* m_entity = nullptr;  // not owned
  OdGePoint3d m_basePoint;
  OdGePoint3d m_curPoint;
  double m_distance = 0.0;
  double m_angle = 0.0;
  wchar_t m_text[kTextSize] = {};
};

#pragma GCC visibility pop
