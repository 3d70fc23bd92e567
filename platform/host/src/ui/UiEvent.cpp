/*
 * Keeps a list of reactor pointers and a map from an int kind to a resource module, and calls the
 * reactors when a theme change is fired. All callers of kvrxUiEvent share the one static object,
 * so what is registered lasts until it is removed or reset() clears it.
 */
#include <host/ui/UiEvent.h>

#include <algorithm>

bool CZarnUiEvent::addReactor(CZarnUiReactor* reactor) {
    if (!reactor || hasReactor(reactor)) return false;
    m_reactors.push_back(reactor);
    return true;
}

bool CZarnUiEvent::removeReactor(CZarnUiReactor* reactor) {
    const auto at = std::find(m_reactors.begin(), m_reactors.end(), reactor);
    if (at == m_reactors.end()) return false;
    m_reactors.erase(at);
    return true;
}

bool CZarnUiEvent::hasReactor(const CZarnUiReactor* reactor) const {
    return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

HINSTANCE CZarnUiEvent::themedResourceModule(const int* kind) const {
    if (!kind) return nullptr;
    const auto found = m_modules.find(*kind);
    return found == m_modules.end() ? nullptr : found->second;
}

// A null module removes the entry, so a lookup then gives null just as for a kind never set.
void CZarnUiEvent::setThemedResourceModule(int kind, HINSTANCE module) {
    if (module)
        m_modules[kind] = module;
    else
        m_modules.erase(kind);
}

void CZarnUiEvent::fireThemeChanged() {
    // A reactor may remove itself or another while it is told.
    const std::vector<CZarnUiReactor*> told = m_reactors;
    // The live list is asked again before each call: of A, B and C, if A removes B while told, B
    // is skipped and C still told. A reactor added meanwhile waits for the next firing.
    for (CZarnUiReactor* reactor : told)
        if (hasReactor(reactor)) reactor->notify();
}

void CZarnUiEvent::reset() {
    m_reactors.clear();
    m_modules.clear();
}

CZarnUiEvent* kvrxUiEvent() {
    static CZarnUiEvent source;
    return &source;
}
