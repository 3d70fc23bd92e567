// The modeler's allocator. Open CASCADE chooses it once, at its first
// allocation, which happens while its library initialises, before main and
// after the C library has taken the environment it was started with, so
// nothing zarn sets can reach it. Its pool allocator (MMGT_OPT=1) serves the
// modeler's many small, short-lived blocks from pages of its own, cheaper
// than the general heap that the rest of the program fragments (about a
// tenth of a cone's or a sphere's time). zarn therefore answers getenv
// itself, as the C library would, with that choice as the default of
// MMGT_OPT; a value in the environment still wins. Sanitized builds keep
// the general heap: the pool would hide the modeler's blocks from the
// address sanitizer.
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
const zarn::EnvironmentDefault kModelerDefaults[] = {{"MMGT_OPT", "1"}};
}  // namespace

// Exported by the executable, so every library's getenv binds here.
extern "C" __attribute__((visibility("default"))) char* getenv(const char* name)
{
    return zarn::environmentValue(environ, name, kModelerDefaults, sizeof kModelerDefaults / sizeof *kModelerDefaults);
}
#endif
