#pragma once
// A selection filter: a result-buffer list of DXF group codes that an
// entity must match. Items in a row must all match; "-4" groups them:
// "<AND" ... "AND>", "<OR" ... "OR>", "<NOT" one item "NOT>", "<XOR" two
// items "XOR>". Items:
//   0 (or RTDXF0)  the entity's DXF name, wildcards, "," between choices
//   8              the layer name, the same way
//   6              the linetype name ("BYLAYER" for an entity without one)
//   62             the colour index (256 by layer, 0 by block)
#include <drawing/ResBuf.h>

#include <memory>
#include <string>
#include <vector>

class OdDbEntity;

namespace zarn::host {

class SelectionFilter {
public:
    // Reads the list; false (and an explanation in `problem`) for a group
    // code or grouping the host does not take. A null list lets every
    // entity through.
    bool read(const resbuf* list, std::wstring& problem);
    bool matches(const OdDbEntity& entity) const;

    struct Node {
        enum Kind { kAll, kAny, kNone, kOne, kType, kLayer, kLinetype, kColor } kind = kAll;
        std::wstring pattern;
        int color = 0;
        std::vector<Node> children;
    };

private:
    Node m_root;
};

}  // namespace zarn::host
