// LIST's lines about a section object: its name, state, slice flag and
// thickness, live sectioning and the vertices of its line.
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/ListCommand.h>

#include <drawing/DbSection.h>
#include <win32/Format.h>

namespace zarn::host {

namespace {

// The switch has no default; a state outside the three falls through to the question mark, so the
// caller still gets a printable string.
const wchar_t* stateName(OdDbSection::State state)
{
    switch (state) {
    case OdDbSection::kPlane:
        return ZarnHostText{46444, L"Plane"};
    case OdDbSection::kBoundary:
        return ZarnHostText{46445, L"Boundary"};
    case OdDbSection::kVolume:
        return ZarnHostText{46446, L"Volume"};
    }
    return L"?";
}

// Each value goes through printListValue except the vertices, which need three numbers on one line
// and so pad their label to 20 columns here.
void listSection(const OdDbEntity& entity)
{
    const auto& section = static_cast<const OdDbSection&>(entity);
    printListValue(ZarnHostText{46447, L"Name:"}, section.getName().c_str());
    printListValue(ZarnHostText{46448, L"State:"}, stateName(section.state()));
    printListValue(ZarnHostText{46449, L"Slice:"}, (section.isSlice() ? ZarnHostText{46440, L"Yes"} : ZarnHostText{46441, L"No"}).c_str());
    printListValue(ZarnHostText{46450, L"Thickness:"}, lengthText(section.thicknessDepth()));
    printListValue(ZarnHostText{46451, L"Live section:"}, (section.isLiveSectionEnabled() ? ZarnHostText{46442, L"On"} : ZarnHostText{46443, L"Off"}).c_str());
    // One line for each vertex, in index order from 0; a section without vertices prints none.
    for (int i = 0; i < section.numVertices(); ++i) {
        OdGePoint3d vertex;
        section.getVertex(i, vertex);
        kvutPrintf(L"\n%s X=%s  Y=%s  Z=%s", zarnInColumns(ZarnHostText{46452, L"Vertex:"}.c_str(), 20).c_str(), lengthText(vertex.x).c_str(), lengthText(vertex.y).c_str(),
                   lengthText(vertex.z).c_str());
    }
}

// Registration happens as this global is initialised, and it is what makes the unchecked cast in
// listSection match the class it is called for.
[[maybe_unused]] const bool g_sectionDetailRegistered = (zarnSetListDetail(OdDbSection::desc(), listSection), true);

}  // namespace

}  // namespace zarn::host
