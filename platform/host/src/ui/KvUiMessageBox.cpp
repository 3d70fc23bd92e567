/*
 * Shows a message box owned by the main frame window, with the product title when caption is null.
 */
#include <host/ui/KvUiMessageBox.h>

#include <host/System.h>
#include <host/ui/MainFrame.h>

#include <mfc/WinUser.h>

int KvUiMessageBox(const wchar_t* text, const wchar_t* caption, unsigned type)
{
    if (!caption)
        caption = CJwSystem::instance()->productInfo().productTitle();
    return MessageBoxW(vds_getmainhwnd(), text, caption, type);
}
