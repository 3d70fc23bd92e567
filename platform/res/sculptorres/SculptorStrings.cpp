// sculptor's texts, which spacekit, light and shadekit share. Texts that
// have a built-in default need no entry; the ones here let them be changed
// without rebuilding the modules.
#include <res/ResourceTable.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {3011, L"\n该对象在锁定的图层上。"},
    {3534, L"\n无法创建 SUBDMESH 对象。"},
    {6417, L"\n命令已全部放弃。"},
    {6418, L"\n此对象不在工作集中。"},
    {6700, L"\n输入表达式: "},
    {6701, L"\n语法不正确或变量未定义。请重新输入表达式或值。"},
    {8601, L"点云管理器"},
};

const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
