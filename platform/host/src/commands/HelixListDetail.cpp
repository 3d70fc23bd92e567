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

void listHelix(const OdDbEntity& entity)
{
    const auto& helix = static_cast<const OdDbHelix&>(entity);
    printListValue(ZarnHostText{46453, L"Base radius:"}, lengthText(helix.baseRadius()));
    printListValue(ZarnHostText{46454, L"Top radius:"}, lengthText(helix.topRadius()));
    printListValue(ZarnHostText{46455, L"Turns:"}, lengthText(helix.turns()));
    printListValue(ZarnHostText{46456, L"Turn height:"}, lengthText(helix.turnHeight()));
    printListValue(ZarnHostText{46457, L"Height:"}, lengthText(helix.height()));
}

[[maybe_unused]] const bool g_registered = (zarnSetListDetail(OdDbHelix::desc(), listHelix), true);

}  // namespace

}  // namespace zarn::host
