// The host's keyword library: command names and keyword lists, the local
// words first, then the global words each with a leading underscore.
#include <res/ResourceTable.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {10001, L"Yes No _ Yes No"},
    {20280, L"Center _Center"},
    {20281, L"Cube Length _Cube Length"},
    {20282, L"2Point _2Point"},
    {25008, L"Path Direction Taper _Path Direction Taper"},
    {250080, L"SOlid SUrface _SOlid SUrface"},
    {250081, L"MOde _MOde"},
    {250082, L"Path Direction Taper Expression _Path Direction Taper Expression"},
    {250083, L"Expression _Expression"},
    {45000,
     L"Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock "
     L"_Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock"},
    {63147, L"PFACE"},
    {63241, L"Rulesurf"},
    {63262, L"Revsurf"},
    {63340, L"Mesh"},
    {64429, L"CONVTONURBS"},
    {64437, L"CONVTOMESH"},
    {64439, L"CVADD"},
    {64445, L"CVREMOVE"},
    {64250, L"LAYER"},
};

const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
