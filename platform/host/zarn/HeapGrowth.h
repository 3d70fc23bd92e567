#pragma once
// What the C heap grew by since the last look, taken into memory in one
// call. On a virtual machine whose page tables the host keeps, a page the
// program first writes costs a fault of 12 to 40 us; the same pages taken
// together by madvise(MADV_POPULATE_WRITE) cost about half. zarn looks as
// each command ends (ModelerAllocator.cpp), when the allocator has just
// grown the heap by what the command needed and a margin ahead of it.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace zarn {

class HeapGrowth {
public:
    // The heap now ends at `end`. What lies between the end seen last and
    // this one is made present and writable (what it holds stays as it is);
    // the first call, and one whose end went back (the heap was trimmed),
    // only note the end. A kernel without the call is not asked again.
    void reached(char* end)
    {
        if (m_end && end > m_end && m_populating) {
            const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
            char* const from = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(m_end) & ~(pageSize - 1));
            if (madvise(from, static_cast<size_t>(end - from), MADV_POPULATE_WRITE) != 0 && errno == EINVAL)
                m_populating = false;
        }
        m_end = end;
    }

private:
    char* m_end = nullptr;
    bool m_populating = true;
};

// The bytes of one page the modeler's pool takes from the C heap, read from
// its settings as the kernel reads them (MMGT_OPT, MMGT_MMAP, MMGT_NBPAGES,
// numbers by atoi, a missing one at the kernel's default), or 0 when it
// takes none there: the pool off, its pages mapped apart, or a page the C
// library maps on its own (not below `mmapThreshold`).
inline size_t poolPageBytes(const char* optimised, const char* mapped, const char* pages, size_t pageSize,
                            size_t mmapThreshold)
{
    if (!optimised || std::atoi(optimised) != 1)
        return 0;
    if (!mapped || std::atoi(mapped) != 0)
        return 0;
    const long count = pages ? std::atol(pages) : 1000;
    if (count <= 0 || static_cast<size_t>(count) >= mmapThreshold / pageSize)
        return 0;
    return static_cast<size_t>(count) * pageSize;
}

// Leaves at least `bytes` free at the C heap's end, growing it now when less
// is: a block of that size taken and given back, which the heap serves from
// its end when no freed block fits (a freed block that fits serves the pool
// as well). The heap's trim threshold must lie above `bytes` and the margin.
inline void keepFreeAtHeapEnd(size_t bytes)
{
    if (!bytes)
        return;
    void* volatile block = std::malloc(bytes);  // volatile: the pair is not optimised away
    std::free(block);
}

}  // namespace zarn
