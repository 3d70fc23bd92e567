#pragma once
// The host UI's event source: reactors hear when the host's UI theme
// changes, and the themed resource module (the pictures of the current
// theme) is asked for by kind. kvrxUiEvent hands out the one source; tests
// set the themed modules and fire the change.
#include <mfc/Afx.h>

#include <map>
#include <vector>

class CZarnUiReactor {
public:
    virtual ~CZarnUiReactor() = default;
    // The host's UI theme changed.
    virtual void notify() {}
};

class CZarnUiEvent {
public:
    // False when nothing changed: added twice, or not there.
    bool addReactor(CZarnUiReactor* reactor);
    bool removeReactor(CZarnUiReactor* reactor);
    bool hasReactor(const CZarnUiReactor* reactor) const;

    // The module of the current theme's resources of the kind; null when
    // there is none (or no kind is given).
    HINSTANCE themedResourceModule(const int* kind) const;

    // The test side: the theme's module of a kind, and a theme change told
    // to every reactor (one removed meanwhile is not told).
    void setThemedResourceModule(int kind, HINSTANCE module);
    void fireThemeChanged();
    void reset();

private:
    std::vector<CZarnUiReactor*> m_reactors;
    std::map<int, HINSTANCE> m_modules;
};

CZarnUiEvent* kvrxUiEvent();
