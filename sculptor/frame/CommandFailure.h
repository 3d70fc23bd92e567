#pragma once
// Why a run of zarn fails when a modeling command made nothing, or less than
// asked, from what was selected: its report on the command line says so to
// the user; this line tells a script's caller through the exit status.
#include <sculptor/frame/SculptorText.h>

#include <moduleframe/ResText.h>

#include <host/CommandProcessor.h>
#include <win32/Format.h>

#pragma GCC visibility push(hidden)

namespace sculptortext {

inline constexpr Text kObjectsFailed = {48249, L"%s failed on %d of the selected objects"};
inline constexpr Text kSolidEditFailed = {48250, L"%s could not change the solid; it is left as it was"};
inline constexpr Text kNothingMade = {48251, L"%s made nothing from the selected objects"};

// A command that failed on `count` objects (none when count is 0).
inline void noteObjectsFailed(const wchar_t* command, int count) {
  if (count <= 0)
    return;
  ResText reason(kObjectsFailed.id, kObjectsFailed.builtIn);
  zarnNoteRunFailure(zarnFormat(reason.load(), command, count));
}

// A command that failed as `why` says (kSolidEditFailed, kNothingMade).
inline void noteCommandFailed(const Text& why, const wchar_t* command) {
  ResText reason(why.id, why.builtIn);
  zarnNoteRunFailure(zarnFormat(reason.load(), command));
}

}  // namespace sculptortext

#pragma GCC visibility pop
