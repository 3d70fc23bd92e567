#pragma once
// SURFOFFSET: surfaces parallel to the selected surfaces and regions at a
// distance, on one side or both, or the surfaces thickened into solids.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#include <memory>

#pragma GCC visibility push(hidden)

struct SurfOffsetPreviewHolder;

// What one selected object gave: the object (null until a side was made)
// and the surfaces of each side.
struct SurfOffsetRecord {
  OdDbObjectId source;
  OdArray<OdDbObjectId> firstSide;
  OdArray<OdDbObjectId> secondSide;
};

class CKvSurfOffsetCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  CKvSurfOffsetCmd();
  ~CKvSurfOffsetCmd() override;

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"SURFOFFSETCmd"; }
  // 5100 when the run ended normally, else the status that ended it.
  int execute() override;

  int selectOffsetObjects();
  int promptOffsetDistance();
  static int promptYesNo(bool& answer, const wchar_t* prompt);
  int offsetObjects();
  int convertOffsetToNurbs(const OdDbObjectId& id, OdArray<OdDbObjectId>& ids);
  int saveOffsetDefaults(bool alsoDistance);

  // The arrows shown while the distance is asked; null outside that stage.
  SurfOffsetPreviewHolder* preview() const { return m_preview.get(); }

 private:
  void showPreview();
  void removePreview();

  std::unique_ptr<SurfOffsetPreviewHolder> m_preview;
  OdArray<OdDbObjectId> m_selected;
  OdArray<OdDbObjectId> m_thickenedSources;
  OdArray<OdDbObjectId> m_createdSolids;
  OdArray<SurfOffsetRecord> m_records;
  int m_failures = 0;
  bool m_flip = false;
  bool m_bothSides = false;
  bool m_solid = false;
  double m_distance = 0.0;
  short m_associativity = 0;
  bool m_connect = false;
};

#pragma GCC visibility pop
