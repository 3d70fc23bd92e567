#pragma once
// The editor's point and corner prompts as the current document's
// input-context reactors hear them (host/InputContext.h).
#include <drawing/GePoint3d.h>

#include <functional>

namespace zarn::host {

// Runs `ask` (a point prompt that fills `result` with a UCS point) between
// the begin and end notifications: beginGetPoint / endGetPoint, or the
// corner pair when `corner`. Points are told in WCS; returns ask's status.
int notifiedPointPrompt(bool corner, const double* base, const wchar_t* prompt, double* result,
                        const std::function<int()>& ask);

// Puts the drawing view's pointer on the world point, as the click that
// gave it would have left it.
void movePointerTo(const OdGePoint3d& world);

}  // namespace zarn::host
