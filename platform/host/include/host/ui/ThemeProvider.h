#pragma once
// The host's theme: whether a theme is active, whether it is dark, and its
// colours by number. At start no theme is active and the theme is light;
// a test turns them on and sets colours.
//
// Colour numbers used by the system's code and their light defaults:
// 8, 30, 44, 46 backgrounds (COLOR_WINDOW; 46 COLOR_BTNFACE), 29 and 31
// texts (COLOR_WINDOWTEXT), 45 dividers (COLOR_BTNSHADOW). The dark theme's
// defaults are RGB(33,40,48) for backgrounds, RGB(245,245,245) for texts
// and RGB(70,78,88) for dividers. Any other number answers the background.
#include <mfc/Dc.h>
#include <mfc/Wnd.h>

#include <map>

class CJwThemeProvider {
public:
    bool isThemeActive() const { return m_active; }
    bool isDarkTheme() const { return m_dark; }
    COLORREF themeColor(int index) const;

    // Fills a title band with the band colour (number 44) and answers the
    // colour its title is drawn in (number 29).
    COLORREF paintHeadBand(CDC* dc, const RECT& rect) const;
    // Fills the window's client area with the background (number 8); false
    // when no theme is active (the caller paints as usual then).
    bool paintBackground(CDC* dc, CWnd* window) const;

    void setThemeActive(bool active) { m_active = active; }
    void setDarkTheme(bool dark) { m_dark = dark; }
    void setThemeColor(int index, COLORREF colour) { m_colours[index] = colour; }
    void reset();

private:
    bool m_active = false;
    bool m_dark = false;
    std::map<int, COLORREF> m_colours;  // set by tests, over the defaults
};
