#pragma once
// SOLIDEDIT's level editors share this base: the undo step of an editor,
// the keyword slot of the edge selection, colour and displacement input,
// highlighting of faces, opening a solid for an edit, the record-history
// rule around an edit and the check lines after it.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/CmColor.h>
#include <drawing/DbObjectId.h>
#include <drawing/DbSubentId.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

class OdDb3dSolid;
class OdDbEntity;

#pragma GCC visibility push(hidden)

// A list of face ids that deletes its elements when it goes.
struct SolidFaceList {
  OdArray<OdDbSubentId*> ids;
  SolidFaceList() = default;
  SolidFaceList(const SolidFaceList&) = delete;
  SolidFaceList& operator=(const SolidFaceList&) = delete;
  ~SolidFaceList() { clear(); }
  void clear() {
    for (OdDbSubentId* id : ids)
      delete id;
    ids.clear();
  }
};

class CJwSolidEditBase : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  CJwSolidEditBase();
  ~CJwSolidEditBase() override;

  void notifyWhenAddFailed(int selectionFlags, int selectionMode, KvEdSelectionSetService& service,
                           const OdArray<OdDbObjectId>& selectionSet, resbuf* points) override;
  const wchar_t* className() const override { return L"SOLIDEDITCMD"; }
  // The base edits nothing.
  int execute() override { return 5100; }
  // One undo step of this editor; 4913 once no step is left (announce) or
  // when there was none.
  virtual void undoLastEdit(bool announce);

  int addFailedKind() const { return m_addFailedKind; }
  // The keyword typed during an edge selection; null when none.
  const wchar_t* keywordText() const { return m_keywordText; }
  // Keeps a copy of the text (null: none).
  void setKeywordText(const wchar_t* text);

 protected:
  // The entity opened for write when it is a 3D solid, else null (closed).
  static OdDb3dSolid* openSolidForEdit(const OdDbObjectId& id);
  // 5100; -5001 for a null entity.
  static int highlightFaces(OdDbEntity* entity, const OdArray<OdDbSubentId*>& faces);
  static int unhighlightFaces(OdDbEntity* entity, const OdArray<OdDbSubentId*>& faces);
  // Opens the solid for write and unhighlights each path; 5100, -5001 when
  // it cannot be opened.
  static int unhighlightPaths(const OdDbObjectId& solidId, const OdDbFullSubentPathArray& paths);
  void clearAddFailedKind() { m_addFailedKind = 0; }
  // 5100 with the colour, -5002 cancelled, -5001 without a document or layer.
  int askColor(OdCmColor& color);
  // 5100 with the displacement in WCS, or the status of the prompt that
  // ended it; -5001 when a coordinate conversion fails.
  int askDisplacement(OdGeVector3d& displacement);
  // The check lines after an edit when SOLIDCHECK is 1; 5100.
  int afterEditCheck();
  // Takes back the mark of an edit that changed nothing (the solid refused
  // it, or nothing was imprinted), silently, so that the next Undo reaches
  // the edit before it.
  void dropRefusedEdit() { undoLastEdit(false); }
  // The same for an edit the modeler could not make, and the user is told
  // that the solid is left as it was.
  void refuseEdit();

  // The record-history rule around an edit: before it the solid's flag is
  // remembered and cleared (and the faces highlighted); after it the flag
  // comes back unless the edit succeeded, the faces are unhighlighted, the
  // solid is redrawn and the face list emptied.
  void beginEdit(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  void endEdit(const OdDbObjectId& solidId, SolidFaceList& faces, int status);

  bool calledByProgram() const { return m_calledByProgram; }
  // Prints the text of sculptor's library.
  static void print(unsigned id, const wchar_t* builtIn);

 private:
  wchar_t* m_keywordText = nullptr;
  int m_addFailedKind = 0;
  bool m_calledByProgram = false;
  bool m_rememberedHistory = false;
};

#pragma GCC visibility pop
