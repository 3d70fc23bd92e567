// The publisher's native side: publishing a job through printcore, and the
// DWF metadata reactor that turns a metadata source's calls into the
// managed publisher's sheet and entity events.
#include "DwfMetadata.h"

#include <netbridge/plot/native/PlotEntries.h>

#include <printcore/devices/PlotConfig.h>
#include <printcore/publish/DSDData.h>
#include <printcore/publish/PublishExecute.h>

#include <drawing/RxObjectImpl.h>

#include <cstdint>

namespace {

// kind 0 begin, 1 end. The publisher's handle, the information (valid
// during the call only) and what was read of it; status is the drawing
// library's error met while reading (0 none).
typedef void (*PublishSheetNotice)(int kind, void* publisher, void* info, int status, int rotation, int units,
                                   void* logger, int plotArea, void* database, void* layoutId);
// The unique id is null when the source gave none. Its characters live in a local string of the
// sender, so a receiver that needs them later must copy them during the call.
typedef void (*PublishEntityNotice)(int kind, void* publisher, void* info, int status, void* entity, void* logger,
                                    const char16_t* uniqueId, void* blockLayerId, int cancelled);

// One pair of callbacks serves every reactor in the process. While a pointer is null, events of
// that sort are dropped before anything is read from the source.
PublishSheetNotice g_sheetNotice = nullptr;
PublishEntityNotice g_entityNotice = nullptr;

// The event bits of the mask.
constexpr uint32_t kBeginEntityBit = 2, kEndEntityBit = 4, kBeginSheetBit = 8, kEndSheetBit = 16;

// Starts with an empty mask and no publisher, so a new reactor stays silent until both have been
// set. The four overrides differ only in the kind and the mask bit they pass on.
class MgDwfMetadataManagerReactor : public KvDMMReactor {
public:
    uint32_t m_mask = 0;
    void* m_publisher = nullptr;

    void OnBeginSheet(KvDMMSheetReactorInfo* info) override { sheet(0, kBeginSheetBit, info); }
    void OnBeginEntity(KvDMMEntityReactorInfo* info) override { entity(0, kBeginEntityBit, info); }
    void OnEndEntity(KvDMMEntityReactorInfo* info) override { entity(1, kEndEntityBit, info); }
    void OnEndSheet(KvDMMSheetReactorInfo* info) override { sheet(1, kEndSheetBit, info); }

private:
    void sheet(int kind, uint32_t bit, KvDMMSheetReactorInfo* info)
    {
        // Each test alone is enough to drop the event. With a mask of 10, which is 2 + 8, the
        // beginnings of entities and sheets pass and both ends are dropped.
        if (!(m_mask & bit) || !m_publisher || !g_sheetNotice || !info)
            return;
        // Defaults for what a failed read leaves unset. If plotArea() throws, the rotation, units
        // and logger already read are kept, while the database and layout id go out as null.
        int rotation = 0, units = 0, plotArea = 0;
        KvPlPlotLogger* logger = nullptr;
        OdDbDatabase* database = nullptr;
        OdDbStub* layoutId = nullptr;
        const int status = nbrPlotGuarded([&] {
            rotation = info->plotRotation();
            units = info->plotMediaUnits();
            logger = info->plotLogger();
            plotArea = info->plotArea();
            database = info->database();
            layoutId = info->layoutId();
        });
        // Sent even when the reading failed: the receiver must look at the status before it relies
        // on the values.
        g_sheetNotice(kind, m_publisher, info, status, rotation, units, logger, plotArea, database, layoutId);
    }

    void entity(int kind, uint32_t bit, KvDMMEntityReactorInfo* info)
    {
        if (!(m_mask & bit) || !m_publisher || !g_entityNotice || !info)
            return;
        OdDbEntity* entity = nullptr;
        KvPlPlotLogger* logger = nullptr;
        std::u16string uniqueId;
        // An empty string also has a non-null c_str(), so this flag is what lets a missing id
        // arrive as null and an empty one as empty text.
        bool hasId = false, cancelled = false;
        OdDbStub* blockLayerId = nullptr;
        const int status = nbrPlotGuarded([&] {
            entity = info->entity();
            logger = info->plotLogger();
            if (const wchar_t* id = info->uniqueEntityId()) {
                uniqueId = zarnToUtf16(id);
                hasId = true;
            }
            blockLayerId = info->effectiveBlockLayerId();
            cancelled = info->isCancelled();
        });
        g_entityNotice(kind, m_publisher, info, status, entity, logger, hasId ? uniqueId.c_str() : nullptr,
                       blockLayerId, cancelled ? 1 : 0);
    }
};

// The wrapper supplies the reference counting that the abstract base leaves open, which is why the
// reactor is given up with release() and not with delete.
typedef OdRxObjectImpl<MgDwfMetadataManagerReactor> PublishReactor;

}  // namespace

NETBRIDGE_ENTRY void nbrPublishNotices(PublishSheetNotice sheet, PublishEntityNotice entity)
{
    // Both callbacks are replaced together; passing null for one silences that sort of event.
    g_sheetNotice = sheet;
    g_entityNotice = entity;
}

// A new reactor with one reference, held by the publisher.
NETBRIDGE_ENTRY KvDMMReactor* nbrPublishReactorCreate()
{
    return new PublishReactor();
}

NETBRIDGE_ENTRY void nbrPublishReactorRelease(KvDMMReactor* reactor)
{
    if (reactor)
        reactor->release();
}

NETBRIDGE_ENTRY void nbrPublishReactorSetPublisher(KvDMMReactor* reactor, void* publisher)
{
    // The cast is unchecked, here and in the next three functions, so the reactor must be a
    // non-null one made by nbrPublishReactorCreate. A null publisher silences it.
    static_cast<MgDwfMetadataManagerReactor*>(reactor)->m_publisher = publisher;
}

NETBRIDGE_ENTRY void* nbrPublishReactorPublisher(KvDMMReactor* reactor)
{
    return static_cast<MgDwfMetadataManagerReactor*>(reactor)->m_publisher;
}

NETBRIDGE_ENTRY unsigned nbrPublishReactorMask(KvDMMReactor* reactor)
{
    return static_cast<MgDwfMetadataManagerReactor*>(reactor)->m_mask;
}

NETBRIDGE_ENTRY void nbrPublishReactorSetMask(KvDMMReactor* reactor, unsigned mask)
{
    // Replaces the whole mask and adds nothing to the old one: 24, which is 8 + 16, leaves sheet
    // events only.
    static_cast<MgDwfMetadataManagerReactor*>(reactor)->m_mask = mask;
}

// The job published on the configuration: 0, or why nothing was published.
NETBRIDGE_ENTRY int nbrPublishExecute(KvPlDSDData* data, KvPlPlotConfig* config)
{
    int result = 0;
    const int thrown = nbrPlotGuarded([&] {
        // Publishing works on a copy, leaving the caller's record out of it. The copy is made
        // inside the guard, so a failure to copy is reported like one while publishing.
        const KvPlDSDData job(*data);
        result = zarnPublishExecute(job, config, true);
    });
    // A thrown error comes first, because result is still 0 when the call never returned and would
    // read as success.
    return thrown ? thrown : result;
}

// Native 3D navigation tree nodes: 0 display name.
NETBRIDGE_ENTRY int nbrNavNodeName(Kv3dDwfNavTreeNode* node, char16_t** name)
{
    *name = nullptr;
    // If displayName() throws, the name stays at the null stored above and the caller never sees
    // an old pointer.
    return nbrPlotGuarded([&] { *name = nbrPlotHandOut(node->displayName()); });
}

// 0 is group, 1 is block.
NETBRIDGE_ENTRY int nbrNavNodeFlag(Kv3dDwfNavTreeNode* node, int which, int* answer)
{
    *answer = 0;
    // Any value of which other than 0 asks for the block flag.
    return nbrPlotGuarded([&] { *answer = (which == 0 ? node->isGroup() : node->isBlock()) ? 1 : 0; });
}
