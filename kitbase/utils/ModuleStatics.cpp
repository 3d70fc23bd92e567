// kitbase's static initialisers, in one translation unit so that they run in
// the order they are defined here, before kitbase's DLL entry.
#include <kitbase/ui/HorizontalPaneFrameWndEx.h>
#include <kitbase/utils/KvGlobalVarManager.h>

#include <moduleframe/KeywordLibrary.h>

namespace {

// 1. The host keyword library, first: any later initialiser may fetch keywords.
[[maybe_unused]] const bool keywordLibraryLoaded = (loadKeywordLibrary(), true);

// 2. The calculator's token texts come here, with the calculator.

}  // namespace

// 3. The session values' lock: unnamed, not owned.
CMutex KvGlobalVarManager::_Mutex;

// 4. MFC's record of the palettes' floating frame class.
namespace {
[[maybe_unused]] const AFX_CLASSINIT horizontalPaneFrameClass(RUNTIME_CLASS(CHorizontalPaneFrameWndEx));
}  // namespace

// 5. The colour-book input's two strings come here, with the colour prompts.
// 6. The owner-drawn menu's statics come here, with the menus.
// 7. The property list's window message (PxUiMessage) and
// 8. its nine metrics (PxUiGetCtrlDPISize) come here, with the property list.
