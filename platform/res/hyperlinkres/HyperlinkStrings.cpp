// HyperLink's texts: the prompts and messages of the command-line
// hyperlink commands and the storage operations.
#include <res/ResourceTable.h>

namespace {

// Serves one set of hyperlink texts as a library's neutral strings, tied to no language id. With
// no language tables present, zarnFindString returns these texts whatever language is asked for,
// and null for an id not listed, such as 788.
const ZarnStringEntry kStrings[] = {
    {759, L"\n输入说明 <无>: "},
    {760, L"\n输入编号、超链接或 * (表示所有): "},
    {761, L"\n输入选项 [删除(R)/插入(I)] <插入>: "},
    {762, L"\n输入命名位置 <无>: "},
    {764, L"\n %i个超链接已删除。"},
    {768, L"\n非有效选择，请重试。"},
    {769, L"命令已取消，正在删除区域。\n"},
    {772, L"\n输入超链接插入选项 [区域(A)/对象(O)] <对象>: "},
    {778, L"是否覆盖现有的超链接？[是(Y)/否(N)] <是>:"},
    {779, L"\n输入超链接 <当前图形>: "},
    {784, L"URLLAYER 已冻结。要使用“按区域插入”应解冻 URLLAYER。\n"},
    {785, L"\n第一角点: "},
    {786, L"\n另一角点: "},
    {787, L"URLLAYER 已锁定。要使用“按区域插入”应解锁 URLLAYER。\n"},
    {789, L"图层已锁定。解锁此图层以进行编辑。\n"},
    {790, L"未找到超链接目标"},
    {804, L"Model"},
};

// Only the strings are set; the dialog, bitmap, language and raw lists stay null with count 0.
const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

// A library can link just one definition of this function. The table is static, so callers must
// not free it.
const ZarnResourceTable* zarnResourceTable() { return &kTable; }
