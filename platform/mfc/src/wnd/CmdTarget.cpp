/*
 * Finds the handler for a command, notification or window message by walking a chain of message
 * maps, from the map GetMessageMap returns to each base through pfnGetBaseMap. OnCmdMsg runs the
 * handler it finds, or only names it when the caller passes pHandlerInfo. AfxFindMessageEntry
 * makes the same walk for plain and registered messages, but leaves the call to its caller. Every
 * entry table must end with an entry whose pfn is null, since nothing else stops the inner loops.
 */
#include <mfc/CmdTarget.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The high word of nCode carries the message and the low word the code: 0x004E0001 is WM_NOTIFY
  // with code 1, while a bare 1 has message 0 and counts as WM_COMMAND.
  UINT message = HIWORD(static_cast<DWORD>(nCode));
  const UINT code = LOWORD(static_cast<DWORD>(nCode));
  if (message == 0) message = WM_COMMAND;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
      if (entry->nMessage != message || entry->nCode != code || nID < entry->nID || nID > entry->nLastID) continue;
      if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pmf = entry->pfn;
        return TRUE;
      }
      BOOL handled;
      if (message == WM_NOTIFY) {
        auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
        LRESULT ignored = 0;
        handled = entry->pfn(this, nID, reinterpret_cast<LPARAM>(notify ? notify->pNMHDR : nullptr),
                             notify && notify->pResult ? notify->pResult : &ignored);
      } else {
        LRESULT ignored = 0;
        handled = entry->pfn(this, nID, 0, &ignored);
      }
      // An _EX handler that declines lets the search go on, as in MFC.
      if (handled) return TRUE;
    }
  }
  return FALSE;
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
      const bool registered = entry->pnRegisteredMessage != nullptr;
      // A registered message's number is known only at run time, so the entry points to it.
      if (registered ? *entry->pnRegisteredMessage == message
                     : (entry->nMessage == message && entry->nCode == 0 && entry->nID == 0 && entry->nLastID == 0))
        return entry;
    }
  }
  return nullptr;
}
