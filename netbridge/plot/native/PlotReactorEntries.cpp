// The managed plot events' reactor: registered with printcore's plot
// reactor manager while a program listens, it hands each notification to
// the managed side with the engine's objects (not owned) and texts (valid
// only during the call).
#include "PlotEntries.h"

#include <printcore/engine/PlotReactors.h>

namespace {

// kind: 0 beginPlot, 1 beginDocument, 2 beginPage, 3 endPage,
// 4 endDocument, 5 endPlot, 6 plotCancelled, 7 pageCancelled.
typedef void (*PlotEventNotice)(int kind, void* first, void* second, const char16_t* documentName,
                                const char16_t* fileName, int value, int flag);

// One callback for the whole process, shared by every reactor created here. It is null until
// nbrPlotEventsNotice sets it.
PlotEventNotice g_plotNotice = nullptr;

// Every override of CPlotReactor ends here. Arguments that an event does not have keep their
// defaults, so the managed side gets null or 0 for them.
void notifyPlotEvent(int kind, void* first = nullptr, void* second = nullptr, const wchar_t* documentName = nullptr,
            const wchar_t* fileName = nullptr, int value = 0, int flag = 0)
{
    if (!g_plotNotice)
        return;
    // These two locals own the UTF-16 texts, which is why the pointers are good only until the
    // callback returns. The empty string merely gives the conversion something to work on; a null
    // name still goes out as null.
    const std::u16string name = zarnToUtf16(documentName ? documentName : L"");
    const std::u16string file = zarnToUtf16(fileName ? fileName : L"");
    g_plotNotice(kind, first, second, documentName ? name.c_str() : nullptr, fileName ? file.c_str() : nullptr, value,
                 flag);
}

// Flattens each virtual call into the one callback signature. The kind numbers must agree with the
// list above PlotEventNotice, since the receiver has nothing else to tell the events apart.
class CPlotReactor : public KvPlPlotReactor {
public:
    void beginPlot(KvPlPlotProgress* progress, PlotType type) override { notifyPlotEvent(0, progress, nullptr, nullptr, nullptr, type); }
    void beginDocument(KvPlPlotInfo& plotInfo, const wchar_t* documentName, long copies, bool plotToFile,
                       const wchar_t* fileName) override
    {
        // The plot information travels as a borrowed pointer, and the copies are narrowed from
        // long to int to fit the shared value argument.
        notifyPlotEvent(1, &plotInfo, nullptr, documentName, fileName, static_cast<int>(copies), plotToFile ? 1 : 0);
    }
    void beginPage(KvPlPlotPageInfo& pageInfo, KvPlPlotInfo& plotInfo, bool lastPage) override
    {
        // The page comes first and the plot second; the receiver must cast the two untyped
        // pointers in that order.
        notifyPlotEvent(2, &pageInfo, &plotInfo, nullptr, nullptr, 0, lastPage ? 1 : 0);
    }
    void endPage(SheetCancelStatus status) override { notifyPlotEvent(3, nullptr, nullptr, nullptr, nullptr, status); }
    void endDocument(PlotCancelStatus status) override { notifyPlotEvent(4, nullptr, nullptr, nullptr, nullptr, status); }
    void endPlot(PlotCancelStatus status) override { notifyPlotEvent(5, nullptr, nullptr, nullptr, nullptr, status); }
    void plotCancelled() override { notifyPlotEvent(6); }
    void pageCancelled() override { notifyPlotEvent(7); }
};

}  // namespace

// Passing null silences the reactors without removing them. Set the callback before creating a
// reactor, or events raised in between are dropped.
NETBRIDGE_ENTRY void nbrPlotEventsNotice(PlotEventNotice notice)
{
    g_plotNotice = notice;
}

NETBRIDGE_ENTRY void* nbrPlotReactorCreate()
{
    auto* reactor = new CPlotReactor();
    // Notifications can arrive from this call on, before the managed side has the pointer in hand.
    kvplPlotReactorMgrPtr()->addReactor(reactor);
    return reactor;
}

NETBRIDGE_ENTRY void nbrPlotReactorDestroy(void* reactor)
{
    auto* plotReactor = static_cast<CPlotReactor*>(reactor);
    // The reactor leaves the manager before it is deleted; the other order would leave the manager
    // with a pointer to freed memory.
    kvplPlotReactorMgrPtr()->removeReactor(plotReactor);
    delete plotReactor;
}
