#pragma once
// THICKEN: surfaces given a thickness into 3D solids, which take the
// surface's layer, colour, linetype and lineweight; DELOBJ decides whether
// the surfaces stay. The last thickness is remembered per document.
// Meshes cannot be thickened: the user filters them out or has them
// converted into surfaces, which are then thickened on both sides.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <host/SelectionTypes.h>

class OdDbSubDMesh;
class OdDbSurface;

#pragma GCC visibility push(hidden)

class CKvThickenCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 0x10002; }
  const wchar_t* className() const override { return L"ThickenCmd"; }
  int execute() override;
  // Keeps surfaces and meshes in a filtered selection, refuses the rest.
  bool isSSGetFilterObject(const OdDbObjectId& id) override;
  virtual void suppressEmptySelectionMessage() { m_reportEmptySelection = false; }

  int collectSurfaces(const AdsName set, OdArray<OdDbObjectId>& ids, int& count, bool implied);
  static void unhighlightObjects(const OdArray<OdDbObjectId>& ids);
  int thickenObjects(const OdArray<OdDbObjectId>& ids);
  int loadThickness();
  int promptThickness(double& thickness);
  void thickenSurfaces(double thickness);
  int promptAndThicken();
  int convertAndThickenMeshes();
  void releaseObjects();

 private:
  bool m_reportEmptySelection = true;
  double m_thickness = 0.0;
  OdArray<OdDbSubDMesh*> m_meshes;
  OdArray<OdDbSurface*> m_surfaces;
  bool m_announceCount = false;
  short m_savedPickfirst = 1;
};

// The question asked of a selection with meshes, and the conversions it
// offers; the meshes stay the command's open objects.
class CKvThickenDlg {
 public:
  explicit CKvThickenDlg(const OdArray<OdDbSubDMesh*>& meshes) : m_meshes(meshes) {}
  virtual ~CKvThickenDlg() = default;

  // 1 when the user chose, 2 when the question was cancelled.
  int askMeshConversion();
  void convertMeshesSmooth() { convertMeshes(true); }
  void convertMeshesFaceted() { convertMeshes(false); }

  bool filterChosen() const { return m_filterChosen; }
  const OdArray<OdDbObjectId>& createdSurfaceIds() const { return m_createdSurfaceIds; }

 private:
  void convertMeshes(bool smooth);

  OdArray<OdDbSubDMesh*> m_meshes;
  OdArray<OdDbObjectId> m_createdSurfaceIds;
  bool m_filterChosen = false;
};

#pragma GCC visibility pop
