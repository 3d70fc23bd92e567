#pragma once
// The texts of INTERFERE and -INTERFERE: string ids of sculptor's resource
// library (keyword lists: of the host keyword library), each with its
// built-in default.

#pragma GCC visibility push(hidden)

namespace interferetext {

struct Text {
  unsigned id;
  const wchar_t* builtIn;
};

// The two sets.
inline constexpr Text kFirstSet = {7231, L"\n选择第一组对象或 [嵌套选择(N)]: "};
inline constexpr Text kFirstSetWithSettings = {7238, L"\n选择第一组对象或 [嵌套选择(N)/设置(S)]: "};
inline constexpr Text kSecondSet = {7239, L"\n选择第二组对象或 [嵌套选择(N)/检查第一组(K)] <检查>: "};
inline constexpr const wchar_t* kFirstSetKeywords = L"Nested _ Nested";
inline constexpr const wchar_t* kSecondSetKeywords = L"Nested checK _ Nested checK";
inline constexpr const wchar_t* kFirstSetKeywordsWithSettings = L"Nested Settings _ Nested Settings";
inline constexpr const wchar_t* kSecondSetKeywordsWithSettings = L"Nested checK Settings _ Nested checK Settings";
inline constexpr Text kRemoveObjects = {7243, L"\n删除对象: "};

// Nested selection.
inline constexpr Text kNestedPick = {7240, L"\n选择嵌套对象或 [退出(X)] <退出(X)>: "};
inline constexpr Text kNestedKeywords = {25035, L"X _ eXit"};
inline constexpr Text kNothingPicked = {7245, L"\n未选择对象。\n"};
inline constexpr Text kFoundTotal = {7246, L"\n找到 %d 个，总计 %d 个"};
inline constexpr Text kFound = {7247, L"找到 %d 个"};
inline constexpr Text kFilteredTotal = {7248, L"\n已过滤 1 个，共 %d 个"};
inline constexpr Text kNonUniformBlock = {7273, L"\n非比例块引用不能进行干涉操作。"};

// The check.
inline constexpr Text kNoInterference = {7241, L"\n对象未干涉\n"};
inline constexpr Text kOnlyOneObject = {7242, L"\n第一组中仅选定了一个对象\n"};

// The review.
inline constexpr Text kComparingEachOther = {7270, L"互相比较 %d 个对象。"};
inline constexpr Text kComparingSets = {7271, L"正在比较 %d 个对象和 %d 个对象。"};
inline constexpr Text kInterferingFirst = {7232, L"\n干涉对象 (第一组): %d\n"};
inline constexpr Text kInterferingSecond = {7233, L"         (第二组): %d\n"};
inline constexpr Text kInterferingPairs = {7234, L"干涉点对: %d\n"};
inline constexpr Text kKeepObjects = {7235, L"是否创建干涉对象？ [是(Y)/否(N)] <否(N)>: "};
inline constexpr Text kZoomToPairs = {7237, L"\n是否缩放干涉对象对？ [是(Y)/否(N)] <否(N)>: "};
inline constexpr Text kNextOrExit = {7236, L"\n输入选项 [下一个(N)/退出(X)] <下一个(N)>: "};
inline constexpr Text kYesNoKeywords = {25033, L"Y N _ Yes No"};
inline constexpr Text kNextExitKeywords = {25034, L"N X _ Next eXit"};

}  // namespace interferetext

#pragma GCC visibility pop
