// printdesk's texts, which printcore reads as well. Texts the modules have
// a built-in default for need no entry; the ones here let them be changed
// without rebuilding the modules.
#include <res/ResourceTable.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {20124, L"注册表打开失败!"},
    {20604, L"无"},
    {20608, L"不可用"},
    {20609, L"在选择新的绘图仪配置名称之前,不能打印该布局。"},
    {20632, L"横向"},
    {20633, L"纵向"},
    {20636, L"英寸"},
    {20637, L"毫米"},
    {20638, L"像素"},
};

const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
