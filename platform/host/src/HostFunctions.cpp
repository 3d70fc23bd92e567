/*
 * Lists plot style and pen files from the configured folders, and the installed fonts with the
 * attributes Windows uses to describe them. In both lists prepareList must run first: it empties
 * and refills the list and returns its size, and the index lookups then serve from it, giving null
 * outside the range. A pointer from an earlier lookup must not be used after prepareList runs
 * again.
 */
#include <host/HostFunctions.h>

#include <host/EnvironmentValues.h>
#include <host/PathText.h>
#include <host/StatusCodes.h>

#include <win32/Files.h>
#include <win32/GdiFonts.h>
#include <win32/Strings.h>

#include <vector>

namespace {

bool isStyleTable(const wchar_t* name)
{
    const wchar_t* extension = kvutPathFindExtension(name);
    return extension && (_wcsicmp(extension, L".ctb") == 0 || _wcsicmp(extension, L".stb") == 0);
}

bool isPenSettings(const wchar_t* name)
{
    const wchar_t* extension = kvutPathFindExtension(name);
    return extension && _wcsicmp(extension, L".pcp") == 0;
}

}  // namespace

int CJwPlotStyleTableService::prepareList()
{
    m_tables.clear();
    std::vector<wchar_t> value(4096, L'\0');
    // If the setting cannot be read, the list stays emptied, so callers see zero tables rather
    // than stale ones.
    if (kvedGetEnv(L"PrinterStyleSheetDir", value.data(), static_cast<int>(value.size())) != RTNORM)
        return 0;
    OdArray<OdString> folders;
    kvutSplitString(value.data(), L";", folders);
    for (OdString folder : folders) {
        if (folder[folder.getLength() - 1] != L'\\' && folder[folder.getLength() - 1] != L'/')
            folder += L'\\';
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((folder + L"*.*").c_str(), &found);
        // A folder that cannot be searched is skipped and the remaining ones still count.
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            const bool pens = isPenSettings(found.cFileName);
            // The flag is true for .pcp files and false for .ctb and .stb.
            if (pens || isStyleTable(found.cFileName))
                m_tables.append(CJwPlotStyleTable{folder + found.cFileName, pens});
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return static_cast<int>(m_tables.size());
}

int CJwPlotStyleTableService::count() const { return static_cast<int>(m_tables.size()); }

const CJwPlotStyleTable* CJwPlotStyleTableService::tableAt(int index) const
{
    return index >= 0 && index < count() ? &m_tables[static_cast<unsigned>(index)] : nullptr;
}

OdString CJwPlotStyleTableService::tablePath(const CJwPlotStyleTable* table) const
{
    return table ? table->path : OdString();
}

bool CJwPlotStyleTableService::isFlagged(const CJwPlotStyleTable* table) const
{
    return table && table->flagged;
}

int CJwFontList::prepareList()
{
    m_items.clear();
    for (const std::wstring& face : zarnInstalledFontFaces())
        m_items.emplace_back(OdString(face.c_str()), true);
    return count();
}

unsigned char CJwFontItem::charSet() const
{
    // A leading @ marks the vertical variant of a Windows font, so @SimSun is compared as SimSun
    // and also gives 134.
    const OdString face = m_faceName.c_str()[0] == L'@' ? m_faceName.mid(1) : m_faceName;
    return face.iCompare(L"SimSun") == 0 ? 134 : 0;   // GB2312_CHARSET, ANSI_CHARSET
}

unsigned char CJwFontItem::pitchAndFamily() const
{
    if (m_faceName.iCompare(L"Courier New") == 0)
        return 0x31;   // FIXED_PITCH | FF_MODERN
    // Asking charSet instead of comparing the name makes @SimSun count as well.
    if (m_faceName.iCompare(L"Times New Roman") == 0 || charSet() == 134)
        return 0x12;   // VARIABLE_PITCH | FF_ROMAN
    return 0x22;       // VARIABLE_PITCH | FF_SWISS
}

const CJwFontItem* CJwFontList::itemAt(int index) const
{
    return index >= 0 && index < count() ? &m_items[static_cast<size_t>(index)] : nullptr;
}
