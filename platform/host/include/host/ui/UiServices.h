#pragma once
// The host's UI services: the palette sets registered with the host, and the
// theme provider. CJwSystem hands them out (CJwSystem::uiServices); until
// that accessor exists, CJwUiServices::instance() is the same object.
#include <host/ui/ThemeProvider.h>

#include <vector>

class CPxUiPaletteSet;
class OdEdUIContext;
struct MSG;

// Sees a message before the host's pump dispatches it; non-zero takes it.
using KvUiMessageFilter = int (*)(const MSG* message);

class CJwUiServices {
public:
    static CJwUiServices* instance();

    // Registers (on) or unregisters (off) a palette set with the host.
    // False when nothing changed: registered twice, or not registered.
    bool registerPaletteSet(CPxUiPaletteSet* set, bool on);
    bool isPaletteSetRegistered(const CPxUiPaletteSet* set) const;
    // In the order they were registered.
    const std::vector<CPxUiPaletteSet*>& registeredPaletteSets() const { return m_paletteSets; }

    // A command's own context menu (host/ContextMenus.h); 1 done, 0 refused.
    // The last argument is reserved.
    int addCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context, int reserved);
    int removeCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context);

    CJwThemeProvider* themeProvider() { return &m_themeProvider; }

    // Filters of every message the host's pump delivers (on the UI thread),
    // asked in the order added until one takes it. False for null, for a
    // filter added twice, and for one not added.
    bool addMessageFilter(KvUiMessageFilter filter);
    bool removeMessageFilter(KvUiMessageFilter filter);
    // What the pump asks: whether a filter took the message.
    bool filterMessage(const MSG* message) const;

    // Forgets the registrations and the theme settings (between tests).
    void reset();

    CJwUiServices(const CJwUiServices&) = delete;
    CJwUiServices& operator=(const CJwUiServices&) = delete;

private:
    CJwUiServices() = default;

    std::vector<CPxUiPaletteSet*> m_paletteSets;
    std::vector<KvUiMessageFilter> m_messageFilters;
    CJwThemeProvider m_themeProvider;
};
