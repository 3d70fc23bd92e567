/*
 * Turns a linked list of group codes into a tree of conditions and tests entities against that
 * tree. SelectionFilter::read drops the old tree and has FilterReader walk the list with a single
 * moving pointer, recursing for nested groups; matches then passes the root to evaluate, which
 * recurses the same way. A failed read leaves the items that came before the failure in the tree,
 * so matches is meaningful only after read has returned true.
 */
#include "SelectionFilter.h"

#include "../TextUtil.h"

#include <host/HostText.h>

#include <drawing/DbEntity.h>
#include <drawing/DbKeptObject.h>
#include <drawing/RxClass.h>

#include <win32/Format.h>

#include <algorithm>

namespace zarn::host {

namespace {

using Node = SelectionFilter::Node;

// Whether the text matches one of the ","-separated patterns.
bool matchesPatterns(const std::wstring& patterns, const std::wstring& text)
{
    size_t start = 0;
    for (;;) {
        const size_t comma = patterns.find(L',', start);
        // With no comma left, comma is npos and the huge length is cut to the end of the text. For
        // "LINE, ARC" the first round tests "LINE" and the second "ARC", its blank trimmed.
        const std::wstring pattern = trim(patterns.substr(start, comma - start));
        if (wildcardMatch(pattern, text))
            return true;
        if (comma == std::wstring::npos)
            return false;
        start = comma + 1;
    }
}

// An entity kept as read (a wipeout, an underlay ...) is of the kind its
// file named; its class has no name of its own.
OdString filteredTypeName(const OdDbEntity& entity)
{
    if (const OdDbKeptEntity* kept = OdDbKeptEntity::cast(&entity).get())
        return kept->originalDxfName();
    return entity.isA()->dxfName();
}

// Recurses through groups and compares the entity at the leaves. An empty "<AND" group is true and
// an empty "<OR" group false, as all_of and any_of give for no children. The reader admits a
// single child under kNone, which makes it a plain negation, and two under kOne, which makes it an
// exclusive or.
bool evaluate(const Node& node, const OdDbEntity& entity)
{
    const auto matchesChild = [&entity](const Node& child) { return evaluate(child, entity); };
    switch (node.kind) {
    case Node::kAll:
        return std::all_of(node.children.begin(), node.children.end(), matchesChild);
    case Node::kAny:
        return std::any_of(node.children.begin(), node.children.end(), matchesChild);
    case Node::kNone:
        return std::none_of(node.children.begin(), node.children.end(), matchesChild);
    case Node::kOne:
        return std::count_if(node.children.begin(), node.children.end(), matchesChild) == 1;
    case Node::kType:
        return matchesPatterns(node.pattern, filteredTypeName(entity).c_str());
    case Node::kLayer:
        return matchesPatterns(node.pattern, entity.layer().c_str());
    case Node::kLinetype:
        return matchesPatterns(node.pattern, entity.linetype().c_str());
    case Node::kColor:
        return entity.colorIndex() == node.color;
    }
    return false;
}

// Reads items up to the end of the list or the closing marker of the
// group being read (`closing`, empty at the top).
class FilterReader {
public:
    FilterReader(const resbuf* item, std::wstring& problem) : m_item(item), m_problem(problem) {}

    bool readItems(Node& group, const std::wstring& closing)
    {
        // A nested group leaves m_item on its own closing marker, so this step moves past that
        // marker and the outer group carries on behind it.
        for (; m_item; m_item = m_item->rbnext) {
            if (m_item->restype == -4) {
                const std::wstring marker = m_item->resval.rstring ? toUpper(m_item->resval.rstring) : L"";
                // The top level passes an empty closing, and the emptiness test keeps a marker
                // without text from ending it. A stray or mismatched "OR>" falls through to
                // openGroup and is refused there as an unknown grouping.
                if (!closing.empty() && marker == closing)
                    return true;
                if (!openGroup(group, marker))
                    return false;
                continue;
            }
            Node leaf;
            if (!readLeaf(leaf))
                return false;
            group.children.push_back(leaf);
        }
        // The list ran out inside a group. At the top level, running out is the normal end.
        if (!closing.empty())
            return fail(zarnFormat(ZarnHostText{46230, L"\"%s\" is missing"}, closing.c_str()));
        return true;
    }

private:
    bool openGroup(Node& group, const std::wstring& marker)
    {
        Node inner;
        std::wstring closing;
        if (marker == L"<AND") {
            inner.kind = Node::kAll;
            closing = L"AND>";
        } else if (marker == L"<OR") {
            inner.kind = Node::kAny;
            closing = L"OR>";
        } else if (marker == L"<NOT") {
            inner.kind = Node::kNone;
            closing = L"NOT>";
        } else if (marker == L"<XOR") {
            inner.kind = Node::kOne;
            closing = L"XOR>";
        } else {
            return fail(zarnFormat(ZarnHostText{46231, L"unknown grouping \"%s\""}, marker.c_str()));
        }
        // Steps past the opening marker before recursing; otherwise the inner readItems would meet
        // the same marker again and never advance.
        m_item = m_item->rbnext;
        if (!readItems(inner, closing))
            return false;
        // The counts can be checked only now, when the whole group is read. A nested group counts
        // as one item, so "<NOT" "<OR" ... "OR>" "NOT>" passes.
        if (inner.kind == Node::kNone && inner.children.size() != 1)
            return fail(ZarnHostText{46232, L"\"<NOT\" takes one item"}.c_str());
        if (inner.kind == Node::kOne && inner.children.size() != 2)
            return fail(ZarnHostText{46233, L"\"<XOR\" takes two items"}.c_str());
        group.children.push_back(inner);
        return true;
    }

    bool readLeaf(Node& leaf)
    {
        switch (m_item->restype) {
        case 0:
        case RTDXF0:
            leaf.kind = Node::kType;
            return readPattern(leaf);
        case 8:
            leaf.kind = Node::kLayer;
            return readPattern(leaf);
        case 6:
            leaf.kind = Node::kLinetype;
            return readPattern(leaf);
        case 62:
            leaf.kind = Node::kColor;
            leaf.color = m_item->resval.rint;
            return true;
        default:
            return fail(zarnFormat(ZarnHostText{46234, L"group code %d is not a filter the host takes"}, m_item->restype));
        }
    }

    bool readPattern(Node& leaf)
    {
        if (!m_item->resval.rstring)
            return fail(zarnFormat(ZarnHostText{46235, L"group code %d has no text"}, m_item->restype));
        leaf.pattern = m_item->resval.rstring;
        return true;
    }

    // Returns false so that callers can record the problem and give up in one statement.
    bool fail(const std::wstring& problem)
    {
        m_problem = problem;
        return false;
    }

    const resbuf* m_item;
    std::wstring& m_problem;
};

}  // namespace

bool SelectionFilter::read(const resbuf* list, std::wstring& problem)
{
    // A fresh Node is a kAll group without children, which is why a null list matches every
    // entity.
    m_root = Node{};
    return FilterReader(list, problem).readItems(m_root, L"");
}

bool SelectionFilter::matches(const OdDbEntity& entity) const
{
    return evaluate(m_root, entity);
}

}  // namespace zarn::host
