// The host's input calls as the managed editor makes them: plain C
// entries over kved*, texts in UTF-16 both ways.
#include "../../app/native/ManagedText.h"

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/NumberText.h>

#include <win32/Utf16.h>

#include <algorithm>
#include <string>
#include <vector>

// Puts the host's prompts for points, measures, numbers, strings and keywords, and its conversions
// between numbers and text, within reach of managed code. Text arguments become wide strings
// through fromManaged before the host call, and the host's status goes back to the caller
// unchanged. Where the host produces text, it writes into a temporary wide buffer, and putText
// converts that into the caller's UTF-16 buffer. No state is kept here between calls.
#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Copies a host text into a UTF-16 buffer of `size` units, cut to fit.
void putText(const wchar_t* text, char16_t* buffer, int size)
{
    // Must come before the subtraction below: a size of 0 less one would wrap to a huge size_t.
    if (!buffer || size <= 0)
        return;
    std::u16string units = zarnToUtf16(text ? text : L"");
    // Leaves one unit for the terminator: with size 4, a text of 5 units is cut to 3 and the zero
    // goes into buffer[3].
    if (units.size() >= static_cast<size_t>(size))
        units.resize(static_cast<size_t>(size) - 1);
    std::copy(units.begin(), units.end(), buffer);
    buffer[units.size()] = 0;
}

}  // namespace

NETBRIDGE_ENTRY int nbrEdInitGet(int flags, const char16_t* keywords)
{
    const std::wstring list = netbridge::fromManaged(keywords);
    // An empty list is passed as null, not as an empty string.
    return kvedInitGet(flags, list.empty() ? nullptr : list.c_str());
}

NETBRIDGE_ENTRY int nbrEdGetInput(char16_t* buffer, int size)
{
    // At least one element, so the host gets a real buffer even when size is 0 or negative; the
    // zero fill makes the text read as empty if the host writes nothing.
    std::vector<wchar_t> text(static_cast<size_t>(std::max(size, 1)), L'\0');
    const int status = kvedGetInput(text.data(), text.size());
    // Copied whatever the status, so the caller must check the status before using the text.
    putText(text.data(), buffer, size);
    return status;
}

NETBRIDGE_ENTRY int nbrEdGetPoint(const double* base, const char16_t* prompt, double* point)
{
    // The temporary prompt string lives until the host call returns, so its pointer stays valid
    // throughout.
    return kvedGetPoint(base, netbridge::fromManaged(prompt).c_str(), point);
}

NETBRIDGE_ENTRY int nbrEdGetCorner(const double* base, const char16_t* prompt, double* point)
{
    return kvedGetCorner(base, netbridge::fromManaged(prompt).c_str(), point);
}

// 0 distance, 1 angle, 2 orientation.
NETBRIDGE_ENTRY int nbrEdGetMeasure(int which, const double* base, const char16_t* prompt, double* value)
{
    const std::wstring text = netbridge::fromManaged(prompt);
    if (which == 1)
        return kvedGetAngle(base, text.c_str(), value);
    if (which == 2)
        return kvedGetOrient(base, text.c_str(), value);
    // Any selector other than 1 or 2 ends up here as a distance.
    return kvedGetDist(base, text.c_str(), value);
}

NETBRIDGE_ENTRY int nbrEdGetReal(const char16_t* prompt, double* value)
{
    return kvedGetReal(netbridge::fromManaged(prompt).c_str(), value);
}

NETBRIDGE_ENTRY int nbrEdGetInt(const char16_t* prompt, int* value)
{
    return kvedGetInt(netbridge::fromManaged(prompt).c_str(), value);
}

NETBRIDGE_ENTRY int nbrEdGetIntInRange(const char16_t* prompt, int low, int high, int* value)
{
    return kvedGetIntInRange(netbridge::fromManaged(prompt).c_str(), low, high, value);
}

NETBRIDGE_ENTRY int nbrEdGetString(int cronly, const char16_t* prompt, char16_t* buffer, int size)
{
    std::vector<wchar_t> text(static_cast<size_t>(std::max(size, 1)), L'\0');
    const int status = kvedGetString(cronly, netbridge::fromManaged(prompt).c_str(), text.data(), text.size());
    putText(text.data(), buffer, size);
    return status;
}

NETBRIDGE_ENTRY int nbrEdGetKword(const char16_t* prompt, char16_t* buffer, int size)
{
    std::vector<wchar_t> text(static_cast<size_t>(std::max(size, 1)), L'\0');
    const int status = kvedGetKword(netbridge::fromManaged(prompt).c_str(), text.data(), text.size());
    putText(text.data(), buffer, size);
    return status;
}

// 0 stops switching the active document, 1 allows it again.
NETBRIDGE_ENTRY void nbrEdDocumentSwitching(int allow)
{
    if (KvApDocumentManager* manager = kvDocManagerPtr()) {
        if (allow)
            manager->enableDocumentActivation();
        else
            manager->disableDocumentActivation();
    }
}

// Numbers and angles as text and back: 0 distance, 1 angle, 2 raw angle.
NETBRIDGE_ENTRY int nbrUnitToText(int which, double value, int units, int precision, char16_t* buffer, int size)
{
    std::vector<wchar_t> text(static_cast<size_t>(std::max(size, 1)), L'\0');
    int status;
    if (which == 0)
        status = kvdbRToS(value, units, precision, text.data(), text.size());
    else if (which == 1)
        status = kvdbAngToS(value, units, precision, text.data(), text.size());
    else
        status = kvdbRawAngToS(value, units, precision, text.data(), text.size());
    // Unlike the prompts above, a failed conversion yields an empty string, so no partial text
    // reaches the caller.
    putText(status == RTNORM ? text.data() : L"", buffer, size);
    return status;
}

NETBRIDGE_ENTRY int nbrUnitFromText(int which, const char16_t* text, int units, double* value)
{
    const std::wstring typed = netbridge::fromManaged(text);
    if (which == 0)
        return kvdbDisToF(typed.c_str(), units, value);
    if (which == 1)
        return kvdbAngToF(typed.c_str(), units, value);
    // Here the fallback is the raw angle, not the distance as in nbrEdGetMeasure.
    return kvdbRawAngToF(typed.c_str(), units, value);
}
