// The sample's own resources: the button's drop-down menu template.
#include <res/ResourceTable.h>

namespace {

// A menu bar with one popup, each level ending in MF_END (0x80):
// "&Tools" { "&Line" 201, "&Circle" 202 }.
const unsigned short kToolsMenu[] = {
    0, 0,
    0x90, L'&', L'T', L'o', L'o', L'l', L's', 0,
    0, 201, L'&', L'L', L'i', L'n', L'e', 0,
    0x80, 202, L'&', L'C', L'i', L'r', L'c', L'l', L'e', 0,
};

const ZarnRawResource kRaws[] = {
    {4, 100, kToolsMenu, sizeof(kToolsMenu)},
};

const ZarnResourceTable kTable = zarnWithRawResources(ZarnResourceTable{ZARN_RESOURCE_TABLE_VERSION}, kRaws);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
