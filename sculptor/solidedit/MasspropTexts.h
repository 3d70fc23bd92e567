/*
 * Holds the wording of the command's prompts, messages and report blocks, as constants that the
 * report code picks line by line. A Text is looked up by its id, while the plain strings go
 * straight into the formatter. The %s places are filled with numbers already turned into text and
 * with unit words, so their count and order must match the calls, in a translated resource too.
 * Block lines begin with a line break instead of ending with one, so the last line of a block has
 * to bring its own.
 */
#pragma once
// The texts of MASSPROP and its report blocks: string ids of sculptor's
// resource library (and keyword lists of the host keyword library), each
// with its built-in default; lines without an id are fixed texts.
#include <sculptor/frame/SculptorText.h>

#pragma GCC visibility push(hidden)

namespace masspropstext {

using sculptortext::Text;

// The command.
inline constexpr Text kSelect = {7399, L"\n选择对象："};
inline constexpr Text kRemove = {7400, L"\n删除对象："};
inline constexpr Text kNoObjects = {7380, L"未选择对象。"};
inline constexpr Text kNoSolidsOrRegions = {7381, L"未选择实体或面域。"};
inline constexpr Text kRegionsIgnored = {7382, L"\n忽略 %d 个面域。\n"};
inline constexpr Text kRegionsFailed = {7397, L"\nMASSPROP 失败于选定的面域。"};
inline constexpr Text kSolidsFailed = {7398, L"\nMASSPROP 失败于选定的实体。"};
inline constexpr Text kWriteFile = {7383, L"\n是否将分析结果写入文件？[是(Y)/否(N)] <否>: "};
inline constexpr Text kYesNoKeywords = {10001, L"Yes No _Yes No"};
inline constexpr Text kDialogCaption = {7384, L"创建质量与面积特性文件"};
inline constexpr Text kDialogBadName = {7391, L"\"%s\"\n无效文件名。"};
inline constexpr Text kFileNamePrompt = {7385, L"输入文件名 <%s>: "};
inline constexpr Text kBadName = {7392, L"\n\"%s\":  无效文件名。"};
inline constexpr Text kExists = {7386, L"\n%s已经存在，是否覆盖？"};
// The first %s takes the whole question, the second the default answer shown between the angle
// brackets.
inline constexpr Text kYesNoFrame = {6401, L"%s[是(Y)/否(N)] <%s>: "};
inline constexpr Text kAnswerYesOrNo = {6402, L"\n请回答“是”或“否”。"};
inline constexpr Text kCannotOpenAlert = {7389, L"\"%s\"\n无法打开文件"};
inline constexpr Text kCannotOpen = {7390, L"\n\"%s\":  无法打开文件"};
inline constexpr Text kReportWritten = {7990, L"\nReport written to %s."};
// Why the run fails (standard error).
inline constexpr Text kReportNotWritten = {7991, L"the report could not be written to %s"};
inline constexpr Text kNothingMeasured = {48225, L"MASSPROP could not measure the selected objects"};
inline constexpr Text kReportNameRefused = {48221, L"the report was not written: \"%s\" is no valid file name"};

// Unit words.
inline constexpr Text kLengthWord = {7393, L" 英寸"};
// The unit words begin with a space, because the patterns put the unit directly behind the number;
// left empty, they leave no gap.
inline constexpr Text kAreaWord = {7394, L" 平方英寸"};
inline constexpr Text kVolumeWord = {7395, L" 立方英寸"};
inline constexpr Text kMassWord = {7396, L" 磅"};
// %d takes the failure count as an int, straight from the print call and not through the text
// formatter.
inline constexpr Text kRegionFailures = {7369, L"\nMASSPROP 失败于 %d 个选定的面域。"};
inline constexpr Text kSolidFailures = {7370, L"\nMASSPROP 失败于 %d 个选定的实体。"};

// The blocks.
inline constexpr Text kRegionHead = {7351, L"\n ----------------    面域   ---------------- \n"};
inline constexpr Text kSolidHead = {7352, L"\n ----------------   实体    ---------------- \n"};
inline constexpr Text kArea = {7353, L"\n面积:                    %s%s"};
inline constexpr Text kPerimeter = {7354, L"\n周长:                    %s%s"};
inline constexpr Text kMass = {7355, L"\n质量:                    %s%s"};
inline constexpr Text kVolume = {7356, L"\n体积:                    %s%s"};
// Low, high and then the unit, which is printed once for the pair.
inline constexpr Text kBoxX = {7357, L"\n边界框:               X: %s  --  %s%s"};
// The continuation lines hold no words to translate, so they have no id; their spaces line them up
// under the X line.
inline constexpr const wchar_t* kBoxY = L"\n                      Y: %s  --  %s%s";
inline constexpr const wchar_t* kBoxZ = L"\n                      Z: %s  --  %s%s";
inline constexpr Text kCentroidX = {7360, L"\n质心:                 X: %s%s"};
// Shared by centroid, radii and moments. Moments fill both places behind the number with unit
// words, while lengths pass an empty second one.
inline constexpr const wchar_t* kY3 = L"\n                      Y: %s%s%s";
inline constexpr const wchar_t* kZ3 = L"\n                      Z: %s%s%s";
// Closes the general region block, which has no J line to end it.
inline constexpr const wchar_t* kLineEnd = L"\n";
inline constexpr Text kMomentsX = {7361, L"\n惯性矩:               X: %s%s%s"};
inline constexpr Text kProductsXY = {7362, L"\n惯性积:              XY: %s%s%s"};
inline constexpr const wchar_t* kProductsYZ = L"\n                     YZ: %s%s%s";
inline constexpr const wchar_t* kProductsZX = L"\n                     ZX: %s%s%s";
inline constexpr Text kRadiiX = {7363, L"\n旋转半径:             X: %s%s"};
// The principal lines carry no unit of their own, so the heading names it when unit words are
// wanted.
inline constexpr Text kRegionPrincipalWithWords = {7365, L"\n主力矩 (平方英寸 平方英寸) 与 X-Y 方向质心:"};
inline constexpr Text kRegionPrincipal = {7364, L"\n主力矩与质心的 X-Y 方向:"};
inline constexpr Text kRegionI = {7371, L"\n                      I: %s 沿 [%s %s]"};
// The break at the end closes the plane block, as the one in kSolidK does for solids.
inline constexpr Text kRegionJ = {7372, L"\n                      J: %s 沿 [%s %s]\n"};
inline constexpr Text kSolidPrincipalWithWords = {7367, L"\n主力矩 (磅 平方英寸) 与质心的 X-Y-Z 方向:"};
inline constexpr Text kSolidPrincipal = {7366, L"\n主力矩与质心的 X-Y-Z 方向:"};
inline constexpr Text kSolidI = {7373, L"\n                      I: %s 沿 [%s %s %s]"};
inline constexpr Text kSolidJ = {7374, L"\n                      J: %s 沿 [%s %s %s]"};
inline constexpr Text kSolidK = {7375, L"\n                      K: %s 沿 [%s %s %s]\n"};

}  // namespace masspropstext

#pragma GCC visibility pop
