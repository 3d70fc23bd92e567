#pragma once
// REVOLVE: profiles (curves, regions, surfaces, outlines of 2D solids,
// traces and 3D faces, subentities) turned about an axis into solids
// (closed planar profiles, or open ones whose ends lie on the axis, in
// solid mode) or revolved surfaces, the angle dragged with a preview.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbEntity.h>
#include <drawing/DbSubentId.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>

class RxSelectSet;

#pragma GCC visibility push(hidden)

// The creation mode shared by every REVOLVE (true: Solid).
extern bool g_RevolveCreateSolid;

// One accepted object or subentity.
struct RevolveSource {
  OdDbObjectId id;
  OdDbFullSubentPath path;  // empty for a whole object
  // Entities outside the database standing for the source (owned); when
  // empty the object itself is the profile.
  OdArray<OdDbEntity*> profiles;
  bool allRevolved = true;
  bool gaveSurface = false;

  RevolveSource() = default;
  RevolveSource(const RevolveSource&) = delete;
  RevolveSource& operator=(const RevolveSource&) = delete;
  ~RevolveSource();
  bool isWholeObject() const { return path == OdDbFullSubentPath(); }
};

// One profile in the preview.
struct RevolvePreviewItem {
  OdDbObjectId id;
  OdDbFullSubentPath path;
  OdDbEntity* result = nullptr;   // owned, not in the database
  OdDbEntity* profile = nullptr;  // a source's entity, or the database object open for read
  bool profileInDatabase = false;
  bool dirty = true;
  bool solid = false;
};

class CKvRevolveCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  CKvRevolveCmd();
  ~CKvRevolveCmd() override;

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"RevolveCmd"; }
  // The status of the step that ended the run (5100 after a complete one).
  int execute() override;

  int selectRevolveObjects();
  bool promptCreationMode();
  static resbuf* revolveModeKeywordCallback(const wchar_t* keyword);
  bool addSelectedItem(OdDbEntity* object, OdDbEntity* subentity, const OdDbFullSubentPath& path);
  int promptAxis(OdGePoint3d& axisPoint, OdGeVector3d& axisDir);
  int pickAxisObject(OdGePoint3d& axisPoint, OdGeVector3d& axisDir);
  static bool isValidAxisCurve(OdDbEntity* entity);
  void centreAxisPoint(const OdGeVector3d& axisDir, OdGePoint3d& axisPoint) const;
  int checkProfilesAgainstAxis(const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir);
  int buildPreviewItems(const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir,
                        OdArray<RevolvePreviewItem*>& items);
  int createRevolvedEntities(const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir, double startAngle,
                             double revolveAngle);
  int applyDefiningObjectSettings();

  const OdArray<OdDbObjectId>& created() const { return m_created; }
  int failureCount() const { return m_failureCount; }

 private:
  // The objects and subentities of a selection as sources, the refused
  // ones named and counted: RTNORM, or RTERROR for a pick without its
  // subentity.
  int acceptSelection(RxSelectSet& selection);
  static bool splitIntoFaces(OdDbEntity* entity, OdArray<OdDbEntity*>& faces);
  static bool outlineToProfilePoints(OdDbEntity* entity, OdArray<OdGePoint3d>& points, OdGeVector3d& normal,
                                     bool& refused);
  // The profiles of a source: its own, or the object opened for read (then
  // opened is set and the caller closes it).
  bool profilesOf(RevolveSource* source, OdArray<OdDbEntity*>& profiles, OdDbEntity*& opened);
  void releasePreviewItems(OdArray<RevolvePreviewItem*>& items);
  void clearSources();

  bool m_fromProgram = false;
  bool m_programInputPending = false;
  OdArray<int> m_rejectedMarks;
  OdArray<RevolveSource*> m_sources;
  OdArray<OdDbObjectId> m_solidOnlySources;
  OdArray<OdDbObjectId> m_surfaceSources;
  OdDbObjectId m_axisObject;
  OdArray<OdDbObjectId> m_created;
  int m_sourceCount = 0;
  int m_failureCount = 0;
  bool m_cancelled = false;
  bool m_modeAsked = false;
  OdGeExtents3d m_extents;
};

#pragma GCC visibility pop
