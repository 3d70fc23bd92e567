#pragma once
// DRAWDIFF: the host's feature over the drawing comparison "drawdiff.dll".
// It asks for an old and a new drawing (names may hold blanks), compares
// them with every option on but the recorded geometry, colours their
// differences in both and saves both, and prints the counts.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendDrawDiffCommand(std::vector<HostCommand>& commands);

}  // namespace zarn::host
