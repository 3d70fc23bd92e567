// printcore's plot configurations, device descriptions and configuration
// manager as the managed plotting classes call them. Entries answer the
// drawing library's error code; texts are handed out as UTF-16 copies.
#include "PlotEntries.h"

#include <printcore/devices/PlotConfig.h>

#include <drawing/GeBoundBlock2d.h>
#include <drawing/GePoint2d.h>
#include <drawing/OdArray.h>

// Flat entry points over printcore's configuration objects: the managed side holds raw pointers
// and passes them back in on each call. Work that may throw runs inside nbrPlotGuarded, so the
// return value carries the error code and results travel through out parameters. Out pointers are
// cleared before that work starts, so a failed call leaves null behind. Objects from a New entry
// go back to the matching Delete entry, and texts go back to nbrPlotFreeText. The manager entries
// look the manager up afresh on each call and answer -1 before any guarded work when there is
// none.
typedef OdArray<KvPlPlotConfigInfo> NbrConfigInfoArray;

// Null is accepted, since delete ignores it; any other pointer is dead to the managed side
// afterwards.
NETBRIDGE_ENTRY void nbrPlotConfigDelete(KvPlPlotConfig* config)
{
    delete config;
}

// 0 device name, 1 full path, 2 to 7 the description fields (driver,
// location, comment, port, server, tag line), 8 default file extension
// (null without a device).
NETBRIDGE_ENTRY int nbrPlotConfigText(KvPlPlotConfig* config, int which, char16_t** text)
{
    *text = nullptr;
    return nbrPlotGuarded([&] {
        if (which == 0) {
            *text = nbrPlotHandOut(config->deviceName().c_str());
        } else if (which == 1) {
            *text = nbrPlotHandOut(config->fullPath().c_str());
        } else if (which >= 2 && which <= 7) {
            // One call fetches all six fields together, whichever was asked for. They start as
            // null so that the delete[] loop is harmless for a field left unset. For example,
            // which 4 hands out fields[2], the comment.
            wchar_t* fields[6] = {};
            config->getDescriptionFields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
            *text = nbrPlotHandOut(fields[which - 2]);
            // These buffers belong to this function once fetched. The handed-out text is a
            // separate UTF-16 copy, so it outlives them.
            for (wchar_t* field : fields)
                delete[] field;
        } else if (which == 8) {
            // Read through a pointer to const and, unlike the description fields, not deleted
            // here.
            const wchar_t* extension = nullptr;
            config->getDefaultFileExtension(extension);
            *text = nbrPlotHandOut(extension);
        }
    });
}

// 0 maximum DPI, 1 device type, 2 plot to file, 3 plot-to-file capability.
NETBRIDGE_ENTRY int nbrPlotConfigValue(KvPlPlotConfig* config, int which, int* value)
{
    *value = 0;
    return nbrPlotGuarded([&] {
        switch (which) {
        case 0: *value = config->maxDeviceDPI(); break;
        case 1: *value = config->deviceType(); break;
        case 2: *value = config->isPlotToFile() ? 1 : 0; break;
        case 3: *value = config->plotToFileCapability(); break;
        // An unknown number is no error: the value stays at the 0 set on entry.
        default: break;
        }
    });
}

NETBRIDGE_ENTRY int nbrPlotConfigSetPlotToFile(KvPlPlotConfig* config, int plotToFile)
{
    return nbrPlotGuarded([&] { config->setPlotToFile(plotToFile != 0); });
}

NETBRIDGE_ENTRY int nbrPlotConfigRefreshMedia(KvPlPlotConfig* config)
{
    return nbrPlotGuarded([&] { config->refreshMediaNameList(); });
}

NETBRIDGE_ENTRY int nbrPlotConfigSave(KvPlPlotConfig* config, const char16_t* name)
{
    const std::wstring path = nbrPlotText(name);
    // A file that could not be written is a failure the program hears of.
    return nbrPlotGuarded([&] {
        // saveToPC3 reports failure by its result, so it is turned into a throw, which
        // nbrPlotGuarded answers as an error code.
        if (!config->saveToPC3(path.c_str()))
            throw OdError(eFileAccessErr);
    });
}

// The canonical names, each as its own text, then a null; the managed
// side frees each text and the list (nbrPlotFreeText).
NETBRIDGE_ENTRY int nbrPlotConfigMediaNames(KvPlPlotConfig* config, char16_t*** names)
{
    *names = nullptr;
    return nbrPlotGuarded([&] {
        OdArray<wchar_t*> list;
        config->getCanonicalMediaNameList(list);
        // One slot more than there are names; calloc zeroes it, and that null ends the list in
        // place of a count. Three names take four slots with out[3] null, while no names still
        // give a one-slot block that has to be freed.
        auto** out = static_cast<char16_t**>(std::calloc(list.size() + 1, sizeof(char16_t*)));
        for (unsigned i = 0; i < list.size(); ++i) {
            out[i] = nbrPlotHandOut(list[i]);
            // The array holds bare pointers and would not release the texts itself, so each is
            // deleted once its copy is made.
            delete[] list[i];
        }
        *names = out;
    });
}

// Frees only the block of pointers. The texts must be freed first, because their addresses are
// lost with the block.
NETBRIDGE_ENTRY void nbrPlotFreeList(void* list)
{
    std::free(list);
}

NETBRIDGE_ENTRY int nbrPlotConfigLocalMediaName(KvPlPlotConfig* config, const char16_t* canonical, char16_t** local)
{
    *local = nullptr;
    const std::wstring name = nbrPlotText(canonical);
    return nbrPlotGuarded([&] {
        // Stays null when no local name is set, which makes the delete[] below harmless.
        wchar_t* found = nullptr;
        config->getLocalMediaName(name.c_str(), found);
        *local = nbrPlotHandOut(found);
        delete[] found;
    });
}

// Six values: the page size, the printable area's lower left and upper right.
NETBRIDGE_ENTRY int nbrPlotConfigMediaBounds(KvPlPlotConfig* config, const char16_t* canonical, double* values)
{
    const std::wstring name = nbrPlotText(canonical);
    return nbrPlotGuarded([&] {
        OdGePoint2d size(0, 0);
        OdGeBoundBlock2d bounds;
        config->getMediaBounds(name.c_str(), size, bounds);
        const OdGePoint2d low = bounds.minPoint(), high = bounds.maxPoint();
        // Gathered locally and copied out last, so the caller's six doubles are untouched if
        // getMediaBounds throws. A 210 by 297 page with margins of 5 gives 210, 297, 5, 5, 205,
        // 292.
        const double out[6] = {size.x, size.y, low.x, low.y, high.x, high.y};
        std::memcpy(values, out, sizeof out);
    });
}

// Device descriptions.
NETBRIDGE_ENTRY int nbrPlotConfigInfoNew(KvPlPlotConfigInfo** info)
{
    *info = nullptr;
    return nbrPlotGuarded([&] { *info = new KvPlPlotConfigInfo(); });
}

NETBRIDGE_ENTRY void nbrPlotConfigInfoDelete(KvPlPlotConfigInfo* info)
{
    delete info;
}

// 0 device name, 1 full path.
NETBRIDGE_ENTRY int nbrPlotConfigInfoText(KvPlPlotConfigInfo* info, int which, char16_t** text)
{
    *text = nullptr;
    return nbrPlotGuarded([&] { *text = nbrPlotHandOut((which == 0 ? info->deviceName() : info->fullPath()).c_str()); });
}

// Numbered as in nbrPlotConfigInfoText: 0 sets the device name, and any other number sets the full
// path.
NETBRIDGE_ENTRY int nbrPlotConfigInfoSetText(KvPlPlotConfigInfo* info, int which, const char16_t* text)
{
    const OdString value(nbrPlotText(text).c_str());
    return nbrPlotGuarded([&] {
        if (which == 0)
            info->setDeviceName(value);
        else
            info->setFullPath(value);
    });
}

// The out value is not preset here, so it keeps its old content when the call throws.
NETBRIDGE_ENTRY int nbrPlotConfigInfoType(KvPlPlotConfigInfo* info, int* type)
{
    return nbrPlotGuarded([&] { *type = info->deviceType(); });
}

NETBRIDGE_ENTRY int nbrPlotConfigInfoSetType(KvPlPlotConfigInfo* info, int type)
{
    return nbrPlotGuarded([&] { info->setDeviceType(static_cast<KvPlPlotConfigInfo::DeviceType>(type)); });
}

// Overwrites the target's content in place; both objects remain and each still needs its own
// delete.
NETBRIDGE_ENTRY int nbrPlotConfigInfoAssign(KvPlPlotConfigInfo* target, KvPlPlotConfigInfo* source)
{
    return nbrPlotGuarded([&] { *target = *source; });
}

// Arrays of device descriptions.
NETBRIDGE_ENTRY int nbrPlotConfigInfoArrayNew(NbrConfigInfoArray** array)
{
    *array = nullptr;
    return nbrPlotGuarded([&] { *array = new NbrConfigInfoArray(); });
}

// Pointers obtained from nbrPlotConfigInfoArrayAt must not be used after this.
NETBRIDGE_ENTRY void nbrPlotConfigInfoArrayDelete(NbrConfigInfoArray* array)
{
    delete array;
}

NETBRIDGE_ENTRY int nbrPlotConfigInfoArrayLength(NbrConfigInfoArray* array)
{
    return static_cast<int>(array->size());
}

// Points at the element inside the array rather than at a copy, so it must not be passed to
// nbrPlotConfigInfoDelete. With three elements, indexes 0 to 2 are answered; -1 and 3 give null.
NETBRIDGE_ENTRY KvPlPlotConfigInfo* nbrPlotConfigInfoArrayAt(NbrConfigInfoArray* array, int index)
{
    return index >= 0 && index < static_cast<int>(array->size()) ? &(*array)[index] : nullptr;
}

// The manager: -1 when printcore has none.
NETBRIDGE_ENTRY int nbrPlotConfigManagerDevices(NbrConfigInfoArray* array)
{
    KvPlPlotConfigManager* manager = kvplPlotConfigManagerPtr();
    if (!manager)
        return -1;
    // Fills the caller's own array, which is then read with the length and element entries.
    return nbrPlotGuarded([&] { manager->getDevicesList(*array); });
}

// The names come as a null-ended list, freed the same way as the one from nbrPlotConfigMediaNames.
// Without a manager the list itself is null, which differs from a list without names.
NETBRIDGE_ENTRY int nbrPlotConfigManagerStyles(int mask, char16_t*** names)
{
    *names = nullptr;
    KvPlPlotConfigManager* manager = kvplPlotConfigManagerPtr();
    if (!manager)
        return -1;
    return nbrPlotGuarded([&] {
        OdArray<wchar_t*> list;
        manager->getPlotStyleTableList(list, mask);
        auto** out = static_cast<char16_t**>(std::calloc(list.size() + 1, sizeof(char16_t*)));
        for (unsigned i = 0; i < list.size(); ++i) {
            out[i] = nbrPlotHandOut(list[i]);
            delete[] list[i];
        }
        *names = out;
    });
}

NETBRIDGE_ENTRY int nbrPlotConfigManagerStdName(int code, char16_t** name)
{
    *name = nullptr;
    KvPlPlotConfigManager* manager = kvplPlotConfigManagerPtr();
    if (!manager)
        return -1;
    // Only the copy is the caller's to free; the manager's own text is left alone.
    return nbrPlotGuarded([&] { *name = nbrPlotHandOut(manager->stdConfigName(code)); });
}

// A null name asks for the current configuration.
NETBRIDGE_ENTRY int nbrPlotConfigManagerConfig(const char16_t* deviceName, KvPlPlotConfig** config)
{
    *config = nullptr;
    KvPlPlotConfigManager* manager = kvplPlotConfigManagerPtr();
    if (!manager)
        return -1;
    const std::wstring name = nbrPlotText(deviceName);
    // The pointer decides, not the text: an empty but non-null name still goes to
    // setCurrentConfig. The output stays null if the manager sets nothing.
    return nbrPlotGuarded([&] {
        if (deviceName)
            manager->setCurrentConfig(*config, name.c_str());
        else
            manager->currentConfig(*config);
    });
}

NETBRIDGE_ENTRY int nbrPlotConfigManagerRefresh(int code)
{
    KvPlPlotConfigManager* manager = kvplPlotConfigManagerPtr();
    if (!manager)
        return -1;
    return nbrPlotGuarded([&] { manager->refreshList(code); });
}
