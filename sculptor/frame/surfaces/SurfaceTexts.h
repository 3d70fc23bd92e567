#pragma once
// The deletion question's texts: string ids of sculptor's resource library
// and of the host keyword library, each with its built-in default.
#include <sculptor/frame/SculptorText.h>

#pragma GCC visibility push(hidden)

namespace surfacetext {

using sculptortext::Text;

inline constexpr Text kDeleteDefiningObjects = {2905, L"\n删除定义对象？[是(Y)/否(N)] <%s>: "};
inline constexpr Text kYes = {2906, L"是"};
inline constexpr Text kNo = {2907, L"否"};
inline constexpr Text kYesNoKeywords = {10001, L"Yes No _Yes No"};

}  // namespace surfacetext

#pragma GCC visibility pop
