// printcore's engine factory, engines, plot infos, validators and page
// infos as the managed plotting classes call them. Every entry answers the
// drawing library's error code (0 when none was thrown); the engines' own
// step results are not reported, but a document that gave no output says
// why on the command line.
#include "PlotEntries.h"

#include <printcore/engine/PlotEngine.h>
#include <printcore/engine/PlotFactory.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotProgress.h>
#include <printcore/devices/PlotConfig.h>

#include <drawing/DbObjectId.h>
#include <drawing/DbLayout.h>

#include <win32/Files.h>

#include <map>
#include <string>

namespace {

// The file each engine's open document goes to, named on the command line
// once the document has ended with its file written, as every plot's is.
std::map<const KvPlPlotEngine*, std::wstring>& documentFiles()
{
    static std::map<const KvPlPlotEngine*, std::wstring> files;
    return files;
}

// The device each engine's open document plots to, as a failed plot names it.
std::map<const KvPlPlotEngine*, std::wstring>& documentDevices()
{
    static std::map<const KvPlPlotEngine*, std::wstring> devices;
    return devices;
}

// The device a plot info plots to: its override's configuration file, else
// the device its settings name.
std::wstring plotDeviceName(const KvPlPlotInfo& info)
{
    if (const KvPlPlotConfig* device = info.deviceOverride()) {
        const std::wstring path = device->fullPath().c_str();
        const size_t slash = path.find_last_of(L"\\/");
        const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
        return file.empty() ? std::wstring(device->deviceName().c_str()) : file;
    }
    if (const OdDbPlotSettings* settings = info.overrideSettings())
        return settings->getPlotCfgName().c_str();
    return std::wstring();
}

// A document that gave no output says why, as a plot by command does, and
// fails the run; one that did names its file. Each document is told once.
void tellDocumentEnded(KvPlPlotEngine* engine, int ended)
{
    const auto found = documentFiles().find(engine);
    const std::wstring file = found == documentFiles().end() ? std::wstring() : found->second;
    if (found != documentFiles().end())
        documentFiles().erase(found);
    const auto device = documentDevices().find(engine);
    if (device != documentDevices().end()) {
        kvplTellDocumentFailed(engine, device->second.c_str(), file.c_str());
        documentDevices().erase(device);
    }
    if (file.empty())
        return;
    const auto* imp = dynamic_cast<const KvPlPlotEngineImp*>(engine);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (ended == kPlotOk && imp && imp->documentFailure() == kPlotOk && attributes != INVALID_FILE_ATTRIBUTES &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        kvplTellPlotWritten(file.c_str());
}

// A document begun and never ended is told as it stands when its plot ends.
void tellOpenDocument(KvPlPlotEngine* engine)
{
    if (documentDevices().count(engine) == 0 && documentFiles().count(engine) == 0)
        return;
    // A cancelled plot delivers no file, so none is named.
    const auto* imp = dynamic_cast<const KvPlPlotEngineImp*>(engine);
    KvPlPlotProgress* progress = imp ? imp->progress() : nullptr;
    tellDocumentEnded(engine, progress && progress->isPlotCancelled() ? kPlotCancelled : kPlotOk);
}

}  // namespace

NETBRIDGE_ENTRY void nbrPlotFreeText(char16_t* text)
{
    std::free(text);
}

NETBRIDGE_ENTRY int nbrPlotFactoryNew(KvPlPlotFactory** factory)
{
    *factory = nullptr;
    return nbrPlotGuarded([&] { *factory = new KvPlPlotFactory(); });
}

NETBRIDGE_ENTRY void nbrPlotFactoryDelete(KvPlPlotFactory* factory)
{
    delete factory;
}

// kind 0 publish, 1 preview with the flags; the engine only when made.
NETBRIDGE_ENTRY int nbrPlotCreateEngine(int kind, int previewFlags, KvPlPlotEngine** engine)
{
    *engine = nullptr;
    return nbrPlotGuarded([&] {
        KvPlPlotEngine* made = nullptr;
        const OdResult result = kind == 0 ? KvPlPlotFactory::createPublishEngine(made)
                                          : KvPlPlotFactory::createPreviewEngine(made, previewFlags);
        if (result == eOk)
            *engine = made;
    });
}

NETBRIDGE_ENTRY int nbrPlotProcessState(int* state)
{
    return nbrPlotGuarded([&] { *state = kvplProcessPlotState(); });
}

NETBRIDGE_ENTRY int nbrPlotEngineBeginPlot(KvPlPlotEngine* engine, KvPlPlotProgress* progress)
{
    return nbrPlotGuarded([&] { engine->beginPlot(progress, nullptr); });
}

NETBRIDGE_ENTRY int nbrPlotEngineBeginDocument(KvPlPlotEngine* engine, KvPlPlotInfo* info, const char16_t* documentName,
                                               int copies, int plotToFile, const char16_t* fileName)
{
    const std::wstring name = nbrPlotText(documentName), file = nbrPlotText(fileName);
    // A document begun before and never ended is told before the next begins.
    tellOpenDocument(engine);
    if (plotToFile != 0 && fileName && !file.empty())
        documentFiles()[engine] = file;
    return nbrPlotGuarded([&] {
        documentDevices()[engine] = plotDeviceName(*info);
        engine->beginDocument(*info, documentName ? name.c_str() : nullptr, nullptr, copies, plotToFile != 0,
                              fileName ? file.c_str() : nullptr);
    });
}

NETBRIDGE_ENTRY int nbrPlotEngineBeginPage(KvPlPlotEngine* engine, KvPlPlotPageInfo* page, KvPlPlotInfo* info,
                                           int lastPage)
{
    return nbrPlotGuarded([&] { engine->beginPage(*page, *info, lastPage != 0, nullptr); });
}

// The steps without arguments: 0 endPlot, 1 endDocument, 2 endPage,
// 3 beginGenerateGraphics, 4 endGenerateGraphics, 5 destroy.
NETBRIDGE_ENTRY int nbrPlotEngineStep(KvPlPlotEngine* engine, int step)
{
    return nbrPlotGuarded([&] {
        switch (step) {
        case 0:
            // A program that ends the plot without ending its document (as
            // printcore's callers do when the document failed) still hears
            // how the document went: its output was made as it began.
            tellOpenDocument(engine);
            engine->endPlot(nullptr);
            break;
        case 1: tellDocumentEnded(engine, engine->endDocument(nullptr)); break;
        case 2: engine->endPage(nullptr); break;
        case 3: engine->beginGenerateGraphics(nullptr); break;
        case 4: engine->endGenerateGraphics(nullptr); break;
        case 5:
            tellOpenDocument(engine);
            engine->destroy();
            break;
        default: break;
        }
    });
}

NETBRIDGE_ENTRY int nbrPlotEngineIsBackgroundPackaging(KvPlPlotEngine* engine, int* answer)
{
    return nbrPlotGuarded([&] { *answer = engine->isBackgroundPackaging() ? 1 : 0; });
}

// Plot infos.
NETBRIDGE_ENTRY int nbrPlotInfoNew(KvPlPlotInfo** info)
{
    *info = nullptr;
    return nbrPlotGuarded([&] { *info = new KvPlPlotInfo(); });
}

NETBRIDGE_ENTRY void nbrPlotInfoDelete(KvPlPlotInfo* info)
{
    delete info;
}

NETBRIDGE_ENTRY int nbrPlotInfoSetLayout(KvPlPlotInfo* info, OdDbStub* layout)
{
    return nbrPlotGuarded([&] {
        OdDbObjectId id(layout);
        info->setLayout(id);
    });
}

NETBRIDGE_ENTRY int nbrPlotInfoLayout(KvPlPlotInfo* info, OdDbStub** layout)
{
    *layout = nullptr;
    return nbrPlotGuarded([&] { *layout = info->layout(); });
}

// Which record: 0 override settings, 1 validated settings (plot settings);
// 2 device override, 3 validated configuration (configurations).
NETBRIDGE_ENTRY int nbrPlotInfoSet(KvPlPlotInfo* info, int which, void* value)
{
    return nbrPlotGuarded([&] {
        switch (which) {
        case 0: info->setOverrideSettings(static_cast<const OdDbPlotSettings*>(value)); break;
        case 1: info->setValidatedSettings(static_cast<const OdDbPlotSettings*>(value)); break;
        case 2: info->setDeviceOverride(static_cast<const KvPlPlotConfig*>(value)); break;
        case 3: info->setValidatedConfig(static_cast<const KvPlPlotConfig*>(value)); break;
        default: break;
        }
    });
}

NETBRIDGE_ENTRY int nbrPlotInfoGet(KvPlPlotInfo* info, int which, const void** value)
{
    *value = nullptr;
    return nbrPlotGuarded([&] {
        switch (which) {
        case 0: *value = info->overrideSettings(); break;
        case 1: *value = info->validatedSettings(); break;
        case 2: *value = info->deviceOverride(); break;
        case 3: *value = info->validatedConfig(); break;
        default: break;
        }
    });
}

// 0 isValidated, 1 mergeStatus, 2 isCompatibleDocument with `other`.
NETBRIDGE_ENTRY int nbrPlotInfoQuery(KvPlPlotInfo* info, int which, KvPlPlotInfo* other, int* answer)
{
    return nbrPlotGuarded([&] {
        if (which == 0)
            *answer = info->isValidated() ? 1 : 0;
        else if (which == 1)
            *answer = static_cast<int>(info->mergeStatus());
        else
            *answer = info->isCompatibleDocument(other) ? 1 : 0;
    });
}

// Validators.
NETBRIDGE_ENTRY int nbrPlotValidatorNew(KvPlPlotInfoValidator** validator)
{
    *validator = nullptr;
    return nbrPlotGuarded([&] { *validator = new KvPlPlotInfoValidator(); });
}

NETBRIDGE_ENTRY void nbrPlotValidatorDelete(KvPlPlotInfoValidator* validator)
{
    delete validator;
}

NETBRIDGE_ENTRY int nbrPlotValidatorValidate(KvPlPlotInfoValidator* validator, KvPlPlotInfo* info)
{
    return nbrPlotGuarded([&] { validator->validate(*info); });
}

NETBRIDGE_ENTRY int nbrPlotValidatorIsCustomPossible(KvPlPlotInfoValidator* validator, KvPlPlotInfo* info,
                                                     int* answer)
{
    return nbrPlotGuarded([&] { *answer = static_cast<int>(validator->isCustomPossible(*info)); });
}

// The values in property order: 0 matching policy, 1 media group weight,
// 2 sheet media group weight, 3 media bounds weight, 4 printable bounds
// weight, 5 dimensional weight, 6 sheet dimensional weight, 7 threshold.
NETBRIDGE_ENTRY int nbrPlotValidatorSet(KvPlPlotInfoValidator* validator, int which, unsigned value)
{
    return nbrPlotGuarded([&] {
        switch (which) {
        case 0: validator->setMediaMatchingPolicy(static_cast<KvPlPlotInfoValidator::MatchingPolicy>(value)); break;
        case 1: validator->setMediaGroupWeight(value); break;
        case 2: validator->setSheetMediaGroupWeight(value); break;
        case 3: validator->setMediaBoundsWeight(value); break;
        case 4: validator->setPrintableBoundsWeight(value); break;
        case 5: validator->setDimensionalWeight(value); break;
        case 6: validator->setSheetDimensionalWeight(value); break;
        case 7: validator->setMediaMatchingThreshold(value); break;
        default: break;
        }
    });
}

NETBRIDGE_ENTRY int nbrPlotValidatorGet(KvPlPlotInfoValidator* validator, int which, unsigned* value)
{
    *value = 0;
    return nbrPlotGuarded([&] {
        switch (which) {
        case 0: *value = validator->matchingPolicy(); break;
        case 1: *value = validator->mediaGroupWeight(); break;
        case 2: *value = validator->sheetMediaGroupWeight(); break;
        case 3: *value = validator->mediaBoundsWeight(); break;
        case 4: *value = validator->printableBoundsWeight(); break;
        case 5: *value = validator->dimensionalWeight(); break;
        case 6: *value = validator->sheetDimensionalWeight(); break;
        case 7: *value = validator->mediaMatchingThreshold(); break;
        default: break;
        }
    });
}

// Page infos.
NETBRIDGE_ENTRY int nbrPlotPageInfoNew(KvPlPlotPageInfo** page)
{
    *page = nullptr;
    return nbrPlotGuarded([&] { *page = new KvPlPlotPageInfo(); });
}

NETBRIDGE_ENTRY void nbrPlotPageInfoDelete(KvPlPlotPageInfo* page)
{
    delete page;
}

// 0 entities, 1 rasters, 2 OLE objects, 3 gradients, 4 shaded viewport type.
NETBRIDGE_ENTRY int nbrPlotPageInfoCount(KvPlPlotPageInfo* page, int which, int* count)
{
    return nbrPlotGuarded([&] {
        const long counts[] = {page->entityCount(), page->rasterCount(), page->oleObjectCount(),
                               page->gradientCount(), page->shadedViewportType()};
        *count = which >= 0 && which < 5 ? static_cast<int>(counts[which]) : 0;
    });
}
