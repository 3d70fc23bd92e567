/*
 * Turns numeric colour indexes into colours for painting. A colour set for an index comes first,
 * then the index's role picks a fixed dark colour or a system colour. The paint helpers go through
 * the same lookup, so overrides reach them too.
 */
#include <host/ui/ThemeProvider.h>

namespace {

enum class Role { Background, Text, Divider, Face };

Role roleOf(int index)
{
    switch (index) {
    case 29:
    case 31:
        return Role::Text;
    case 45:
        return Role::Divider;
    case 46:
        return Role::Face;
    default:
        return Role::Background;
    }
}

}  // namespace

COLORREF CJwThemeProvider::themeColor(int index) const
{
    const auto set = m_colours.find(index);
    if (set != m_colours.end())
        return set->second;
    const Role role = roleOf(index);
    if (m_dark) {
        switch (role) {
        case Role::Text:
            return RGB(245, 245, 245);
        case Role::Divider:
            return RGB(70, 78, 88);
        // Face has no dark shade of its own, so index 46 gets the background colour here.
        default:
            return RGB(33, 40, 48);
        }
    }
    switch (role) {
    case Role::Text:
        return ::GetSysColor(COLOR_WINDOWTEXT);
    case Role::Divider:
        return ::GetSysColor(COLOR_BTNSHADOW);
    case Role::Face:
        return ::GetSysColor(COLOR_BTNFACE);
    default:
        return ::GetSysColor(COLOR_WINDOW);
    }
}

COLORREF CJwThemeProvider::paintHeadBand(CDC* dc, const RECT& rect) const
{
    if (dc)
        dc->FillSolidRect(&rect, themeColor(44));
    // Returned for text drawn over the band, even when there is no device context to fill.
    return themeColor(29);
}

bool CJwThemeProvider::paintBackground(CDC* dc, CWnd* window) const
{
    // False tells the caller that nothing was painted.
    if (!m_active || !dc || !window || !window->m_hWnd)
        return false;
    CRect client;
    window->GetClientRect(&client);
    dc->FillSolidRect(&client, themeColor(8));
    return true;
}

void CJwThemeProvider::reset()
{
    m_active = false;
    m_dark = false;
    m_colours.clear();
}
