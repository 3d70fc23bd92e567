#pragma once
// The selection helper of a document: it runs kvedSSGet's selections on
// the document's drawing and keeps what a selection leaves behind (the
// previous set, the pick-first set). Mode strings, answers and results are
// those told in host/Selection.h.
#include <host/SelectionSetPool.h>
#include <host/SelectionTypes.h>

#include <drawing/DbSubentId.h>

#include <string>

class KvApDocument;

class CJwSSGet {
public:
    explicit CJwSSGet(KvApDocument* document) : m_document(document) {}
    CJwSSGet(const CJwSSGet&) = delete;
    CJwSSGet& operator=(const CJwSSGet&) = delete;

    // kvedSSGet with control bits of the host's interactive selection.
    // The headless host records the bits (lastControlBits) and selects as
    // it would without them; `reserved` is not used.
    int ssget(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, AdsName ss,
              unsigned int controlBits = 0, KvSelectionPreview* preview = nullptr,
              const void* reserved = nullptr);

    // The members of the set become the previous set. RTNORM; RTERROR for
    // a name that is no live set.
    int setPrevious(const AdsName ss);
    const CJwSelectSet& previous() const { return m_previous; }

    // The pick-first set (kvedSSSetFirst, kvedSSGetFirst, mode "I"). A
    // change is told to the editor's reactors (pickfirstModified).
    const CJwSelectSet& pickFirst() const { return m_pickFirst; }
    void setPickFirst(const CJwSelectSet& set);
    void clearPickFirst();
    // Whether a selection took the pick-first set (mode "I") or asked for
    // objects since the mark was last put down; a new pick-first set puts
    // it down. A command that keeps the set uses it up so
    // (host/CommandDispatch.h).
    bool isPickFirstUsed() const { return m_pickFirstUsed; }
    void setPickFirstUsed(bool used) { m_pickFirstUsed = used; }

    // The faces and edges picked in the document's last selection, in pick
    // order (kvedGetFullSubentPathsForCurrentSelection). Every selection
    // replaces them; only an interactive one that ends with a set leaves
    // any.
    const OdDbFullSubentPathArray& subentityPaths() const { return m_subentityPaths; }

    // Whether windows and crossing windows with ":N" go into block
    // references (picks with ":N" always do). Off at start.
    bool isNestedSelect() const { return m_nestedSelect; }
    void setNestedSelect(bool on) { m_nestedSelect = on; }

    // The mode string and control bits of the last selection, for tests.
    const std::wstring& lastMode() const { return m_lastMode; }
    unsigned int lastControlBits() const { return m_lastControlBits; }

    KvApDocument* document() const { return m_document; }

private:
    KvApDocument* m_document;
    CJwSelectSet m_previous;
    CJwSelectSet m_pickFirst;
    bool m_pickFirstUsed = false;
    OdDbFullSubentPathArray m_subentityPaths;
    bool m_nestedSelect = false;
    std::wstring m_lastMode;
    unsigned int m_lastControlBits = 0;
};

// The selection helper of the document (null: the current one); null
// without a document.
CJwSSGet* gSSGet(KvApDocument* document = nullptr);
