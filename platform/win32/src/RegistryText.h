#pragma once
// The registry file's text (format in win32/RegistryStore.h).
#include "RegistryTree.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zwin32 {

using RegistryRoots = std::vector<std::pair<std::wstring, RegistryKey*>>;

// Keys nest this deep below their root at most, as on the host platform; a
// section of a deeper key is a line that cannot be read.
inline constexpr size_t kDeepestRegistryKey = 512;

std::string writeRegistryText(const RegistryRoots& roots);

// Adds what the text holds to the roots; returns how many lines could not
// be read (and were skipped).
size_t readRegistryText(std::string_view text, const RegistryRoots& roots);

}  // namespace zwin32
