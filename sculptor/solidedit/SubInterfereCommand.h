#pragma once
// -INTERFERE: where the solids and surfaces of a first set overlap each
// other or those of a second set. The interference objects go into the
// drawing in INTERFERECOLOR, the view zooms to the checked objects, and
// the pairs are reviewed on the command line; the objects stay or go as
// the user answers. INTERFERE derives from it (InterfereCommand.h).
#include <sculptor/solidedit/InterferenceChecker.h>

#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>

#include <string>

#pragma GCC visibility push(hidden)

class CKvSubInterfereCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  // Reads the remembered settings; resets the non-uniform-scale warning.
  CKvSubInterfereCmd();
  // Writes the remembered settings back, erases the nested copies, and
  // lets the checker put the drawing right.
  ~CKvSubInterfereCmd() override;

  const wchar_t* className() const override { return L"-INTERFERECMD"; }
  // 5100 when the check ran and the review ended (cancelled or not);
  // otherwise the status with which the selection or the check ended.
  int execute() override;

  bool isSSGetFilterObject(const OdDbObjectId& id) override;
  void notifyFilterResult(const OdArray<OdDbObjectId>& selectionSet, const OdArray<OdDbObjectId>& added,
                          const OdArray<OdDbObjectId>& filtered) override;

  // The review of the pairs; its status is not used.
  virtual int presentResults();
  virtual void setupPrompts();

  // The keyword callback of the selections: the running interference
  // command serves Nested, Settings, checK and eXit.
  static resbuf* interfereKeywordHandler(const wchar_t* keyword);

  // Whether the object can take part: solids, surfaces, meshes (when
  // allowed) and uniformly scaled block references that hold a solid.
  bool isCheckable(const OdDbObjectId& id, bool allowMeshes);
  // 5100, found set when the reference's block holds a solid at any depth;
  // -5001 when something cannot be opened.
  static int blockHoldsSolid(const OdDbObjectId& reference, bool& found);
  static bool isUniformlyScaled(const OdDbObjectId& id);

  // The registry subkey of the remembered settings, below the profile's.
  static const wchar_t* const kSettingsKey;

 protected:
  int selectSets();
  int selectOneSet(const std::wstring& prompt, const std::wstring& keywords, OdArray<OdDbObjectId>& set);
  resbuf* selectNested();
  int runCheck();
  // The viewport switched between "2dWireframe" and "Wireframe".
  static void switchViewportStyle(const wchar_t* name);

  bool m_createObjects = false;
  bool m_zoomToPairs = false;
  std::wstring m_recordedKeyword;
  bool m_keywordRecorded = false;
  std::wstring m_prompts[2];
  std::wstring m_keywordLists[2];
  CKvInterferenceChecker m_checker;
  OdArray<OdDbObjectId> m_firstSet;
  OdArray<OdDbObjectId> m_secondSet;
  OdArray<OdDbObjectId> m_nestedCopies;
  OdDbObjectId m_viewportStyle;
  OdDbObjectId m_objectStyle;
  bool m_settingsChanged = false;
  bool m_highlightPairs = true;
  bool m_zoomPairsDefault = true;

  friend class InterfereKeywordScope;
};

// The object INTERFERE runs its command-line variant in, while it runs
// (null after): the keyword handler serves it.
void setTemporaryInterferenceCommand(CKvSubInterfereCmd* command);

#pragma GCC visibility pop
