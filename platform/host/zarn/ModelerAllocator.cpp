// The modeler's allocator: the one place zarn chooses how Open CASCADE
// takes its memory. Open CASCADE reads its settings once, at its first
// allocation, which happens while its library initialises, before main and
// after the C library has taken the environment it was started with, so
// nothing zarn sets can reach it; zarn therefore answers getenv itself, as
// the C library would, with these defaults for the names the environment
// lacks (a value in the environment still wins). Measured with the
// benchmarks of docs/performance.md ("The modeler's allocator settings"):
// - MMGT_OPT=1: the kernel's pool serves its many small, short-lived
//   blocks from pages of its own instead of the general heap that the rest
//   of the program fragments.
// - MMGT_MMAP=0: blocks above the pool's threshold come from the C heap.
//   The pool's default maps every such block afresh, zeroes it and unmaps
//   it on release: a boolean, a slice, a section or an interference check
//   spent four fifths of its time in the page faults and unmapping that
//   costs.
// - MMGT_NBPAGES=100: the pool takes its pages 400 KB at a time, not 4 MB,
//   which it zeroes whole: a start touched 900 pages it did not use.
// Sanitized builds keep the general heap: the pool would hide the modeler's
// blocks from the address sanitizer.
#include "EnvironmentLookup.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARN_KEEP_GENERAL_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZARN_KEEP_GENERAL_HEAP 1
#endif

#if !defined(ZARN_KEEP_GENERAL_HEAP) && defined(__linux__)
extern "C" char** environ;

namespace {
const zarn::EnvironmentDefault kModelerDefaults[] = {
    {"MMGT_OPT", "1"},
    {"MMGT_MMAP", "0"},
    {"MMGT_NBPAGES", "100"},
};
}  // namespace

// Exported by the executable, so every library's getenv binds here.
extern "C" __attribute__((visibility("default"))) char* getenv(const char* name)
{
    return zarn::environmentValue(environ, name, kModelerDefaults, sizeof kModelerDefaults / sizeof *kModelerDefaults);
}
#endif
