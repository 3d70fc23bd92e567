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
// The pool's pages and the drawing's objects then come from the C heap,
// whose growth the session takes into memory in bulk (prepareSessionMemory):
// - M_MMAP_THRESHOLD 32 MB: the pool's 400 KB pages come from the heap, not
//   each from a mapping of its own (above the C library's first threshold
//   of 128 KB they were mapped, then zeroed by the pool a page fault at a
//   time), and so does every block up to the size the C library's own
//   threshold slides to as large blocks are freed (a threshold that is set
//   no longer slides). At 512 KB, every larger block was mapped, faulted in
//   a page at a time and unmapped when freed: cairo's regions and buffers
//   grow by such blocks, and a PDF plot of 20,000 entities spent most of
//   its time in page faults and unmapping, more at each later plot of the
//   session.
// - M_TOP_PAD 256 KB: the heap grows by what was asked and 256 KB more,
//   which is made present in one call as the command ends (HeapGrowth.h).
//   Page faults above the empty start, before and after: 1000 BOXes 3,529
//   to 1,487, CONEs 1,093 to 574, CIRCLE + EXTRUDEs 1,488 to 831, 300
//   UNIONs and 300 SUBTRACTs 6,386 to 2,716; one madvise call each time
//   the heap grew (9 for the cones). A larger margin saves more faults but
//   keeps up to the margin more memory present: 10,000 moves of 3DMOVE,
//   whose heap grows slowly, peak 0.3 MB higher with 256 KB, 0.5 MB with
//   384 KB.
// - A pool page kept free: as each command ends, the heap is grown, when
//   less is free at its end, so that the pool's next 400 KB page fits in
//   memory already made present; taken in the middle of a command from
//   fresh heap, the page was written a fault at a time. Page faults above
//   the empty start: 1000 CONEs 568 to 240, BOXes 1,469 to 263; 10,000
//   moves of 3DMOVE peak 0.1 to 0.2 MB higher.
// - M_TRIM_THRESHOLD 8 MB: the heap gives memory back only when more than
//   that is free at its end (the C library's own threshold slides up after
//   the first large block; setting the threshold above fixes it); at 128
//   KB, below the margin, the booleans shrank and grew the heap 400 times.
//   At 1 MB a plot's page grew and gave back cairo's megabyte blocks (the
//   page's region of drawn boxes, made anew at each union) hundreds of
//   times: a PDF of 100,000 entities took 35,500 page faults instead of
//   18,300 (1,154 brk calls instead of 366), with the same peak; its CPU
//   median 2.5 s against 3.3. 1000 BOXes and the 600 booleans make the
//   same system calls, page faults and peak at either threshold.
//   At 64 MB (twice the threshold above, as the C library slides it) an
//   EPS of 100,000 entities peaked 7 MB higher.
// A setting the user gives the C library (MALLOC_TOP_PAD_ or its tunable)
// still wins.
// Sanitized builds keep the general heap: the pool would hide the modeler's
// blocks from the address sanitizer.
#include "ModelerAllocator.h"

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
#include "HeapGrowth.h"

#include <host/CommandDispatch.h>

#include <malloc.h>
#include <unistd.h>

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

namespace {

zarn::HeapGrowth g_sessionHeapGrowth;
size_t g_poolPageBytes = 0;

void takeHeapGrowth()
{
    zarn::keepFreeAtHeapEnd(g_poolPageBytes);
    g_sessionHeapGrowth.reached(static_cast<char*>(sbrk(0)));
}

// The C library's setting as the user gave it, in its variable or its
// tunable (GLIBC_TUNABLES=glibc.malloc.top_pad=...): it wins over zarn's.
bool userSetsHeap(const char* variable, const char* tunable)
{
    if (zarn::environmentValue(environ, variable, nullptr, 0))
        return true;
    const char* tunables = zarn::environmentValue(environ, "GLIBC_TUNABLES", nullptr, 0);
    return tunables && std::strstr(tunables, tunable);
}

void setHeap(int parameter, int value, const char* variable, const char* tunable)
{
    if (!userSetsHeap(variable, tunable))
        mallopt(parameter, value);
}

}  // namespace

void zarn::prepareSessionMemory()
{
    constexpr size_t kMmapThreshold = 32 * 1024 * 1024;
    setHeap(M_MMAP_THRESHOLD, static_cast<int>(kMmapThreshold), "MALLOC_MMAP_THRESHOLD_", "glibc.malloc.mmap_threshold");
    setHeap(M_TOP_PAD, 256 * 1024, "MALLOC_TOP_PAD_", "glibc.malloc.top_pad");
    setHeap(M_TRIM_THRESHOLD, 8 * 1024 * 1024, "MALLOC_TRIM_THRESHOLD_", "glibc.malloc.trim_threshold");
    // With the heap as zarn sets it, a pool page's worth is kept free at its
    // end after each command (keepFreeAtHeapEnd); a heap the user sets is
    // left to the user's settings.
    const bool heapAsSet = !userSetsHeap("MALLOC_MMAP_THRESHOLD_", "glibc.malloc.mmap_threshold") &&
                           !userSetsHeap("MALLOC_TOP_PAD_", "glibc.malloc.top_pad") &&
                           !userSetsHeap("MALLOC_TRIM_THRESHOLD_", "glibc.malloc.trim_threshold");
    if (heapAsSet)
        g_poolPageBytes = zarn::poolPageBytes(getenv("MMGT_OPT"), getenv("MMGT_MMAP"), getenv("MMGT_NBPAGES"),
                                              static_cast<size_t>(sysconf(_SC_PAGESIZE)), kMmapThreshold);
    takeHeapGrowth();
    zarnSetCommandEndHook(takeHeapGrowth);
}
#else
void zarn::prepareSessionMemory() {}
#endif
