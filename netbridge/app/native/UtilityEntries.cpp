// Host services of the managed interface's small utilities.
#include <host/FileSearch.h>
#include <host/PathText.h>
#include <host/PlotDeskServices.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/Views.h>
#include <host/ui/MainFrame.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbObject.h>
#include <drawing/ResBuf.h>

#include <win32/Module.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <string>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

NETBRIDGE_ENTRY int nbrFindFile(const char16_t* name, char16_t* buffer, int size)
{
    std::vector<wchar_t> found(static_cast<size_t>(std::max(size, 1)), L'\0');
    const int status = kvedFindFile(name ? zarnFromUtf16(name).c_str() : nullptr, found.data(), static_cast<int>(found.size()));
    if (status == RTNORM && buffer && size > 0) {
        std::u16string units = zarnToUtf16(found.data());
        units.resize(std::min(units.size(), static_cast<size_t>(size) - 1));
        std::copy(units.begin(), units.end(), buffer);
        buffer[units.size()] = 0;
    }
    return status;
}

// The real-time zoom of the module that offers it, only when it is loaded.
NETBRIDGE_ENTRY void nbrZoomRealtime()
{
    HMODULE module = GetModuleHandleW(L"vcmd.dll");
    if (!module)
        return;
    if (auto zoom = reinterpret_cast<void (*)()>(GetProcAddress(module, "vcmdZoomRealtime")))
        zoom();
}

NETBRIDGE_ENTRY int nbrPathIsSame(const char16_t* first, const char16_t* second)
{
    if (!first || !second)
        return 0;
    return kvutPathIsSame(zarnFromUtf16(first).c_str(), zarnFromUtf16(second).c_str()) ? 1 : 0;
}

namespace {

// The pick-first objects that are there: valid and not erased.
OdDbObjectIdArray pickFirstObjects()
{
    OdDbObjectIdArray ids;
    resbuf* pickSet = nullptr;
    if (kvedSSGetFirst(nullptr, &pickSet) != RTNORM || !pickSet)
        return ids;
    if (pickSet->restype == RTPICKS) {
        const long set[2] = {pickSet->resval.rlname[0], pickSet->resval.rlname[1]};
        long length = 0;
        if (kvedSSLength(set, &length) == RTNORM) {
            for (long i = 0; i < length; ++i) {
                long name[2] = {};
                OdDbObjectId id;
                if (kvedSSName(set, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk && id.isValid() &&
                    !id.isErased())
                    ids.push_back(id);
            }
        }
        kvedSSFree(set);
    }
    odutRelRb(pickSet);
    return ids;
}

}  // namespace

// The current view shows the pick-first objects, or the drawing's extents
// when there are none; the display is brought up to date after a zoom.
NETBRIDGE_ENTRY int nbrZoomObjects()
{
    const OdDbObjectIdArray ids = pickFirstObjects();
    const int status = ids.empty() ? kvedZoomExtents() : kvedZoomObjects(ids);
    if (status == RTNORM)
        kvedUpdateDisplay();
    return status;
}

NETBRIDGE_ENTRY void nbrSetFocusToDwgView()
{
    if (CView* view = zarnUiSessionActive() ? kvedGetZarnDwgView() : nullptr)
        ::SetFocus(view->m_hWnd);
}
