#include <host/PathText.h>

#include <cwchar>

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Where the path's last part starts.
const wchar_t* lastPart(const wchar_t* path)
{
    const wchar_t* part = path;
    for (const wchar_t* at = path; *at; ++at)
        if (isSeparator(*at) || *at == L':')
            part = at + 1;
    return part;
}

}  // namespace

int kvutSplitString(const wchar_t* text, const wchar_t* separators, OdArray<OdString>& parts)
{
    if (!text)
        return 0;
    const wchar_t* split = separators ? separators : L"";
    int appended = 0;
    const wchar_t* start = text;
    for (const wchar_t* at = text;; ++at) {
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
    return dot && dot != part ? dot : part + std::wcslen(part);
}
