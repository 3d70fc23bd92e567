#pragma once
// PYRAMID: a pyramid or its frustum on a regular polygon of 3 to 32
// sides, from the base centre (or one edge) and the base radius
// (circumscribed or inscribed), then the height, two points or an axis
// endpoint, optionally after a top radius. Each step installs its own pair
// of sampling and updating operations; a preview solid follows from the
// radius step on and becomes the posted solid, checked once.
#include <host/Jig.h>

#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <mfc/CString.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>

#include <string>

class KvGlobalVarManager;
class OdDb3dSolid;
class OdDbEntity;

#pragma GCC visibility push(hidden)

class CKvPyramidCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvPyramidCmd() override {}

  const wchar_t* className() const override { return L"PYRAMIDCMD"; }
  // RTNORM when a pyramid was posted; RTERROR when no solid can be made or
  // the base prompt got another keyword; RTCAN on cancel in the drags or
  // when posting failed; else the base prompt's status.
  int execute() override;
};

class CJwPyramidJig : public KvEdJig {
 public:
  CJwPyramidJig() = default;
  ~CJwPyramidJig() override;

  void addRef() override {}
  void release() override {}

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  int run();
  int promptBase();
  int promptBaseRadius();
  int promptHeight(bool afterTop);
  int promptTwoPointHeight();
  int promptAxisEndpoint();
  int promptTopRadius();
  short rememberedSideCount();
  bool saveDefaults();
  std::wstring buildPrompt(const wchar_t* text, unsigned id, double defaultValue, bool hasDefault) const;

  // Where the remembered values live.
  virtual KvGlobalVarManager* sessionValues() const;

 protected:
  typedef DragStatus (CJwPyramidJig::*SampleStep)();
  typedef bool (CJwPyramidJig::*UpdateStep)();

  DragStatus sampleBaseRadius();
  bool updateBaseRadius();
  DragStatus sampleEdgeEnd();
  bool updateEdge();
  DragStatus sampleHeight();
  bool updateHeight();
  DragStatus sampleTopRadius();
  bool updateTopRadius();
  DragStatus sampleTwoPoints();
  bool updateTwoPoints();
  DragStatus sampleAxisEndpoint();
  bool updateAxis();

  void install(SampleStep sample, UpdateStep update);
  // The pyramid on the preview made where the placement puts it, unless it
  // holds it already; false when the kernel refuses it.
  bool makePyramid(double height, double radius, double topRadius, const OdGeMatrix3d& placement);
  // The placement of the whole pyramid on its base for the height.
  OdGeMatrix3d placementOnBase(double height) const;
  OdDb3dSolid* previewSolid() const;
  void deletePreview();
  // The number of sides, and the half interior angle it gives.
  void setSides(short sides);
  bool isZeroHeight() const;
  // The next pick of the edge or axis step counts as a change, wherever it is.
  void forgetLastPick();

  OdDbEntity* m_preview = nullptr;
  OdGePoint3d m_baseCenter;
  bool m_fromCenter = true;
  bool m_circumscribed = true;
  CString m_keywords;
  OdGeMatrix3d m_baseMatrix;
  OdGeMatrix3d m_placement;
  double m_baseRadius = 0.0;
  double m_topRadius = 0.0;
  double m_height = 0.0001;
  short m_sides = 4;
  OdGePoint3d m_twoPointFirst, m_twoPointSecond;
  bool m_secondPointPhase = false;
  int m_step = 0;
  double m_defaultHeight = 0.0, m_defaultRadius = 0.0, m_defaultTopRadius = 0.0;
  bool m_hasDefaultHeight = false, m_hasDefaultRadius = false;
  SampleStep m_sampleStep = nullptr;
  UpdateStep m_updateStep = nullptr;
  OdGePoint3d m_centerFromEdge;
  OdGePoint3d m_cursorPoint;
  OdGePoint3d m_lastPick;
  // The axis endpoint was typed: ortho, a pointer's aid, leaves it alone.
  bool m_axisEndTyped = false;
  double m_previousHeight = 0.0;
  double m_halfAngle = 0.0;
  double m_edgeLength = 0.0;
  bool m_usedDefaultRadius = false;
  bool m_fromProgram = false;
  // The text typed for the height sample that ended the drag.
  std::wstring m_typedText;

 private:
  struct Built {
    bool made = false;
    double height = 0.0, radius = 0.0, topRadius = 0.0;
    short sides = 0;
    OdGeMatrix3d placement;
  };
  Built m_built;
};

#pragma GCC visibility pop
