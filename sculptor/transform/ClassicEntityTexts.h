#pragma once
// Texts of the classic 3D entity commands: string ids of sculptor's
// resource library, each with its built-in default.
#include <moduleframe/ResText.h>

#pragma GCC visibility push(hidden)

namespace classictext {

struct Text {
  unsigned id;
  const wchar_t* builtIn;
};

// 3DFACE.
inline constexpr Text kFaceFirst = {1100, L"\n指定第一点或 [不可见(I)]: "};
inline constexpr Text kFaceSecond = {1101, L"\n指定第二点或 [不可见(I)]: "};
inline constexpr Text kFaceThird = {1102, L"\n指定第三点或 [不可见(I)] <退出>: "};
inline constexpr Text kFaceFourth = {1103, L"\n指定第四点或 [不可见(I)] <创建三侧面>: "};
inline constexpr Text kFaceKeywords = {30056, L"Invisible _Invisible"};

// DONUT.
inline constexpr Text kDonutInner = {2100, L"\n指定圆环的内径 <%s>: "};
inline constexpr Text kDonutOuter = {2101, L"\n指定圆环的外径 <%s>: "};
inline constexpr Text kDonutCenter = {2102, L"\n指定圆环的中心点或 <退出>: "};

}  // namespace classictext

#pragma GCC visibility pop
