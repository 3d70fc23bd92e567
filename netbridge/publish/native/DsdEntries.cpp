// printcore's publish job records (KvPlDSDData, KvPlDSDEntry and arrays of
// entries) as the managed DSD classes call them. Every entry answers the
// drawing library's error code (0 when none was thrown); texts cross as
// UTF-16 and go out as copies freed with nbrPlotFreeText.
#include "DsdFiles.h"

#include <netbridge/plot/native/PlotEntries.h>

#include <printcore/publish/DSDData.h>

namespace {

typedef OdArray<KvPlDSDEntry> DsdEntryArray;

// The job's texts by property: 0 project path, 1 destination name,
// 2 password, 3 sheet set name, 4 selection set name, 5 category name,
// 6 log file path.
OdString dsdText(const KvPlDSDData& data, int which)
{
    switch (which) {
    case 0: return data.projectPath();
    case 1: return data.destinationName();
    case 2: return data.password();
    case 3: return data.sheetSetName();
    case 4: return data.selectionSetName();
    case 5: return data.categoryName();
    case 6: return data.logFilePath();
    default: return OdString();
    }
}

void setDsdText(KvPlDSDData& data, int which, const OdString& text)
{
    switch (which) {
    case 0: data.setProjectPath(text); break;
    case 1: data.setDestinationName(text); break;
    case 2: data.setPassword(text); break;
    case 3: data.setSheetSetName(text); break;
    case 4: data.setSelectionSetName(text); break;
    case 5: data.setCategoryName(text); break;
    case 6: data.setLogFilePath(text); break;
    default: break;
    }
}

// An entry's texts: 0 drawing, 1 layout, 2 title, 3 named page setup,
// 4 its drawing.
OdString entryText(const KvPlDSDEntry& entry, int which)
{
    switch (which) {
    case 0: return entry.dwgName();
    case 1: return entry.layout();
    case 2: return entry.title();
    case 3: return entry.NPS();
    case 4: return entry.NPSSourceDWG();
    default: return OdString();
    }
}

OdString fromManaged(const char16_t* text)
{
    return OdString(nbrPlotText(text).c_str());
}

// A null-ended list of copies; the managed side frees each text and the list.
char16_t** handOutList(const OdArray<OdString>& texts)
{
    auto** list = static_cast<char16_t**>(std::calloc(texts.size() + 1, sizeof(char16_t*)));
    for (unsigned i = 0; i < texts.size(); ++i)
        list[i] = nbrPlotHandOut(texts[i].c_str());
    return list;
}

}  // namespace

NETBRIDGE_ENTRY int nbrDsdDataNew(KvPlDSDData** data)
{
    *data = nullptr;
    return nbrPlotGuarded([&] { *data = new KvPlDSDData(); });
}

NETBRIDGE_ENTRY void nbrDsdDataDelete(KvPlDSDData* data)
{
    delete data;
}

NETBRIDGE_ENTRY int nbrDsdDataCopy(KvPlDSDData* source, KvPlDSDData** copy)
{
    *copy = nullptr;
    return nbrPlotGuarded([&] {
        auto* made = new KvPlDSDData();
        *made = *source;
        *copy = made;
    });
}

NETBRIDGE_ENTRY int nbrDsdDataText(KvPlDSDData* data, int which, char16_t** text)
{
    *text = nullptr;
    return nbrPlotGuarded([&] { *text = nbrPlotHandOut(dsdText(*data, which).c_str()); });
}

NETBRIDGE_ENTRY int nbrDsdDataSetText(KvPlDSDData* data, int which, const char16_t* text)
{
    const OdString value = fromManaged(text);
    return nbrPlotGuarded([&] { setDsdText(*data, which, value); });
}

// The job's numbers and flags: 0 major version, 1 minor version, 2 copies,
// 3 sheet set, 4 homogeneous, 5 plot stamp, 6 prompt for the DWF name,
// 7 sheet type; 8 and 9 the 3D DWF options' group-by-xref-hierarchy and
// publish-with-materials bytes.
NETBRIDGE_ENTRY int nbrDsdDataValue(KvPlDSDData* data, int which, unsigned* value)
{
    *value = 0;
    return nbrPlotGuarded([&] {
        switch (which) {
        case 0: *value = data->majorVersion(); break;
        case 1: *value = data->minorVersion(); break;
        case 2: *value = data->noOfCopies(); break;
        case 3: *value = data->isSheetSet() ? 1 : 0; break;
        case 4: *value = data->isHomogeneous() ? 1 : 0; break;
        case 5: *value = data->plotStampOn() ? 1 : 0; break;
        case 6: *value = data->promptForDwfName() ? 1 : 0; break;
        case 7: *value = static_cast<unsigned>(data->sheetType()); break;
        case 8: *value = data->get3dDwfOptions().groupByXrefHierarchy ? 1 : 0; break;
        case 9: *value = data->get3dDwfOptions().publishWithMaterials ? 1 : 0; break;
        default: break;
        }
    });
}

NETBRIDGE_ENTRY int nbrDsdDataSetValue(KvPlDSDData* data, int which, unsigned value)
{
    return nbrPlotGuarded([&] {
        switch (which) {
        case 0: data->setMajorVersion(value); break;
        case 1: data->setMinorVersion(value); break;
        case 2: data->setNoOfCopies(value); break;
        case 3: data->setIsSheetSet(value != 0); break;
        case 4: data->setIsHomogeneous(value != 0); break;
        case 5: data->setPlotStampOn(value != 0); break;
        case 6: data->setPromptForDwfName(value != 0); break;
        case 7: data->setSheetType(static_cast<KvPlDSDData::SheetType>(value)); break;
        case 8:
        case 9: {
            // Only its own byte changes: the record is copied, changed and stored.
            KvPl3dDwfOptions options = data->get3dDwfOptions();
            (which == 8 ? options.groupByXrefHierarchy : options.publishWithMaterials) = value != 0;
            data->set3dDwfOptions(options);
            break;
        }
        default: break;
        }
    });
}

NETBRIDGE_ENTRY int nbrDsdDataEntryCount(KvPlDSDData* data, int* count)
{
    *count = 0;
    return nbrPlotGuarded([&] { *count = data->numberOfDSDEntries(); });
}

// The job's own entry (not a copy): valid until its entries change.
NETBRIDGE_ENTRY int nbrDsdDataEntryAt(KvPlDSDData* data, int index, KvPlDSDEntry** entry)
{
    *entry = nullptr;
    return nbrPlotGuarded([&] { *entry = &data->DSDEntryAt(index); });
}

NETBRIDGE_ENTRY int nbrDsdDataSetEntries(KvPlDSDData* data, DsdEntryArray* entries)
{
    return nbrPlotGuarded([&] { data->setDSDEntries(*entries); });
}

NETBRIDGE_ENTRY int nbrDsdDataSetUnrecognized(KvPlDSDData* data, const char16_t* name, const char16_t* text)
{
    const std::wstring key = nbrPlotText(name), value = nbrPlotText(text);
    return nbrPlotGuarded([&] { data->setUnrecognizedData(key.c_str(), value.c_str()); });
}

// Two lists of the same count, in order.
NETBRIDGE_ENTRY int nbrDsdDataSetUnrecognizedList(KvPlDSDData* data, const char16_t** names, const char16_t** texts,
                                                  int count)
{
    OdArray<OdString> keys, values;
    for (int i = 0; i < count; ++i) {
        keys.append(fromManaged(names[i]));
        values.append(fromManaged(texts[i]));
    }
    return nbrPlotGuarded([&] { data->setUnrecognizedData(keys, values); });
}

// which 0: the section names, 1: their texts; a null-ended list.
NETBRIDGE_ENTRY int nbrDsdDataUnrecognized(KvPlDSDData* data, int which, char16_t*** list)
{
    *list = nullptr;
    return nbrPlotGuarded([&] {
        OdArray<OdString> keys, values;
        data->getUnrecognizedData(keys, values);
        *list = handOutList(which == 0 ? keys : values);
    });
}

// Sheet list files through the publish manager's reader and writer; a
// failure answers its code and leaves the job (and the file) as it was.
NETBRIDGE_ENTRY int nbrDsdDataWrite(KvPlDSDData* data, const char16_t* fileName)
{
    const OdString path = fromManaged(fileName);
    int result = 0;
    const int thrown = nbrPlotGuarded([&] { result = nbrWriteDsdFile(*data, path); });
    return thrown ? thrown : result;
}

NETBRIDGE_ENTRY int nbrDsdDataRead(KvPlDSDData* data, const char16_t* fileName)
{
    const OdString path = fromManaged(fileName);
    int result = 0;
    const int thrown = nbrPlotGuarded([&] {
        KvPlDSDData read;
        result = nbrReadDsdFile(path, read);
        if (result == 0)
            *data = read;
    });
    return thrown ? thrown : result;
}

// Entries.
NETBRIDGE_ENTRY int nbrDsdEntryNew(KvPlDSDEntry** entry)
{
    *entry = nullptr;
    return nbrPlotGuarded([&] { *entry = new KvPlDSDEntry(); });
}

NETBRIDGE_ENTRY void nbrDsdEntryDelete(KvPlDSDEntry* entry)
{
    delete entry;
}

NETBRIDGE_ENTRY int nbrDsdEntryText(KvPlDSDEntry* entry, int which, char16_t** text)
{
    *text = nullptr;
    return nbrPlotGuarded([&] { *text = nbrPlotHandOut(entryText(*entry, which).c_str()); });
}

NETBRIDGE_ENTRY int nbrDsdEntrySetText(KvPlDSDEntry* entry, int which, const char16_t* text)
{
    const OdString value = fromManaged(text);
    return nbrPlotGuarded([&] {
        switch (which) {
        case 0: entry->setDwgName(value); break;
        case 1: entry->setLayout(value); break;
        case 2: entry->setTitle(value); break;
        case 3: entry->setNPS(value); break;
        case 4: entry->setNPSSourceDWG(value); break;
        default: break;
        }
    });
}

NETBRIDGE_ENTRY int nbrDsdEntryAssign(KvPlDSDEntry* target, KvPlDSDEntry* source)
{
    return nbrPlotGuarded([&] { *target = *source; });
}

// Arrays of entries.
NETBRIDGE_ENTRY int nbrDsdEntryArrayNew(DsdEntryArray** array)
{
    *array = nullptr;
    return nbrPlotGuarded([&] { *array = new DsdEntryArray(); });
}

NETBRIDGE_ENTRY void nbrDsdEntryArrayDelete(DsdEntryArray* array)
{
    if (!array)
        return;
    array->clear();
    array->setPhysicalLength(0);
    delete array;
}

NETBRIDGE_ENTRY int nbrDsdEntryArrayLength(DsdEntryArray* array)
{
    return static_cast<int>(array->size());
}

// The element itself: valid until the array changes its length.
NETBRIDGE_ENTRY KvPlDSDEntry* nbrDsdEntryArrayAt(DsdEntryArray* array, int index)
{
    return &(*array)[static_cast<unsigned>(index)];
}

// A copy of the entry inserted before index (the length: at the end).
NETBRIDGE_ENTRY int nbrDsdEntryArrayInsert(DsdEntryArray* array, int index, KvPlDSDEntry* entry)
{
    return nbrPlotGuarded([&] { array->insertAt(static_cast<unsigned>(index), *entry); });
}

NETBRIDGE_ENTRY int nbrDsdEntryArrayRemoveAt(DsdEntryArray* array, int index)
{
    return nbrPlotGuarded([&] { array->removeAt(static_cast<unsigned>(index)); });
}

NETBRIDGE_ENTRY int nbrDsdEntryArrayClear(DsdEntryArray* array)
{
    return nbrPlotGuarded([&] { array->clear(); });
}
