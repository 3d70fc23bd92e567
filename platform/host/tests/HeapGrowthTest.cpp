// zarn takes what the C heap grew by into memory as each command ends; the
// step must populate exactly the growth, keep what it holds, and follow a
// heap that was trimmed.
#include "../zarn/HeapGrowth.h"

#include <host/CommandDispatch.h>
#include <host/Zarn.h>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace {

// A stand-in for the heap: pages mapped but never touched. Ranges are whole
// 64 KB steps, so that a kernel taking anonymous memory in folios of up to
// 64 KB still leaves the pages outside them absent.
class UntouchedPages {
public:
    static constexpr size_t kPages = 256;
    UntouchedPages()
        : m_pageSize(static_cast<size_t>(sysconf(_SC_PAGESIZE))),
          m_base(static_cast<char*>(
              mmap(nullptr, kPages * m_pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
    }
    ~UntouchedPages() { munmap(m_base, kPages * m_pageSize); }
    char* at(size_t bytes) const { return m_base + bytes; }
    // Which pages are present, one flag a page.
    std::vector<bool> present() const
    {
        std::vector<unsigned char> flags(kPages);
        mincore(m_base, kPages * m_pageSize, flags.data());
        std::vector<bool> result;
        for (unsigned char flag : flags)
            result.push_back(flag & 1);
        return result;
    }
    // Whether every page of [from, to) is present, or every one absent.
    bool all(size_t fromBytes, size_t toBytes, bool isPresent) const
    {
        const std::vector<bool> flags = present();
        for (size_t page = fromBytes / m_pageSize; page < toBytes / m_pageSize; ++page) {
            if (flags[page] != isPresent)
                return false;
        }
        return true;
    }
    size_t size() const { return kPages * m_pageSize; }

private:
    size_t m_pageSize;
    char* m_base;
};

constexpr size_t kStep = 64 * 1024;

TEST(HeapGrowthTest, PopulatesWhatTheHeapGrewByAndNothingElse)
{
    UntouchedPages heap;
    ASSERT_NE(heap.at(0), MAP_FAILED);
    // Written before the step: what the heap holds stays.
    *heap.at(5 * kStep + 100) = 42;

    zarn::HeapGrowth growth;
    growth.reached(heap.at(2 * kStep));  // the first look only notes the end
    EXPECT_TRUE(heap.all(0, 5 * kStep, false));

    growth.reached(heap.at(6 * kStep));
    EXPECT_TRUE(heap.all(0, 2 * kStep, false));
    EXPECT_TRUE(heap.all(2 * kStep, 6 * kStep, true));
    EXPECT_TRUE(heap.all(6 * kStep, heap.size(), false));
    EXPECT_EQ(*heap.at(5 * kStep + 100), 42);

    // Trimmed back, then grown past where it was: only the new growth.
    growth.reached(heap.at(8 * kStep + 1234));  // an end inside a page
    growth.reached(heap.at(1 * kStep));
    EXPECT_TRUE(heap.all(8 * kStep + 64 * 1024, heap.size(), false));
    growth.reached(heap.at(10 * kStep));
    EXPECT_TRUE(heap.all(6 * kStep, 10 * kStep, true));
    EXPECT_TRUE(heap.all(10 * kStep, heap.size(), false));
}

TEST(HeapGrowthTest, TheHookRunsOnceAsEachCommandEnds)
{
    static int ended = 0;
    ended = 0;
    ZarnSession session;
    const ZarnCommandEndHook before = zarnSetCommandEndHook([] { ++ended; });
    // Two commands and a name that is no command.
    zarnEditorInput().queue(L"SETVAR PICKADD 0");
    zarnEditorInput().queue(L"NOSUCHCOMMAND");
    zarnEditorInput().queue(L"GETVAR LUNITS");
    zarnRunScript();
    zarnSetCommandEndHook(before);
    EXPECT_EQ(before, nullptr) << "the host sets none of its own";
    EXPECT_EQ(ended, 2);
    zarnEditorInput().queue(L"GETVAR LUNITS");
    zarnRunScript();
    EXPECT_EQ(ended, 2) << "the hook taken back is not called";
}

}  // namespace

namespace {

// The pool's page is kept free at the heap's end only when the pool takes
// its pages from the heap: read as the kernel reads its settings.
TEST(HeapGrowthTest, APoolPageIsKeptOnlyWhenThePoolTakesItFromTheHeap)
{
    constexpr size_t kPage = 4096;
    constexpr size_t kThreshold = 512 * 1024;
    struct Case {
        const char* optimised;
        const char* mapped;
        const char* pages;
        size_t bytes;
    } const cases[] = {
        {"1", "0", "100", 100 * kPage},   // zarn's own settings
        {"1", "0", "25", 25 * kPage},     // the user's page count
        {"1", "0", "100x", 100 * kPage},  // read by atoi, as the kernel does
        {"0", "0", "100", 0},             // no pool: the general heap
        {"2", "0", "100", 0},             // another allocator
        {nullptr, "0", "100", 0},         // the kernel's default: no pool
        {"1", "1", "100", 0},             // the pool maps its pages itself
        {"1", nullptr, "100", 0},         // the kernel's default: mapped
        {"1", "0", nullptr, 0},           // the default 1000 pages: mapped by the C library
        {"1", "0", "128", 0},             // 512 KB: at the threshold, mapped
        {"1", "0", "127", 127 * kPage},
        {"1", "0", "0", 0},
        {"1", "0", "-5", 0},
        {"1", "0", "many", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zarn::poolPageBytes(c.optimised, c.mapped, c.pages, kPage, kThreshold), c.bytes)
            << (c.optimised ? c.optimised : "(none)") << " " << (c.mapped ? c.mapped : "(none)") << " "
            << (c.pages ? c.pages : "(none)");
    }
    zarn::keepFreeAtHeapEnd(0);
    zarn::keepFreeAtHeapEnd(100 * kPage);  // takes nothing for good
}

}  // namespace
