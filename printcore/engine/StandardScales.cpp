/*
 * Holds a constant table of plot scales and hands out its first row and its row count, which
 * follows the array's size when rows are added.
 */
#include <printcore/engine/StandardScales.h>

namespace PlotUtility {
namespace {

// A row's index is not its scale type: index 1 holds type 16. The -1 pair marks a row without a
// fixed ratio.
const StandardScaleRow kRows[] = {
    {0, L"ScaleToFit", -1, -1}, {16, L"1:1", 1, 1},     {17, L"1:2", 1, 2},     {18, L"1:4", 1, 4},
    {19, L"1:5", 1, 5},         {20, L"1:8", 1, 8},     {21, L"1:10", 1, 10},   {22, L"1:16", 1, 16},
    {23, L"1:20", 1, 20},       {24, L"1:30", 1, 30},   {25, L"1:40", 1, 40},   {26, L"1:50", 1, 50},
    {27, L"1:100", 1, 100},     {28, L"2:1", 2, 1},     {29, L"4:1", 4, 1},     {30, L"8:1", 8, 1},
    {31, L"10:1", 10, 1},       {32, L"100:1", 100, 1}, {33, L"1000:1", 1000, 1},
};

}  // namespace

const StandardScaleRow* standardScaleTable() { return kRows; }
size_t standardScaleCount() { return sizeof kRows / sizeof kRows[0]; }

}  // namespace PlotUtility
