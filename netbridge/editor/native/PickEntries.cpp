// The host's entity picks, file dialog and selection drag as the managed
// editor makes them.
#include "../../app/native/ManagedText.h"

#include <host/DragGen.h>
#include <host/EntitySelect.h>
#include <host/NestedEntitySelect.h>
#include <host/SysVars.h>
#include <host/ui/NavDialog.h>

#include <drawing/DbEntity.h>
#include <drawing/DbLayerTable.h>
#include <drawing/OdError.h>
#include <drawing/ResBuf.h>

#include <win32/Module.h>
#include <win32/Resources.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <string>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

std::vector<std::wstring> splitAt(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

NETBRIDGE_ENTRY int nbrEdEntSel(const char16_t* prompt, long* entity, double* point)
{
    const std::wstring text = netbridge::fromManaged(prompt);
    return kvedEntSel(prompt ? text.c_str() : nullptr, entity, point);
}

// The transform comes back as 16 doubles, rows first; the containers as a
// chain the caller releases.
NETBRIDGE_ENTRY int nbrEdNEntSelP(const char16_t* prompt, long* entity, double* point, int pickFlag, double* transform,
                                  resbuf** containers)
{
    double xform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const int status = kvedNEntSelP(netbridge::fromManaged(prompt).c_str(), entity, point, pickFlag, xform, containers);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transform[r * 4 + c] = xform[r][c];
    return status;
}

// Whether file prompts show the file dialog (FILEDIA).
NETBRIDGE_ENTRY int nbrFileDialogsInUse()
{
    resbuf value{};
    return kvedGetVar(L"FILEDIA", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint != 0 ? 1 : 0;
}

// The file dialog: `filters` holds one line per filter, its description
// and its patterns (";" between) parted by a tab. 1 with the chosen files,
// each followed by ";", in `result`; 0 when cancelled.
NETBRIDGE_ENTRY int nbrFileNavDialog(const char16_t* filters, int filterIndex, const char16_t* dialogName,
                                     int creating, int noUrls, const char16_t* caption, const char16_t* initialFileName,
                                     char16_t* result, int size)
{
    CNavFilterArray filterList;
    for (const std::wstring& line : splitAt(netbridge::fromManaged(filters), L'\n')) {
        const size_t tab = line.find(L'\t');
        if (tab == std::wstring::npos)
            continue;
        filterList.AddFilter(line.substr(tab + 1).c_str(), line.substr(0, tab).c_str());
    }
    CNavDataArray chosen;
    CKvUiNavDialog dialog(chosen, filterList);
    dialog.SetFilterIndex(filterIndex);
    dialog.SetDialogName(netbridge::fromManaged(dialogName).c_str());
    dialog.SetCreatingFile(creating != 0);
    dialog.SetAcceptAnyFileExtension(true);
    dialog.SetNoURLsAllowed(noUrls != 0);
    if (creating)
        dialog.SetConfirmReplace(true);
    dialog.SetDialogCaption(netbridge::fromManaged(caption).c_str());
    dialog.SetInitialFileName(netbridge::fromManaged(initialFileName).c_str());
    if (dialog.DoModal() != IDOK || chosen.GetCount() == 0)
        return 0;
    std::wstring joined;
    for (int i = 0; i < chosen.GetCount(); ++i)
        joined += std::wstring(chosen.GetAt(i)->GetText().GetString()) + L";";
    netbridge::copyToManaged(joined, result, size);
    return 1;
}

NETBRIDGE_ENTRY int nbrEdDragGen(const long* ss, const char16_t* prompt, int cursor, KvDragSampler sampler, double* point)
{
    return kvedDragGen(ss, netbridge::fromManaged(prompt).c_str(), cursor, sampler, point);
}

// A text of the host's resource library; 0 when it has none.
NETBRIDGE_ENTRY int nbrHostString(int id, char16_t* buffer, int size)
{
    HMODULE module = GetModuleHandleW(L"zarnres.dll");
    if (!module)
        return 0;
    std::vector<wchar_t> text(static_cast<size_t>(std::max(size, 1)), L'\0');
    const int length = LoadStringW(module, static_cast<UINT>(id), text.data(), size);
    if (length > 0)
        netbridge::copyToManaged(text.data(), buffer, size);
    return length;
}

// The class and layer of the entity, opened for reading and closed again;
// the drawing library's code of a failure.
NETBRIDGE_ENTRY int nbrEntityClassAndLayer(void* stub, OdRxClass** rxClass, void** layer)
{
    *rxClass = nullptr;
    *layer = nullptr;
    try {
        OdDbObjectPtr object = OdDbObjectId(static_cast<OdDbStub*>(stub)).openObject();
        OdDbEntityPtr entity = OdDbEntity::cast(object.get());
        if (entity.isNull())
            return eNotThatKindOfClass;
        *rxClass = entity->isA();
        *layer = static_cast<OdDbStub*>(entity->layerId());
        return eOk;
    } catch (const OdError& error) {
        return error.code();
    }
}

NETBRIDGE_ENTRY int nbrLayerIsLocked(void* stub, int* locked)
{
    *locked = 0;
    try {
        OdDbObjectPtr object = OdDbObjectId(static_cast<OdDbStub*>(stub)).openObject();
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(object.get());
        if (layer.isNull())
            return eNotThatKindOfClass;
        *locked = layer->isLocked() ? 1 : 0;
        return eOk;
    } catch (const OdError& error) {
        return error.code();
    }
}
