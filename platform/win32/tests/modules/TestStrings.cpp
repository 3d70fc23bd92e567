// A resource library for the tests of LoadStringW.
#include <res/ResourceTable.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {2, L"Second text"},
    {1, L"First"},
    {7, L""},
    {1, L"Shadowed duplicate"},
    {65535, L"Highest id"},
};

const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
