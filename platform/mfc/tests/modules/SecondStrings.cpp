// A resource library for the tests of MFC's resource search.
#include <res/ResourceTable.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {100, L"Second library"},
    {200, L"Only in the second"},
};

const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
