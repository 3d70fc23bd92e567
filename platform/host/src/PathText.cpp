/*
 * Splits text and paths into pieces and compares paths. Folder, file name and extension all rest
 * on one rule for where the last part begins, so they agree with each other. Comparison works on
 * full, lower-case forms of both paths.
 */
#include <host/PathText.h>

#include <win32/Files.h>

#include <cwctype>
#include <cwchar>
#include <string>

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Where the path's last part starts.
const wchar_t* lastPart(const wchar_t* path)
{
    // A colon ends a part as well, so "C:b.txt" gives "b.txt"; a path that ends in a separator
    // gives the empty rest.
    const wchar_t* part = path;
    for (const wchar_t* at = path; *at; ++at)
        if (isSeparator(*at) || *at == L':')
            part = at + 1;
    return part;
}

}  // namespace

// Empty pieces are dropped: "a;;b" split at ";" appends "a" and "b" and returns 2.
int kvutSplitString(const wchar_t* text, const wchar_t* separators, OdArray<OdString>& parts)
{
    if (!text)
        return 0;
    const wchar_t* split = separators ? separators : L"";
    int appended = 0;
    const wchar_t* start = text;
    for (const wchar_t* at = text;; ++at) {
        // The terminator gets past this test too, so the last piece is appended before the loop
        // ends.
        if (*at && !std::wcschr(split, *at))
            continue;
        if (at > start) {
            parts.append(OdString(start, static_cast<int>(at - start)));
            ++appended;
        }
        if (!*at)
            break;
        start = at + 1;
    }
    return appended;
}

void kvutSplitPath(const wchar_t* path, OdString& folder, OdString& fileName)
{
    folder.empty();
    fileName.empty();
    if (!path)
        return;
    const wchar_t* part = lastPart(path);
    folder = OdString(path, static_cast<int>(part - path));
    fileName = part;
}

bool kvutStrValid(const wchar_t* text)
{
    if (!text)
        return false;
    for (; *text; ++text)
        if (*text != L' ' && *text != L'\t')
            return true;
    return false;
}

const wchar_t* kvutPathFindExtension(const wchar_t* path)
{
    if (!path)
        return nullptr;
    const wchar_t* part = lastPart(path);
    const wchar_t* dot = std::wcsrchr(part, L'.');
    // A leading dot starts no extension: ".cfg" yields the end of the text, as does a name without
    // a dot.
    return dot && dot != part ? dot : part + std::wcslen(part);
}

namespace {

std::wstring comparablePath(const wchar_t* path)
{
    std::wstring full(GetFullPathNameW(path, 0, nullptr, nullptr) + 1, L'\0');
    const DWORD length = GetFullPathNameW(path, static_cast<DWORD>(full.size()), &full[0], nullptr);
    // On success the length leaves out the terminator and is below the size. Failure (0) or a
    // buffer too small leaves an empty string, which kvutPathIsSame treats as no match.
    full.resize(length < full.size() ? length : 0);
    for (wchar_t& c : full)
        c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(c));
    return full;
}

}  // namespace

bool kvutPathIsSame(const wchar_t* path1, const wchar_t* path2)
{
    if (!path1 || !path2 || !*path1 || !*path2)
        return false;
    const std::wstring first = comparablePath(path1);
    return !first.empty() && first == comparablePath(path2);
}
