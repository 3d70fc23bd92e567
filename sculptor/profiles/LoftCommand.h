#pragma once
// LOFT: one solid or surface through cross sections picked in lofting
// order, previewed from the second section on, then shaped by the cross
// sections alone, guides, a path or the loft settings.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbEntity.h>
#include <drawing/DbLoftOptions.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>

#include <optional>

#pragma GCC visibility push(hidden)

// The creation mode shared by every LOFT (true: Solid).
extern bool g_LoftCreateSolid;

// The loft variables of the current drawing into the options.
void setLoftOptionsFromSysvars(OdDbLoftOptions& options);

// Tells why a loft with these options was not made: the setting the modeler
// refuses, else that the objects were invalid.
void tellLoftNotMade(const OdDbLoftOptions& options);

class CKvLoftCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  CKvLoftCmd();
  ~CKvLoftCmd() override;

  long commandFlags() const override { return 2; }
  bool isSSGetFilterObject(const OdDbObjectId& id) override;
  const wchar_t* className() const override { return L"LOFTCMD"; }
  // The status of the step that ended the run (5100 after a complete one).
  int execute() override;

  int selectCrossSections(OdArray<OdDbObjectId>& ids);
  static resbuf* loftModeKeywordCallback(const wchar_t* keyword);
  bool promptLoftMode();
  bool acceptCrossSection(const OdDbObjectId& id);

  // The loft of the sections alone, posted; what it was built from is kept
  // so that the loft ending the command can be this one (see
  // previewStillHolds).
  OdDbObjectId buildCrossSectionLoft(const OdArray<OdDbObjectId>& sectionIds);
  int rebuildPreviewLoft();
  int erasePreviewLoft();
  int showPreviewLoft();
  int setPreviewLoftVisible(bool visible);

  int createLoftedSolidEntity(const OdArray<OdDbEntity*>& sections, const OdArray<OdDbEntity*>& guides,
                              OdDbEntity* path, OdDbLoftOptions& options, OdDbObjectId& id);
  int createLoftedSurfaceEntity(const OdArray<OdDbEntity*>& sections, const OdArray<OdDbEntity*>& guides,
                                OdDbEntity* path, OdDbLoftOptions& options, OdDbObjectId& id);

  int promptLoftOption(const OdArray<OdDbObjectId>& sectionIds);
  int loftCrossSectionsOnly();
  int finalCrossSectionLoft();
  int loftSettings();
  int loftWithGuides(const OdArray<OdDbObjectId>& sectionIds);
  int loftWithPath(const OdArray<OdDbObjectId>& sectionIds);
  bool acceptGuideCurve(const OdDbObjectId& id);
  int buildLoftWithGuides(const OdArray<OdDbObjectId>& sectionIds, const OdArray<OdDbObjectId>& guideIds,
                          bool preview);
  int pickPathCurve(OdDbObjectId& pathId);
  int tryPathLoft(const OdDbObjectId& pathId);
  int buildLoftWithPath(const OdArray<OdDbObjectId>& sectionIds, const OdDbObjectId& pathId);
  int applyLoftDefiningObjectSettings(const OdArray<OdDbObjectId>& otherIds, const OdDbObjectId& resultId);

  OdDbLoftOptions& loftOptions() { return m_loftOptions; }
  const OdDbObjectId& previewLoft() const { return m_previewLoft; }
  int sectionCount() const { return static_cast<int>(m_sectionIds.size() + m_convertedSourceIds.size()); }
  // Drops the sections accepted during the selection that the user took out
  // of it again, with their converted curves, and rebuilds the preview.
  void keepSelectedSections(const OdArray<OdDbObjectId>& selected);

 private:
  bool m_noDialog = false;
  bool m_programInputPending = false;
  OdDbObjectId m_previewLoft;
  int m_selectionPhase = 0;
  OdArray<OdDbObjectId> m_sectionIds;
  OdDbLoftOptions m_loftOptions;
  OdArray<OdDbObjectId> m_convertedSourceIds;
  OdArray<OdDbEntity*> m_convertedSections;  // owned, not in the database
  OdArray<unsigned> m_convertedCounts;       // curves of each converted source, in order
  CKvLoftCmd* m_owner = nullptr;
  bool m_cancelled = false;

  // What the preview loft of the sections alone was built from. A loft is
  // the costliest step of the command: the one that ends it is the preview
  // when the same loft would be built again.
  struct PreviewBasis {
    OdDbObjectId loft;
    OdDbLoftOptions options;
    bool solidMode = false;
    OdArray<OdDbObjectId> sections;
    OdArray<OdUInt64> stamps;
    OdArray<OdDbEntity*> converted;
  };
  PreviewBasis m_previewBasis;
  // What the check of a section just accepted found of all the sections
  // (whether all are closed), for the preview built on them next: the
  // same check is not run twice. Taken by the next build.
  std::optional<bool> m_checkedAllClosed;
  // Whether the preview is the loft the sections, options, mode and
  // current properties would build now, visible and in the drawing.
  bool previewStillHolds() const;
};

// Each id opened for read in order: 5100, 5000 for none, -5001 (all
// closed again) when one cannot be opened.
int openEntities(const OdArray<OdDbObjectId>& ids, OdArray<OdDbEntity*>& entities);
// Closes and clears every entry: 5100, 5000 for none.
int closeEntities(OdArray<OdDbEntity*>& entities);
bool isLoftableKind(const OdDbObjectId& id);
bool isSingleFaceProfile(const OdDbObjectId& id);
bool regionToSectionCurves(const OdDbObjectId& id, OdArray<OdDbEntity*>& curves);
bool outlineToSectionPolyline(const OdDbObjectId& id, OdArray<OdDbEntity*>& curves);
bool checkGuides(const OdArray<OdDbObjectId>& guideIds);
bool checkOutlineProfile(const OdDbObjectId& id);
bool isAmongCrossSections(const wchar_t* message, const OdArray<OdDbObjectId>& sectionIds,
                          const OdArray<OdDbObjectId>& candidates);
// allClosed, when given, gets whether the sections are all closed.
bool checkSectionsCompatible(const OdArray<OdDbObjectId>& plainIds, const OdArray<OdDbEntity*>& convertedSections,
                             bool* allClosed = nullptr);

#pragma GCC visibility pop
