#pragma once
// The drivers' dialog texts in Chinese, for both modules' Chinese tables.
#include "DialogTemplates.h"

namespace drivers {

inline constexpr DriverDialogTexts kChineseDialogTexts = {
    L"确定",
    L"取消",
    // The properties dialogs.
    L"Tessarix HPGL  Driver",
    L"Tessarix 惠普打印机驱动",
    L"分辨率(&V)：",
    L"自定义分辨率(&U)：",
    L"处理文档 ",
    L"在打印机中处理",
    L"在计算机中处理",
    L"自动",
    L"颜色",
    L"黑白",
    L"彩色",
    L"灰度",
    L"纸张大小",
    L"自定义纸张...",
    L"页边距",
    L"上边距:",
    L"下边距:",
    L"左边距:",
    L"右边距:",
    L"高级(&A)...",
    // The custom paper size dialog.
    L"自定义纸张",
    L"纸张名字：",
    L"边距",
    L"上",
    L"下",
    L"左",
    L"右",
    L"有效区大小",
    L"宽",
    L"长",
    L"删除",
    // The overwrite prompt.
    L"打印文件已经存在",
    L"是否覆盖打印文件？",
    L"覆盖打印文件之前不再显示警告。",
    // The advanced options.
    L"高级选项",
    L"压缩算法",
    L"不压缩",
    L"RL压缩",
    L"TIF压缩",
    L"随机压缩",
    L"最佳适应",
    L"数据",
    L"着色模式",
    L"剪切模式",
    L"其他",
    L"仅打印着墨区",
    L"反向打印",
    L"控制码",
    L"PJL控制",
    // The print pool.
    L"打印处理",
};

}  // namespace drivers
