#pragma once
// strata's resource library stratares (texts, dialog templates) beside
// strata's own file, and the drawing the layer dialogs work on.
#include <mfc/CString.h>
#include <mfc/ExtensionModule.h>
#include <win32/Types.h>

class OdDbDatabase;

#pragma GCC visibility push(hidden)

// stratares, loaded from strata's folder on first use and kept until
// freeModuleResourceHandle; when it cannot be loaded, "Error: Cannot load
// stratares.dll!" is printed on the command line, null is answered, and
// the next call tries again.
HINSTANCE getModuleResourceHandle();
// Frees the library when it was loaded (strata's unload).
void freeModuleResourceHandle();
// A text of stratares by id, or the default when stratares or the id is
// missing (an empty text for the strings without a default).
CString strataText(unsigned id, const wchar_t* defaultText = L"");
// The message shown when the layer rows could not be written to the drawing.
CString layersNotSavedText();

// The current document's drawing; null without one.
OdDbDatabase* workingDatabase();

// Makes stratares MFC's current resource library while it lives, so that
// menus and dialog templates come from there; the previous one comes back.
class StrataResourceScope {
 public:
  StrataResourceScope() : m_previous(AfxGetResourceHandle()) {
    if (HINSTANCE strata = getModuleResourceHandle()) AfxSetResourceHandle(strata);
  }
  ~StrataResourceScope() { AfxSetResourceHandle(m_previous); }
  StrataResourceScope(const StrataResourceScope&) = delete;
  StrataResourceScope& operator=(const StrataResourceScope&) = delete;

 private:
  HINSTANCE m_previous;
};

#pragma GCC visibility pop
