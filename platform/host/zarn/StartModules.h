#pragma once
// The modules zarn loads when none are named: the list "zarn.rx" beside the
// executable, which the build writes with the modules it makes, in load
// order (one name a line; ";" starts a comment).
#include <string>
#include <vector>

namespace zarn {

std::vector<std::wstring> buildModules();

}  // namespace zarn
