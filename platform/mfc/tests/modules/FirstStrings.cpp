// A resource library for the tests of MFC's resource search.
#include <res/ResourceTable.h>

namespace {

#define REPEAT_10(text) text text text text text text text text text text

const ZarnStringEntry kStrings[] = {
    {100, L"First library"},
    {101, L"Only in the first"},
    {102, L"%s has %d items"},
    // Longer than the first buffer LoadString tries.
    {103, REPEAT_10(L"0123456789") REPEAT_10(L"0123456789") REPEAT_10(L"0123456789")},
};

const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
