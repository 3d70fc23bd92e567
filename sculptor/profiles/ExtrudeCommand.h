#pragma once
// EXTRUDE: profiles (curves, regions, surfaces, outlines of 2D solids,
// traces and 3D faces) swept along a height, a direction or a path, with
// an optional taper, into solids (closed planar profiles in solid mode) or
// surfaces. The profile extensions of the entity classes exist only while
// a command object does.
#include <sculptor/profiles/ExtrudeRecords.h>

#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbEntity.h>
#include <drawing/DbSubentId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>
#include <drawing/ResBuf.h>

#pragma GCC visibility push(hidden)

class CKvExtrudeCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  // Attaches the profile extensions; the destructor detaches them.
  CKvExtrudeCmd();
  ~CKvExtrudeCmd() override;

  long commandFlags() const override { return 2; }
  const wchar_t* className() const override { return L"EXTRUDECMD"; }
  // 5100, 5000 (nothing selected), -5001 error or -5002 cancel.
  int execute() override;

  // Rebuilds the preview at the height with the command's taper: 5100, or
  // -5001 for a null preview or when no body was rebuilt. Preview solids
  // are not checked; the one a height extrusion posts is checked then.
  int updatePreview(OdDbEntity* preview, const double& height);

  // The profile selection.
  int selectProfiles();
  int promptMode();
  // The keyword handler of the selections: a new buffer of type 5006.
  static resbuf* onSelectKeyword(const wchar_t* keyword);
  bool convertToProfiles(OdDbEntity* entity, OdArray<OdDbEntity*>& results);
  void addSubentityProfiles(ExtrudeObjectRecord* object, const OdDbEntity* picked,
                            const OdDbFullSubentPath& path);
  bool splitRegionOrSurface(OdDbEntity* entity, OdArray<OdDbEntity*>& results);
  void addProfile(ExtrudeObjectRecord* object, OdDbEntity* entity, bool owned,
                  const OdDbFullSubentPath& subentPath);
  int checkObjects(int& rejectedCount, int& emptyCount);
  int checkProfiles(ExtrudeObjectRecord* object);

  enum Kind { kHeight = 0, kPath = 1, kDirection = 2 };

  // What a run leaves for inspection.
  int mode() const { return m_mode; }
  double taper() const { return m_taper; }
  double height() const { return m_height; }
  const OdArray<ExtrudeObjectRecord*>& objects() const { return m_objects; }

 private:
  void start();
  int selectionLoop();
  int createExtrusions();
  bool preparePreview();
  int promptExtrusion();
  int promptHeight();
  int promptTaper();
  int promptPath();
  int selectPath(OdDbObjectId& pathId);
  bool isPathAProfile(const OdDbObjectId& pathId) const;
  int promptDirection();
  bool areProfilesCoplanar() const;
  static bool findCommonPlane(const OdDbFullSubentPathArray& paths);
  bool isPathTangentToProfile(const ExtrudeProfileRecord& profile) const;
  void dropDirectionProfiles(int& result);
  int dropTangentProfiles();
  int createProfileBody(ExtrudeObjectRecord* object, ExtrudeProfileRecord* profile);
  OdResult extrudeAlongVector(OdDbEntity*& body, const OdGeVector3d& vector);
  OdResult extrudeAlongPath(OdDbEntity*& body);
  void noteSource(const ExtrudeObjectRecord* object, bool surface);
  int deleteDefiningObjects();
  void setProfilesVisible(bool show);
  void clearPreview();
  // The profile's preview solid, taken from the preview (the caller owns
  // it), when it holds the extrusion along vector with the command's
  // taper; else null.
  OdDbEntity* takeMatchingPreview(const OdDbEntity* profile, const OdGeVector3d& vector);
  void cleanUp();
  bool isSolidBody(const ExtrudeProfileRecord& profile) const;

  OdArray<OdDbObjectId> m_createdIds;
  OdArray<OdDbObjectId> m_solidSourceIds;
  OdArray<OdDbObjectId> m_surfaceSourceIds;
  OdArray<OdDbEntity*> m_previewProfiles;
  OdArray<OdDbEntity*> m_previewBodies;
  OdArray<OdGeVector3d> m_previewDirections;
  // What each preview body was last made with.
  struct PreviewMade {
    bool made = false;
    OdGeVector3d vector;
    double taper = 0.0;
  };
  OdArray<PreviewMade> m_previewMade;
  OdDbEntity* m_currentProfile = nullptr;
  OdDbEntity* m_currentBody = nullptr;
  int m_kind = kHeight;
  OdString m_keyword;
  OdGeMatrix3d m_profileCs;
  int (CKvExtrudeCmd::*m_jigCallback)(OdDbEntity*, const double&) = nullptr;
  OdArray<ExtrudeObjectRecord*> m_objects;
  int m_mode = 1;
  double m_taper = 0.0;
  double m_height = 0.0;
  OdGeVector3d m_direction;
  OdDbEntity* m_path = nullptr;
  OdDbFullSubentPath m_pathSubentPath;
  OdDbObjectId m_pathId;
  bool m_calledByProgram = false;
  bool m_contextFlag = false;
  bool m_modeAsked = false;
  bool m_taperKeyword = false;
  bool m_modeCancelled = false;
  int m_failures = 0;
};

#pragma GCC visibility pop
