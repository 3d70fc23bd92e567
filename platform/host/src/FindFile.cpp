/*
 * Finds a regular file and writes its normalized path to the caller's buffer. An absolute name is
 * the only candidate; a relative one is tried under the current directory, the drawing's folder
 * and the executable's folder, in that order.
 */
#include <host/FindFile.h>
#include <host/SysVars.h>

#include <drawing/ResBuf.h>

#include <win32/Module.h>
#include <win32/Utf16.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Forward slashes let std::filesystem split the path also where a backslash is an ordinary
// character.
std::filesystem::path fileSystemPath(const std::wstring& windowsPath)
{
    std::wstring path = windowsPath;
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
    return std::filesystem::path(path);
}

std::wstring drawingFolder()
{
    resbuf value{};
    if (kvedGetVar(L"DWGPREFIX", &value) != RTNORM || value.restype != RTSTR || !value.resval.rstring)
        return {};
    // Copy the text before releasing the string it comes from.
    std::wstring folder = value.resval.rstring;
    odutDelString(value.resval.rstring);
    return folder;
}

}  // namespace

int kvedFindFile(const wchar_t* name, wchar_t* result, size_t size)
{
    if (!name || !*name || !result || size == 0)
        return RTERROR;
    const std::filesystem::path file = fileSystemPath(name);
    std::vector<std::filesystem::path> candidates;
    if (file.is_absolute()) {
        candidates.push_back(file);
    } else {
        std::error_code error;
        candidates.push_back(std::filesystem::current_path(error) / file);
        const std::wstring folder = drawingFolder();
        if (!folder.empty())
            candidates.push_back(fileSystemPath(folder) / file);
        candidates.push_back(std::filesystem::path(zarnExecutableFolder()) / file);
    }
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error))
            continue;
        const std::wstring found = candidate.lexically_normal().wstring();
        // The first match decides: if its path does not fit, later candidates are not tried.
        if (found.size() + 1 > size)
            return RTERROR;
        found.copy(result, found.size());
        // std::wstring::copy writes no terminator.
        result[found.size()] = L'\0';
        return RTNORM;
    }
    return RTERROR;
}
