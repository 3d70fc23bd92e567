// kitbase's texts. Texts kitbase has a built-in default for need no entry;
// the ones here let the texts be changed without rebuilding kitbase.
#include <res/ResourceTable.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {20000, L"红,绿,蓝: "},
    {20001, L"\n无效的颜色。 键入三个由逗号分隔的 0 至 255 间的值。\n"},
    {20002, L"输入配色系统名称 "},
    {20003, L"输入配色系统名称: "},
    {20004, L"未找到配色系统。\n"},
    {20005, L"输入颜色名 "},
    {20006, L"输入颜色名: "},
    {20007, L"未找到颜色。\n"},
    {20008, L"\n新颜色 [真彩色(T)/配色系统(CO)] "},
    {20009, L"颜色编号无效。\n"},
    {20010, L"无效的颜色。\n"},
    {20011, L"需要标准颜色名或颜色编号。\n"},
    {20012, L"\n新颜色 [真彩色(T)/配色系统(CO)] : "},
    {20013, L"\n颜色编号无效。\n"},
    {20014, L"\n无效的颜色。\n"},
    {20015, L"\n需要标准颜色名或颜色编号。\n"},
    {20041, L"\n没有实体"},
    {20042, L"\n不允许镜像或按非统一比例缩放的块参照。"},
    {20043, L"\n未选择对象。"},
    {20044, L"\n打开实体失败。"},
    {20045, L"%s[是(Y)/否(N)] <%c>: "},
    {20046, L"\n请回答“是”或“否”。"},
    {20047, L"选择对象: "},
    {20048, L"删除对象: "},
};

const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
