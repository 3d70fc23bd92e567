#pragma once
// MFC's OLE drop target and data object, headless: a drop target is
// registered with whoever runs the drag (the host), which calls its
// notifications as the pointer enters, moves over, drops on or leaves a
// window; the data object holds the dragged data's IDataObject.
#include <mfc/Wnd.h>

#include <win32/Clipboard.h>

typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

class COleDataObject {
 public:
  COleDataObject() = default;
  ~COleDataObject() { Release(); }
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  void Attach(LPDATAOBJECT data, BOOL autoRelease = TRUE) {
    Release();
    m_data = data;
    m_autoRelease = autoRelease;
  }
  // The data object, with a reference added when asked.
  LPDATAOBJECT GetIDataObject(BOOL addRef) {
    if (m_data && addRef) m_data->AddRef();
    return m_data;
  }
  void Release() {
    if (m_data && m_autoRelease) m_data->Release();
    m_data = nullptr;
  }

 private:
  LPDATAOBJECT m_data = nullptr;
  BOOL m_autoRelease = TRUE;
};

class COleDropTarget {
 public:
  virtual ~COleDropTarget() = default;
  // What the drop would do; none by default.
  virtual DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
  virtual DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
  virtual BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
  virtual void OnDragLeave(CWnd*) {}
};
