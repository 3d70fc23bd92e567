// LIST's lines about a section object: its name, state, slice flag and
// thickness, live sectioning and the vertices of its line.
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/ListCommand.h>

#include <drawing/DbSection.h>

namespace zarn::host {

namespace {

void printSectionValue(const wchar_t* label, const std::wstring& value)
{
    kvutPrintf(L"\n%20s %s", label, value.c_str());
}

const wchar_t* stateName(OdDbSection::State state)
{
    switch (state) {
    case OdDbSection::kPlane:
        return L"Plane";
    case OdDbSection::kBoundary:
        return L"Boundary";
    case OdDbSection::kVolume:
        return L"Volume";
    }
    return L"?";
}

void listSection(const OdDbEntity& entity)
{
    const auto& section = static_cast<const OdDbSection&>(entity);
    printSectionValue(L"Name:", section.getName().c_str());
    printSectionValue(L"State:", stateName(section.state()));
    printSectionValue(L"Slice:", section.isSlice() ? L"Yes" : L"No");
    printSectionValue(L"Thickness:", lengthText(section.thicknessDepth()));
    printSectionValue(L"Live section:", section.isLiveSectionEnabled() ? L"On" : L"Off");
    for (int i = 0; i < section.numVertices(); ++i) {
        OdGePoint3d vertex;
        section.getVertex(i, vertex);
        kvutPrintf(L"\n%20s X=%s  Y=%s  Z=%s", L"Vertex:", lengthText(vertex.x).c_str(), lengthText(vertex.y).c_str(),
                   lengthText(vertex.z).c_str());
    }
}

[[maybe_unused]] const bool g_sectionDetailRegistered = (zarnSetListDetail(OdDbSection::desc(), listSection), true);

}  // namespace

}  // namespace zarn::host
