#pragma once
// WEDGE: a box whose top falls along its length, dragged from a first
// corner (or its centre) through the opposite corner, a cube edge, or a
// length and a width, to a height (typed, dragged or by two points). A
// preview wedge follows every drag; the last one becomes the posted solid,
// checked once. With the mesh mode (the MESH command's wedge, a subclass)
// the shared steps place the size points as a mesh needs them.
//
// Steps: 1 corner, 2 cube, 3 length, 4 width, 5 height, 6 two points.
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <string>

class KvGlobalVarManager;
class OdDb3dSolid;
class OdDbEntity;

#pragma GCC visibility push(hidden)

class CKvWedgeCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvWedgeCmd() override {}

  const wchar_t* className() const override { return L"WedgeCmd"; }
  // RTNORM when a wedge was posted, RTERROR on failure or a cancelled
  // drag, else the status of the first prompt.
  int execute() override;
};

class CJwWedgeJig : public Jw3DJigBase {
 public:
  enum Step { kCornerStep = 1, kCubeStep = 2, kLengthStep = 3, kWidthStep = 4, kHeightStep = 5, kTwoPointStep = 6 };

  CJwWedgeJig();
  ~CJwWedgeJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override { return m_preview; }

  // Makes the preview and reads the remembered sizes.
  virtual int prepare();
  // Builds the final wedge from the last preview and appends it.
  virtual int postWedge();
  virtual int promptCorner();
  virtual int promptHeight(bool fromWidth);

  // The whole command.
  int run();
  int promptCube();
  int promptLength();
  int promptWidth();
  int promptTwoPoints();
  int loadDefaults();
  int saveDefaults();
  void buildWedgeMatrix(OdGeMatrix3d& matrix);
  void setPromptWithDefault(unsigned idWithout, unsigned idWith, const wchar_t* text, double defaultValue);

  // Where the remembered sizes live.
  virtual KvGlobalVarManager* sessionValues() const;

 protected:
  // The typed value of the last sample: true with it in value when the
  // drag ended on a number typed at the prompt.
  bool typedValue(double& value) const;
  DragStatus dragStep();
  // The wedge of the sizes on the preview solid, unless it holds it already.
  bool makeWedge(double length, double width, double height, const OdGeMatrix3d& placement);
  // The preview at the sizes given, where a step ends on them; when the
  // modeler makes no wedge of them, says so.
  bool updateOrSay();
  // The preview as a solid; null for another preview (the mesh's).
  OdDb3dSolid* previewSolid() const;

  OdDbEntity* m_preview = nullptr;
  int m_fromCenter = 0;
  int m_step = 0;
  OdGePoint3d m_firstCorner;
  OdGePoint3d m_corner;
  OdGePoint3d m_center;
  OdGePoint3d m_lengthPoint;
  OdGePoint3d m_heightPoint;
  OdGePoint3d m_twoPointFirst, m_twoPointSecond;
  double m_length = 0.0, m_width = 0.0, m_height = 0.0;
  bool m_awaitingFirstPoint = true;
  double m_defaultLength = 0.0, m_defaultWidth = 0.0, m_defaultHeight = 0.0;
  short m_savedAutosnap = 0, m_savedOrthomode = 0;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsXAxis, m_ucsYAxis, m_ucsZAxis;
  bool m_fromProgram = false;
  // The step that finished the wedge remembers its sizes once it is posted.
  bool m_rememberWhenPosted = false;
  double m_lastValue = 0.0;
  bool m_lastPicked = false;
  OdGeVector3d m_lengthDir, m_widthDir, m_heightDir;
  bool m_meshMode = false;
  // The text typed for the sample that ended the drag.
  std::wstring m_typedText;

 private:
  struct Built {
    bool made = false;
    double length = 0.0, width = 0.0, height = 0.0;
    OdGeMatrix3d placement;
  };
  Built m_built;
};

#pragma GCC visibility pop
