/*
 * Holds process-wide registries of palette sets and message filters, and passes a message through
 * the filters until one takes it. Registration refuses null and duplicates, so one removal is
 * enough to drop an entry. The context-menu calls keep no state here and go straight to the kved
 * functions.
 */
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
    // Adding a set already listed and removing one not listed both end here. Past this line, a
    // removal has a valid iterator to erase.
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

bool CJwUiServices::addMessageFilter(KvUiMessageFilter filter)
{
    if (!filter || std::find(m_messageFilters.begin(), m_messageFilters.end(), filter) != m_messageFilters.end())
        return false;
    m_messageFilters.push_back(filter);
    return true;
}

bool CJwUiServices::removeMessageFilter(KvUiMessageFilter filter)
{
    const auto it = std::find(m_messageFilters.begin(), m_messageFilters.end(), filter);
    if (it == m_messageFilters.end())
        return false;
    m_messageFilters.erase(it);
    return true;
}

bool CJwUiServices::filterMessage(const MSG* message) const
{
    // A filter may remove itself while it runs.
    const std::vector<KvUiMessageFilter> filters = m_messageFilters;
    // The filters run in the order they were added, and the first nonzero result ends the round,
    // so later filters do not see that message.
    for (KvUiMessageFilter filter : filters)
        if (filter(message) != 0)
            return true;
    return false;
}

void CJwUiServices::reset()
{
    m_paletteSets.clear();
    m_messageFilters.clear();
    m_themeProvider.reset();
}

// The unnamed last argument is ignored.
int CJwUiServices::addCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context, int)
{
    return kvedAddCommandContextMenu(globalName, context);
}

int CJwUiServices::removeCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context)
{
    return kvedRemoveCommandContextMenu(globalName, context);
}
