// A resource library for the text record's tests.
#include <res/ResourceTable.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {101, L"Specify first corner: "},
    {102, L"选择对象: "},
};

const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
