#pragma once
// SWEEP: profiles (curves, regions, planar surfaces, 3D faces, 2D solids,
// traces, faces of solids) moved along one path into solids (closed
// profiles in Solid mode) and swept surfaces, with the path prompt's
// alignment, base point, scale and twist or banking.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbEntity.h>
#include <drawing/DbSubentId.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>

#include <map>

#pragma GCC visibility push(hidden)

// The closed-profile mode of every SWEEP while the process runs (true: Solid).
extern bool g_SweepCreateSolid;

// An owning handle of one profile entity: releasing it closes one that is
// in the database and deletes one that is not.
class SweepEntityHolder {
 public:
  SweepEntityHolder() = default;
  explicit SweepEntityHolder(OdDbEntity* entity) : m_entity(entity) {}
  ~SweepEntityHolder() { release(); }
  SweepEntityHolder(const SweepEntityHolder&) = delete;
  SweepEntityHolder& operator=(const SweepEntityHolder&) = delete;

  OdDbEntity* get() const { return m_entity; }
  // Lets go of the held entity; false when it cannot be closed.
  bool release();
  // Takes the entity after letting go of the held one; false (the entity
  // not taken) when that release fails.
  bool take(OdDbEntity* entity);
  // Hands the held entity back to the caller without letting go of it.
  OdDbEntity* detach() {
    OdDbEntity* held = m_entity;
    m_entity = nullptr;
    return held;
  }

 private:
  OdDbEntity* m_entity = nullptr;
};

class CJwSweepCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  CJwSweepCmd();
  ~CJwSweepCmd() override;

  long commandFlags() const override { return 0x10002; }
  const wchar_t* className() const override { return L"SWEEPCMD"; }
  // 5100 when the run ended normally, -5002 otherwise.
  int execute() override;

  int selectSweepProfiles();
  bool promptSweepMode();
  void computeSweepTransform();
  bool selectSweepPath();
  bool handlePathKeyword(const wchar_t* keyword);
  bool promptAlignment();
  bool promptBasePoint();
  bool promptScale();
  bool promptTwist();
  bool sweepProfiles(int& failures);
  bool sweepPieces(int& failures);
  bool checkProfileAgainstPath(OdDbEntity* profile, OdDbEntity* path, bool& closed);
  void applyAutomaticBasePoint(OdDbEntity* profile, OdDbEntity* path);
  bool sweepToSolid(int index, OdDbEntity* profile, OdDbEntity* path);
  bool postSweepResult(OdDbEntity* entity);
  int finishSweep();
  void eraseSweptProfiles(const OdArray<int>& indices);
  void eraseSweepPath();

  // Profile checks and conversions.
  bool checkProfileEntity(SweepEntityHolder& holder, bool& convertible);
  static bool checkProfileSubentity(OdDbEntity* subentity, bool& convertible);
  static bool faceToRegion(OdDbEntity* entity, SweepEntityHolder& holder, bool showMessages);
  static bool collectCornerPoints(const OdDbEntity* entity, OdArray<OdGePoint3d>& corners);
  static void removeDuplicatePoints(OdArray<OdGePoint3d>& points);
  static bool planarSurfaceToRegion(OdDbEntity* entity, SweepEntityHolder& holder);
  bool decomposeRegion(OdDbEntity* region, OdArray<OdDbEntity*>& pieces);

  static resbuf* sweepModeKeywordCallback(const wchar_t* keyword);
  static resbuf* sweepPathKeywordCallback(const wchar_t* keyword);
  static resbuf* invalidPathInputCallback(const wchar_t* input);

  OdDbSweepOptions& options() { return m_options; }
  const OdArray<OdDbObjectId>& created() const { return m_created; }

 private:
  // Opens the object of a path (and its subentity when named): the object,
  // open for read, and the entity to use (the subentity, owned, or the
  // object itself).
  bool openPath(const OdDbFullSubentPath& path, OdDbEntity*& object, OdDbEntityPtr& entity) const;
  void classifySelected(const OdDbObjectId& id, int& rejected);
  bool crossingFromPick(const OdGePoint3d& pick, const OdDbObjectId& picked, OdDbObjectId& result);
  void clearPieces();

  wchar_t* m_lastPathKeyword = nullptr;
  OdArray<OdDbFullSubentPath> m_profiles;
  OdDbFullSubentPath m_path;
  OdArray<OdDbObjectId> m_definingObjects;
  OdDbSweepOptions m_options;
  double m_startReference = 1.0;
  double m_endReference = 1.0;
  bool m_automaticBasePoint = true;
  bool m_modeCancelled = false;
  bool m_modeAsked = false;
  OdArray<int> m_solidProfiles;
  OdArray<int> m_surfaceProfiles;
  OdArray<OdDbObjectId> m_created;
  std::map<int, OdArray<OdDbEntity*>> m_pieces;
  bool m_readAhead = false;
};

#pragma GCC visibility pop
