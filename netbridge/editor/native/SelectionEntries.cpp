// The host's selection calls as the managed editor makes them: selection
// sets by name, pick descriptions, the pick-first set, the callbacks that
// hear text typed during a selection, and entity names of object ids.
#include "../../app/native/ManagedText.h"

#include <host/Selection.h>
#include <host/SelectionSetPool.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbObjectId.h>
#include <drawing/ResBuf.h>

#include <win32/Utf16.h>

#include <string>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// The managed handlers of typed text, called with the text in UTF-16;
// what they answer is the host's to free.
typedef resbuf* (*ManagedTextInput)(const char16_t* text);
ManagedTextInput g_managedKeyword = nullptr;
ManagedTextInput g_managedOther = nullptr;

resbuf* keywordTyped(const wchar_t* text)
{
    return g_managedKeyword ? g_managedKeyword(zarnToUtf16(text ? text : L"").c_str()) : nullptr;
}

resbuf* otherTyped(const wchar_t* text)
{
    return g_managedOther ? g_managedOther(zarnToUtf16(text ? text : L"").c_str()) : nullptr;
}

}  // namespace

// kvedSSGet with the arguments its mode reads: two points (windows, a
// pick), a point chain (polygons, fences), the adding and removing prompts
// (":$", pt1) and the keyword list (":K", pt2).
NETBRIDGE_ENTRY int nbrSSGet(const char16_t* mode, const double* point1, const double* point2, const resbuf* points,
                             int withPrompts, const char16_t* addPrompt, const char16_t* removePrompt,
                             const char16_t* keywords, const resbuf* filter, long* ss)
{
    const std::wstring modeText = netbridge::fromManaged(mode);
    const std::wstring adding = netbridge::fromManaged(addPrompt), removing = netbridge::fromManaged(removePrompt);
    const std::wstring keywordList = netbridge::fromManaged(keywords);
    const wchar_t* prompts[2] = {addPrompt ? adding.c_str() : nullptr, removePrompt ? removing.c_str() : nullptr};
    const void* pt1 = points ? static_cast<const void*>(points) : static_cast<const void*>(point1);
    const void* pt2 = point2;
    if (withPrompts)
        pt1 = prompts;
    if (keywords)
        pt2 = keywordList.c_str();
    return kvedSSGet(modeText.c_str(), pt1, pt2, filter, ss);
}

NETBRIDGE_ENTRY int nbrSSFree(const long* ss)
{
    return kvedSSFree(ss);
}

NETBRIDGE_ENTRY int nbrSSLength(const long* ss, long* length)
{
    return kvedSSLength(ss, length);
}

NETBRIDGE_ENTRY int nbrSSName(const long* ss, long index, long* entity)
{
    return kvedSSName(ss, index, entity);
}

// The member's pick description (host/Selection.h), released by the caller.
NETBRIDGE_ENTRY int nbrSSDescription(const long* ss, long index, resbuf** description)
{
    return kvedSSNameXEx(description, ss, index, KV_SSNAMEX_DESCRIPTION);
}

NETBRIDGE_ENTRY int nbrSSAdd(const long* entity, const long* ss, long* result)
{
    return kvedSSAdd(entity, ss, result);
}

NETBRIDGE_ENTRY int nbrSSGetFirst(resbuf** pickSet)
{
    return kvedSSGetFirst(nullptr, pickSet);
}

NETBRIDGE_ENTRY int nbrSSSetFirst(const long* pickSet, const long* gripSet)
{
    return kvedSSSetFirst(pickSet, gripSet);
}

// Whether the pool holds a set of that name.
NETBRIDGE_ENTRY int nbrSSIsLive(const long* ss)
{
    return gRxSSPool()->find(ss) ? 1 : 0;
}

// 0 the keyword handler, 1 the other-input handler; null takes it off.
NETBRIDGE_ENTRY int nbrSSSetTextCallback(int which, ManagedTextInput handler)
{
    if (which == 0) {
        g_managedKeyword = handler;
        return kvedSSSetKwordCallbackPtr(handler ? keywordTyped : nullptr);
    }
    g_managedOther = handler;
    return kvedSSSetOtherCallbackPtr(handler ? otherTyped : nullptr);
}

// Entity names of object ids (their stubs) and back.
NETBRIDGE_ENTRY int nbrAdsNameOf(void* stub, long* name)
{
    return oddbGetAdsName(name, OdDbObjectId(static_cast<OdDbStub*>(stub))) == eOk ? RTNORM : RTERROR;
}

NETBRIDGE_ENTRY void* nbrObjectIdOf(const long* name)
{
    OdDbObjectId id;
    if (!name || oddbGetObjectId(id, name) != eOk)
        return nullptr;
    return static_cast<OdDbStub*>(id);
}

// The number of selection sets alive, for tests.
NETBRIDGE_ENTRY long nbrSSCount()
{
    return zarnSelectionSetCount();
}
