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
#include <cstdint>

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

}  // namespace zarn
