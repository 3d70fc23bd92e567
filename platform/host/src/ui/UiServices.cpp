#include <host/ui/UiServices.h>

#include <host/ContextMenus.h>

#include <algorithm>

CJwUiServices* CJwUiServices::instance()
{
    static CJwUiServices services;
    return &services;
}

bool CJwUiServices::registerPaletteSet(CPxUiPaletteSet* set, bool on)
{
    if (!set)
        return false;
    const auto it = std::find(m_paletteSets.begin(), m_paletteSets.end(), set);
    if (on == (it != m_paletteSets.end()))
        return false;
    if (on)
        m_paletteSets.push_back(set);
    else
        m_paletteSets.erase(it);
    return true;
}

bool CJwUiServices::isPaletteSetRegistered(const CPxUiPaletteSet* set) const
{
    return std::find(m_paletteSets.begin(), m_paletteSets.end(), set) != m_paletteSets.end();
}

void CJwUiServices::reset()
{
    m_paletteSets.clear();
    m_themeProvider.reset();
}

int CJwUiServices::addCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context, int)
{
    return kvedAddCommandContextMenu(globalName, context);
}

int CJwUiServices::removeCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context)
{
    return kvedRemoveCommandContextMenu(globalName, context);
}
