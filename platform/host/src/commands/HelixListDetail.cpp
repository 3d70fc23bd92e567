// LIST's lines about helices: the radii, the turns and their height, and
// the height (LIST itself prints the extents).
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/ListCommand.h>

#include <drawing/DbHelix.h>
#include <win32/Format.h>

namespace zarn::host {

namespace {

void printValue(const wchar_t* label, const std::wstring& value)
{
    kvutPrintf(L"\n%s %s", zarnInColumns(label, 20).c_str(), value.c_str());
}

void listHelix(const OdDbEntity& entity)
{
    const auto& helix = static_cast<const OdDbHelix&>(entity);
    printValue(ZarnHostText{46453, L"Base radius:"}, lengthText(helix.baseRadius()));
    printValue(ZarnHostText{46454, L"Top radius:"}, lengthText(helix.topRadius()));
    printValue(ZarnHostText{46455, L"Turns:"}, lengthText(helix.turns()));
    printValue(ZarnHostText{46456, L"Turn height:"}, lengthText(helix.turnHeight()));
    printValue(ZarnHostText{46457, L"Height:"}, lengthText(helix.height()));
}

[[maybe_unused]] const bool g_registered = (zarnSetListDetail(OdDbHelix::desc(), listHelix), true);

}  // namespace

}  // namespace zarn::host
