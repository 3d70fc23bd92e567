#pragma once

namespace zarn {

// Before the commands run: how the C heap grows for the session, and the
// step each command's end takes (ModelerAllocator.cpp). Nothing in builds
// with the address sanitizer, whose allocator is not the C library's.
void prepareSessionMemory();

}  // namespace zarn
