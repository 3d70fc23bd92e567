#pragma once
// The host's jig: a prompt whose answer is dragged. The jig's owner sets
// the prompt, keywords and input controls and calls drag(); the host then
// calls the jig's sampler once for each input event, and inside it the
// jig's acquire call takes that event as a point, a distance, an angle or
// a text. When the sampler answers kNormal (the sample changed) the host
// calls update; after every sample it took (kNormal or kNoChange) it draws
// the jig's entity: its world picture, and its viewport picture too when
// the world picture answers that it is not complete.
//
// Headless input (host/EditorInput.h): a point answer is the pick that ends
// the drag; a point marked "~" is a pointer move. So "~0,0 ~5,5 ~8,9 10,20"
// at a drag moves the pointer to 0,0, 5,5 and 8,9 and picks 10,20, while
// "0,0 5,5" picks 0,0 and leaves 5,5 for the next prompt. Any other
// answer ends the drag as it ends a point prompt: a typed number, a
// keyword (the status is its 1-based index in the list), Enter (kNull with
// kNullResponseAccepted, else refused and asked again), other text (kOther
// with kAcceptOtherInputString, else refused) or the end of the input
// (kCancel). A pick whose sample did not change still ends the drag with
// kNormal. Refused input prints the host's message and the prompt again,
// and the drag goes on; a pointer move that the acquire call refuses
// (a zero distance under kNoZeroResponseAccepted) is passed over silently.
//
// Points are typed in the current UCS ("x,y[,z]", "@dx,dy[,dz]" from the
// base point of the acquire call, else from LASTPOINT, "d<a", "@d<a") and
// handed to the jig in WCS. The pointer is at the last point of the drag,
// before that where the last point input left it (LASTPOINT). What each
// acquire call makes of an answer:
//   acquirePoint         a point; with a base point a typed number is a
//                        direct distance from the base towards the pointer
//                        (refused while the pointer is on the base)
//   acquireDist          a number as typed; a point gives its distance
//                        from the base point (without one, from the first
//                        point of the drag; the first point itself gives 0)
//   acquireDistEx        as acquireDist with a base; also the point (for a
//                        typed number the base plus the distance towards
//                        the pointer, along the UCS X axis while the pointer
//                        is on the base) and whether it was picked
//   acquireAngle         an angle typed in AUNITS from ANGBASE in the ANGDIR
//                        sense, as kvedGetAngle reads it, measured from
//                        ANGBASE; a point gives the angle of the line from
//                        the base point (without one, from the first point)
//   acquireString        the text typed for the current event ("" for a
//                        pointer move); after a drag has ended, the text
//                        typed for the answer that ended it ("" for a pick)
// The point that ends a drag becomes LASTPOINT unless kDontUpdateLastPoint.
// kNoZeroResponseAccepted and kNoNegativeResponseAccepted refuse typed
// numbers (and distances of points) of zero or below zero. With
// kGovernedByOrthoMode, ORTHOMODE 1 and a base point, the pointer (a move,
// or the pick that ends moves) is drawn to the UCS axis from the base along
// which it lies farther (the UCS Z axis too, unless kNoZDirectionOrtho); a
// point with no move before it in its drag is taken as typed. kUseBasePointElevation gives a point
// typed without z the base point's UCS elevation.
//
// Each drag is logged in zarnPromptLog as "KvEdJig::drag" (prompt,
// keywords, input controls as flags, final status, last answer) and
// echoed on the command line like the other prompts; zarnLastDrag tells
// the samples, updates and pictures of the drag.
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GiWorldDraw.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <drawing/RxObject.h>

#include <cstddef>
#include <string>
#include <vector>

class OdDbEntity;
// The dimension inputs a jig may offer; the headless host shows none, so
// it never asks for them beyond the defaults below.
class OdDbDimData;
typedef OdArray<OdDbDimData*> OdDbDimDataPtrArray;

namespace zarn::host {
class JigDrag;
}

class KvEdJig : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(KvEdJig);

  enum DragStatus {
    kNoChange = -6,
    kCancel = -4,
    kOther = -3,
    kNull = -1,
    kNormal = 0,
    kKW1 = 1,
    kKW2,
    kKW3,
    kKW4,
    kKW5,
    kKW6,
    kKW7,
    kKW8,
    kKW9,
  };

  enum UserInputControls {
    kGovernedByOrthoMode = 0x1,
    kNullResponseAccepted = 0x2,
    kDontEchoCancelForCtrlC = 0x4,
    kDontUpdateLastPoint = 0x8,
    kNoDwgLimitsChecking = 0x10,
    kNoZeroResponseAccepted = 0x20,
    kNoNegativeResponseAccepted = 0x40,
    kAccept3dCoordinates = 0x80,
    kAcceptMouseUpAsPoint = 0x100,
    kAnyBlankTerminatesInput = 0x200,
    kInitialBlankTerminatesInput = 0x400,
    kAcceptOtherInputString = 0x800,
    kGovernedByUCSDetect = 0x1000,
    kNoZDirectionOrtho = 0x2000,
    kImpliedFaceForUCSChange = 0x4000,
    kUseBasePointElevation = 0x8000,
  };

  enum CursorType {
    kNoSpecialCursor = -1,
    kCrosshair = 0,
    kRectCursor,
    kRubberBand,
    kNotRotated,
    kTargetBox,
    kRotatedCrosshair,
    kCrosshairNoRotate,
    kInvisible,
    kEntitySelect,
    kParallelogram,
    kEntitySelectNoPersp,
    kPkfirstOrGrips,
    kCrosshairDashed,
  };

  KvEdJig();
  ~KvEdJig() override;
  KvEdJig(const KvEdJig&) = delete;
  KvEdJig& operator=(const KvEdJig&) = delete;

  // A jig is not counted: its owner deletes it.
  void addRef() override {}
  void release() override {}

  // Runs the drag (above) and answers its final status.
  DragStatus drag();

  // The prompt, formatted with the Windows run time's rules (win32/Format.h).
  void setDispPrompt(const wchar_t* format, ...);
  const wchar_t* dispPrompt() const;
  // As kvedInitGet's list ("Local1 Local2 _Global1 Global2"); null or ""
  // for none.
  void setKeywordList(const wchar_t* keywords);
  const wchar_t* keywordList() const;
  void setUserInputControls(UserInputControls controls);
  UserInputControls userInputControls() const;
  void setSpecialCursorType(CursorType type);
  CursorType specialCursorType() const;

  // The acquire calls, for the sampler. Points are WCS; outside a drag
  // they answer kCancel.
  DragStatus acquirePoint(OdGePoint3d& point);
  DragStatus acquirePoint(OdGePoint3d& point, const OdGePoint3d& base);
  DragStatus acquireDist(double& distance);
  DragStatus acquireDist(double& distance, const OdGePoint3d& base);
  DragStatus acquireAngle(double& angle);
  DragStatus acquireAngle(double& angle, const OdGePoint3d& base);
  // `size` counts the terminator; a longer text is cut to fit.
  DragStatus acquireString(wchar_t* text, size_t size = 2049);
  // Whether the point of the event being sampled was typed rather than
  // given by the pointer (a move or a pick): ortho, which draws the pointer
  // alone, leaves a typed point as typed. False for other answers and
  // outside a drag.
  bool acquiredPointTyped() const;

  // Appends entity() to the current space of the current document, where
  // it stays open for write for its owner to close; the new id, null when
  // there is no entity, it is owned or in another database already, or
  // there is no document. One in the document's database that nothing
  // owns yet (a dynamic block's reference while it is dragged) is taken by
  // the space and keeps its id.
  OdDbObjectId append();

  // One sample: acquire a value and tell whether it changed.
  virtual DragStatus sampler() = 0;
  // Rebuilds the preview after a changed sample; the default does nothing.
  virtual bool update();
  // The preview the host draws; null (nothing) by default.
  virtual OdDbEntity* entity() const;
  // Dimension inputs; the default offers none (null).
  virtual OdDbDimDataPtrArray* dimData(double pixelSize);
  // A value typed into a dimension input; eNotImplementedYet by default.
  virtual OdResult setDimValue(const OdDbDimData* dimData, double value);
  // By default acquireAngle(angle, base).
  virtual DragStatus acquireAngleEx(double& angle, const OdGePoint3d& base);
  // By default acquireDist(distance, base), with the point where the
  // distance puts the pointer and whether it was picked (false when typed).
  virtual DragStatus acquireDistEx(double& distance, const OdGePoint3d& base, OdGePoint3d& point,
                                   bool& picked);

 private:
  std::wstring m_prompt;
  std::wstring m_keywords;
  UserInputControls m_controls = UserInputControls(0);
  CursorType m_cursor = kNoSpecialCursor;
  zarn::host::JigDrag* m_drag = nullptr;   // while drag() runs
  std::wstring m_endingText;                // of the last drag
};

// One shape a recording drawing context was given.
struct ZarnDrawnShape {
  // The drawable's class name for a whole shape ("OdDbLine"), else the
  // primitive: "polyline", "polygon", "circle".
  std::wstring what;
  OdGeMatrix3d transform;            // the model transforms in force
  std::vector<OdGePoint3d> points;   // a primitive's points (a circle's centre)
};

// A world drawing context that records what it is given: nested drawables
// are drawn through their worldDraw, primitives and whole shapes are kept.
class ZarnRecordingWorldDraw : public OdGiWorldDraw {
 public:
  ZarnRecordingWorldDraw();
  ~ZarnRecordingWorldDraw() override;
  ZarnRecordingWorldDraw(const ZarnRecordingWorldDraw&) = delete;
  ZarnRecordingWorldDraw& operator=(const ZarnRecordingWorldDraw&) = delete;

  OdGiWorldGeometry& geometry() const override;
  // True once `abortAfter` shapes are recorded.
  bool regenAbort() const override;
  bool isDragging() const override { return true; }

  // Makes regenAbort answer true from that many shapes on (-1: never).
  void abortAfter(int shapes);
  const std::vector<ZarnDrawnShape>& shapes() const;
  // The depth of pushed model transforms (0 when pushes and pops match).
  int transformDepth() const;

 private:
  class Recorder;
  Recorder* m_recorder;
};

// What the host did in one drag, for tests.
struct ZarnDragRecord {
  std::wstring prompt;
  int samples = 0;     // sampler calls
  int updates = 0;     // update calls
  int draws = 0;       // pictures of a non-null entity()
  std::vector<std::wstring> drawnClasses;   // entity()'s class at each picture
  std::vector<ZarnDrawnShape> lastPicture;  // the shapes of the last picture
  int status = 0;      // what drag answered
};

// The last drag since the start (or the last clear); an empty record when
// there was none.
const ZarnDragRecord& zarnLastDrag();
// Every drag since the last clear, oldest first.
const std::vector<ZarnDragRecord>& zarnDragLog();
void zarnClearDragLog();
