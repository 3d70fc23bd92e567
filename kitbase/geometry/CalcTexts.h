#pragma once
// The calculator's messages: kitbase texts by id, with their built-in
// defaults.
#include <moduleframe/ResText.h>

#include <mfc/CString.h>

struct CalcText {
  unsigned id;
  const wchar_t* defaultText;
};

inline constexpr CalcText kCalcTypeMismatchText{20104, L"运算符“+”和“-”必须有相同类型的操作数"};
inline constexpr CalcText kCalcSyntaxErrorText{20105, L"表达式语法错误"};
inline constexpr CalcText kCalcMissingParenText{20106, L"缺少右括号“)”"};
inline constexpr CalcText kCalcMissingBracketText{20106, L"缺少右括号“]”"};
inline constexpr CalcText kCalcComponentNotRealText{20107, L"矢量分量必须是实数"};
inline constexpr CalcText kCalcPointSyntaxText{20108, L"点 (矢量) 语法错误"};
inline constexpr CalcText kCalcDivideByZeroText{20110, L"除数为 0"};
inline constexpr CalcText kCalcDivideOperandsText{20111, L"运算符“/”必须有实数-实数或矢量-实数操作数"};
inline constexpr CalcText kCalcPowerOperandsText{20112, L"乘方运算符“^”需要实数作为操作数"};
inline constexpr CalcText kCalcCrossOperandsText{20113, L"运算符“&”必须有矢量操作数"};
inline constexpr CalcText kCalcUnexpectedEndText{20114, L"意外的表达式结尾"};
inline constexpr CalcText kCalcInvalidCharacterText{20115, L"非法字符“%s”"};
inline constexpr CalcText kCalcIntegerRangeText{20116, L"整数必须介于 %d 和 %d 之间"};
inline constexpr CalcText kCalcBadRealText{20117, L"实数“.”错误"};
inline constexpr CalcText kCalcUndefinedVariableText{20118, L"未定义全局变量"};
inline constexpr CalcText kCalcLispNoValueText{20119, L"AutoLISP 变量 %s 没有值"};
inline constexpr CalcText kCalcErrorWrapperText{20120, L"错误：\n%s\n"};
inline constexpr CalcText kCalcBusyText{41245, L"命令正在执行"};
inline constexpr CalcText kCalcOverflowText{51013, L"数值溢出"};
inline constexpr CalcText kCalcNestingText{209901, L"括号嵌套超过 %d 层"};

inline CString calcText(const CalcText& text)
{
  return CString(ResText(text.id, text.defaultText).load());
}

template <typename... Args>
CString calcText(const CalcText& text, const Args&... args)
{
  CString formatted;
  formatted.Format(ResText(text.id, text.defaultText).load(), args...);
  return formatted;
}
