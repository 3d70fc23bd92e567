// The COM classes the Windows stand-in itself offers.
#include <win32/Hlink.h>
#include <win32/InternetShortcut.h>
#include <win32/UrlHistory.h>

HRESULT zarnCreateStdHlink(REFIID iid, void** object);
HRESULT zarnCreateInternetShortcut(REFIID iid, void** object);
HRESULT zarnCreateUrlHistory(REFIID iid, void** object);

// Gives the creating function of a built-in class. CoCreateInstance asks here only when its own
// table lacks the id, so a registered class takes precedence over a built-in one.
ZarnComCreator zarnBuiltInComCreator(REFCLSID clsid) {
  if (clsid == CLSID_StdHlink) return zarnCreateStdHlink;
  if (clsid == CLSID_InternetShortcut) return zarnCreateInternetShortcut;
  if (clsid == CLSID_CUrlHistory) return zarnCreateUrlHistory;
  return nullptr;
}
