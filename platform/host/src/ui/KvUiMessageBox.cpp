#include <host/ui/KvUiMessageBox.h>

#include <host/ui/MainFrame.h>

#include <mfc/WinUser.h>

int KvUiMessageBox(const wchar_t* text, const wchar_t* caption, unsigned type)
{
    return MessageBoxW(vds_getmainhwnd(), text, caption, type);
}
