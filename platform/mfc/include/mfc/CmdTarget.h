#pragma once
// CCmdTarget: the root of everything that has a message map.
#include <mfc/MessageMap.h>
#include <mfc/Object.h>

// What WM_NOTIFY hands through OnCmdMsg to a notification handler.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PMSG_THUNK pmf;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;

  // Routes a command (nCode a notification code; MAKELONG(code, WM_NOTIFY)
  // for notifications, with pExtra an AFX_NOTIFY*) to this object's map.
  // With pHandlerInfo it only says whether a handler exists.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The wait cursor has no screen to show on.
  void BeginWaitCursor() {}
  void EndWaitCursor() {}
  void RestoreWaitCursor() {}

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};
