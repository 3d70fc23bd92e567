#pragma once
// The host's drawing commands (LINE, CIRCLE, ARC, PLINE, POINT, SOLID, TRACE,
// 3DFACE, ERASE, REGION, LIST): test geometry for scripts. They belong to
// the host stand-in.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendDrawingCommands(std::vector<HostCommand>& commands);

void lineCommand();
void circleCommand();
void arcCommand();
void plineCommand();
void pointCommand();
void solidCommand();
void traceCommand();
void faceCommand();
void eraseCommand();
void regionCommand();
void listCommand();

}  // namespace zarn::host
