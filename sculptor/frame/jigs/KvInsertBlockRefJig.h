#pragma once
// Placing a reference to an existing block definition by hand: the
// insertion point dragged, then the X scale (typed or by the opposite
// corner of a box), optionally Y and Z, then the rotation; the reference
// is appended to the current space. Options at the first prompt preset the
// scale or the rotation, only change the preview, or move the base point.
// Commands that make a block definition (FLATSHOT, SECTIONPLANETOBLOCK)
// make the jig on the stack and call dragInsert with the new block's id.
//
// A dynamic block's reference is in the drawing (without an owner) from the
// start; while its insertion point is dragged, a bare tap of Control puts
// the block's next grip under the cursor.
#include <host/Jig.h>

#include <mfc/CString.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/GeScale3d.h>
#include <drawing/GeVector3d.h>

class OdDbBlockReference;

#pragma GCC visibility push(hidden)

class CKvInsertBlockRefJig : public KvEdJig {
 public:
  // Reads ANGBASE for the rotation prompts' default.
  CKvInsertBlockRefJig();
  // Deletes the preview, or closes it once it is in the drawing.
  ~CKvInsertBlockRefJig() override;

  void addRef() override {}
  void release() override {}

  // RTNORM (5100) when the reference was placed, RTCAN when cancelled.
  int dragInsert(const OdDbObjectId& blockId);

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  // A default reference, kept as the preview; null when none can be made.
  virtual OdDbBlockReference* createReference();
  // Whether the placed reference is appended.
  virtual bool shouldAppend();

 private:
  void prepareReference(const OdDbObjectId& blockId);
  int advanceStage(int status);
  int evaluateXScale(int status);
  int askYScale();
  int handleKeyword(int index);
  int askScaleOption(int index);
  int pickBasePoint();
  int setBaseOffset(const OdGePoint3d& point);
  bool moveToInsertion();
  void applyRotation(bool preset);
  void applyScale(bool preset);
  void appendReference();
  void setDrag(const wchar_t* prompt, const wchar_t* keywords, int controls);
  // Takes a pending grip cycle, then puts the chosen grip on the point.
  void applyGripOffset(OdGePoint3d& point);

  int m_stage = 0;
  OdDbBlockReference* m_reference = nullptr;
  int m_inputControls = 0;
  CString m_keywords;
  double m_defaultScale = 1.0;
  double m_ucsAngle = 0.0;
  double m_rotation = 0.0;
  double m_lastDistance = 0.0;
  OdGeScale3d m_scale = OdGeScale3d(1.0, 1.0, 1.0);
  OdGeScale3d m_unitsScale = OdGeScale3d(1.0, 1.0, 1.0);
  bool m_rotationPreset = false;
  bool m_scalePreset = false;
  OdGeVector3d m_baseOffset;
  OdGeVector3d m_rememberedOffset;
  // The reference's factors when the offset was taken.
  OdGeScale3d m_rememberedScale = OdGeScale3d(1.0, 1.0, 1.0);
  OdGePoint3d m_insertionPoint;
  OdGePoint3d m_lastCorner;
  // Which of m_grips follows the cursor: 0 the block's origin, then the
  // dynamic block's grips as placed.
  int m_gripIndex = 0;
  OdGePoint3dArray m_grips;
  wchar_t m_typedText[2049] = {};
  bool m_xyzMode = false;
  bool m_askY = true;
  // The block scales alike along every axis.
  bool m_uniform = false;
  CString m_rotationPrompt;
  CString m_previewRotationPrompt;
  CString m_blockName;
  CString m_savedPrompt;
};

#pragma GCC visibility pop
