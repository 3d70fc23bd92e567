#include "ShownPaths.h"

#include <win32/Utf16.h>

#include <sys/stat.h>

#include <cwctype>

namespace zarn::host {

namespace {

bool startsAWord(const std::wstring& text, size_t at)
{
    if (at == 0)
        return true;
    const wchar_t before = text[at - 1];
    // Chinese texts put a full-width colon, bracket or comma straight
    // before a path, with no blank.
    return std::iswspace(before) || before == L'<' || before == L'"' || before == L'\'' || before == L'(' ||
           before == L'[' || before == L'=' || before == L'\u201C' || before == L'\uFF1A' || before == L'\uFF08' ||
           before == L'\uFF0C' || before == L'\u3001';
}

bool endsAPath(wchar_t c)
{
    return c == L'\n' || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'\u201D';
}

// Whether "/NAME" (the first folder of the path starting at `at`) exists.
bool rootFolderExists(const std::wstring& text, size_t at)
{
    size_t end = at + 1;
    while (end < text.size() && text[end] != L'\\' && text[end] != L'/' && !endsAPath(text[end]))
        ++end;
    if (end == at + 1 || end == text.size() || text[end] == L'\n')
        return false;   // a lone name is no full path
    struct stat status {};
    const std::string folder = "/" + zarnToUtf8(text.substr(at + 1, end - at - 1));
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::wstring withNativePaths(const std::wstring& text)
{
    if (text.find(L'\\') == std::wstring::npos)
        return text;
    std::wstring shown;
    shown.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t root = std::wstring::npos;   // where the path's first '\' stands
        if (text[i] == L'\\' && startsAWord(text, i)) {
            root = i;
        } else if (std::iswalpha(text[i]) && i + 2 < text.size() && text[i + 1] == L':' && text[i + 2] == L'\\' &&
                   startsAWord(text, i)) {
            root = i + 2;   // the drive is dropped
        }
        if (root == std::wstring::npos || !rootFolderExists(text, root)) {
            shown += text[i++];
            continue;
        }
        size_t end = root;
        while (end < text.size() && !endsAPath(text[end]))
            ++end;
        for (size_t k = root; k < end; ++k)
            shown += text[k] == L'\\' ? L'/' : text[k];
        i = end;
    }
    return shown;
}

}  // namespace zarn::host
