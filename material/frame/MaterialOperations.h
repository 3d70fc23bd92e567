#pragma once
// What the palette's writes share: the host's modeless-operation bracket
// of the editor, undo groups of the panel and its dialogs, and two helpers
// that place one control relative to another.
#include <mfc/Wnd.h>

class OdDbMaterial;
class CJwEditorContext;

#pragma GCC visibility push(hidden)

extern const wchar_t* const kMaterialOperation;

// Ends the editor's "MATERIALOPERATION"; the result is the host's.
int EndMaterialOperation();

// Every database change until EndUndoGroup is one undo step under the
// record name ("CMD GROUP BEGIN" unless told); an open group is closed
// first. Nothing without a working database.
void BeginUndoGroup(const wchar_t* recordName = L"CMD GROUP BEGIN");
void EndUndoGroup();

// Ends the undo group when left, also by an exception.
class MaterialUndoGroup {
 public:
  explicit MaterialUndoGroup(const wchar_t* recordName = L"CMD GROUP BEGIN") { BeginUndoGroup(recordName); }
  ~MaterialUndoGroup() { EndUndoGroup(); }
  MaterialUndoGroup(const MaterialUndoGroup&) = delete;
  MaterialUndoGroup& operator=(const MaterialUndoGroup&) = delete;
};

// A write of the editor: the material opened for write, the operation
// started; the material is closed and the operation ended when left, on
// every path. write() is false when the material did not open; nothing is
// then announced.
class MaterialWrite {
 public:
  explicit MaterialWrite(const wchar_t* materialName);
  ~MaterialWrite();
  MaterialWrite(const MaterialWrite&) = delete;
  MaterialWrite& operator=(const MaterialWrite&) = delete;

  bool opened() const { return m_material != nullptr; }
  OdDbMaterial* material() const { return m_material; }
  // Closes the material before the follow-up of the write runs.
  void close();

 private:
  OdDbMaterial* m_material = nullptr;
  bool m_started = false;
};

// Moves the window to the reference's top (or bottom) plus the offset,
// keeping its left and size; the left variant moves it to the reference's
// left (or right). Nothing when a window is missing.
void AlignControlTop(CWnd* parent, CWnd* reference, CWnd* window, int offset, bool fromBottom);
void AlignControlLeft(CWnd* parent, CWnd* reference, CWnd* window, int offset, bool fromRight);

// The host's editor context: the current document's own, else the
// application-wide one.
CJwEditorContext* GetEditorContext();

#pragma GCC visibility pop
