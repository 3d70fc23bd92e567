/*
 * Gives each message a resource id paired with a built-in default, so that callers name a constant
 * and pass it to load() or loadKeywords(). Several texts are format strings, and their
 * placeholders fix the number and type of the arguments a caller must supply.
 */
#pragma once
// The point cloud commands' texts: sculptor's strings and the host keyword
// library's lists, each with its built-in default.
#include <sculptor/frame/SculptorText.h>

#include <string>

#pragma GCC visibility push(hidden)

namespace pointcloudtext {

using sculptortext::Text;

inline constexpr Text kFilePrompt = {8351, L"\n要附加的点云文件的路径: "};
inline constexpr Text kEmptyName = {8352, L"\n文件名不能为空"};
inline constexpr Text kNotFound = {8353, L"选定文件不存在或者是一个文件夹。"};
// An id without a text: the test finds it on the not-found dialog's single button, captioned with
// the same word as kOkCaption.
inline constexpr unsigned kNotFoundButton = 8354;
inline constexpr Text kScanFilter = {8355, L"点云扫描"};
inline constexpr Text kProjectFilter = {8356, L"点云投影"};
inline constexpr Text kFileCaption = {8357, L"选择点云文件"};
inline constexpr Text kShowDetails = {8358, L"显示细节(&W)"};
inline constexpr Text kHideDetails = {8359, L"隐藏细节(&I)"};
inline constexpr Text kFullPath = {8360, L"完整路径"};
inline constexpr Text kRelativePath = {8361, L"相对路径"};
inline constexpr Text kNoPath = {8362, L"无路径"};
inline constexpr Text kBadScale = {8363, L"比例因子无效"};
inline constexpr Text kBadPoint = {8364, L"插入点无效"};
inline constexpr Text kBadRotation = {8365, L"旋转设置无效"};
inline constexpr Text kPointPrompt = {8366, L"\n指定插入点 <0,0>:"};
inline constexpr Text kScalePrompt = {8367, L"\n指定比例因子 <1>:"};
inline constexpr Text kRotationPrompt = {8368, L"\n指定旋转角度 <0>:"};
inline constexpr Text kNo = {8376, L"否"};
inline constexpr Text kYes = {8377, L"是"};
inline constexpr Text kNoScans = {8378, L"\n所有扫描未找到或无效。"};
inline constexpr Text kAttachFailed = {8379, L"\n附加点云失败"};
// Takes three strings already formatted by the caller, such as 100.0000, while kPointDefault takes
// three integers. Swapping the two without changing the arguments would break the formatting.
inline constexpr Text kPointDone = {8380, L"\n当前插入点: X = %s、Y = %s、Z = %s"};
inline constexpr Text kPointDefault = {8381, L"\n当前插入点: X = %d、Y = %d、Z = %d"};
// A plain %f prints six decimals, so a factor of 1 reads 1.000000.
inline constexpr Text kScaleDone = {8382, L"\n当前比例因子: %f"};
inline constexpr Text kRotationDone = {8383, L"\n当前旋转角度: %s"};
inline constexpr Text kRotationDefault = {8384, L"\n当前旋转角度: %d"};
inline constexpr Text kAttachCancelled = {8385, L"\n附加点云过程被取消。"};
inline constexpr Text kCommandEcho = {8390, L"\n命令："};
inline constexpr Text kCancelled = {8391, L"\n*取消*"};
inline constexpr Text kAttached = {8392, L"\n附着了 1 个点云"};
inline constexpr Text kMissingScans = {8393, L"\nSome scans are not found or invalid."};
inline constexpr Text kOkCaption = {6414, L"确定"};
// Why the run fails (standard error).
inline constexpr Text kNotAttached = {48228, L"no point cloud was attached: the file %s was not found"};
inline constexpr Text kNothingToPlace = {48229, L"no point cloud was attached: the file %s holds no points that can be placed"};

inline constexpr Text kStylizeSelect = {8501, L"\n选择点云对象: "};
// The %s receives the display text of the type in force.
inline constexpr Text kStylizeOption = {8502, L"\n输入样式化选项 [RGB/对象颜色(O)/强度(I)] <%s>: "};
inline constexpr Text kStylized = {8503, L"\n已样式化 %d 个点云"};
inline constexpr Text kStylizeRefused = {8504, L"\n选定点云(%s)不支持此样式化类型。"};
// Local keywords stand before the underscore and the global ones after it, in the same order. Both
// lists must keep equal length, or an answer maps to the wrong keyword.
inline constexpr Text kStylizeKeywordsAll = {64451, L"RGB O I E N C _ RGB Object Intensity Elevation Normal Classification"};
// Shares its id with the full list; just the built-in default differs.
inline constexpr Text kStylizeKeywords = {64451, L"RGB O _ RGB Object"};

// The display text of a stylization type (1 to 6); null for another.
const Text* stylizationText(int type);

// The text from sculptor's library (keyword lists from the host's).
std::wstring load(const Text& text);
std::wstring loadKeywords(const Text& text);

}  // namespace pointcloudtext

#pragma GCC visibility pop
