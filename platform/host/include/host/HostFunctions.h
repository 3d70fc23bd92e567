#pragma once
// The host's function table (CJwSystem::hostFunctions): services modules
// call by function rather than by name.
#include <host/PlotStyleTables.h>

#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <vector>

// One plot style table the service lists.
struct CJwPlotStyleTable {
    OdString path;  // Windows form
    bool flagged = false;  // a pen settings file, not a table
};

// The plot style table service (function 887). It lists the plot style
// tables of the profile: the ".ctb" and ".stb" files of the folders of the
// environment value "PrinterStyleSheetDir" (host/EnvironmentValues.h),
// folder by folder, each folder's files in the case-insensitive order of
// their names, and flagged among them the pen settings files (".pcp")
// that a table can be made from. It makes, reads and writes tables (host/PlotStyleTables.h);
// the caller releases each table it receives.
class CJwPlotStyleTableService {
public:
    virtual ~CJwPlotStyleTableService() = default;
    // A new table, colour-dependent or named.
    virtual KvPlotStyleTable* create(bool colorDependent);
    // The table of the file (Windows path); null for a missing or unreadable file.
    virtual KvPlotStyleTable* open(const OdString& path);
    // A table made from a pen settings file (".pcp", ".pc2"): colour-dependent
    // or named (its styles named after `naming`); widthsAdjusted learns
    // whether pen widths were moved to the nearest lineweights a table
    // offers. Null for a file that cannot be read. The formats of these
    // files have no public description, so the host reads none of them:
    // every file answers null.
    virtual KvPlotStyleTable* importPens(const OdString& path, bool colorDependent, bool* widthsAdjusted,
                                         const OdString& naming);
    // Writes the table to the file whole (a temporary file renamed over
    // it), so that a failed save leaves the old file as it was; the table
    // then names that file. False on failure.
    virtual bool save(KvPlotStyleTable* table, const OdString& path);

    // Reads the list again; its number of tables.
    virtual int prepareList();
    virtual int count() const;
    // The table at index; null outside the list. Valid until the next prepareList.
    virtual const CJwPlotStyleTable* tableAt(int index) const;
    // Its path; empty for null.
    virtual OdString tablePath(const CJwPlotStyleTable* table) const;
    // Whether it is a pen settings file rather than a table; false for null.
    virtual bool isFlagged(const CJwPlotStyleTable* table) const;

private:
    OdArray<CJwPlotStyleTable> m_tables;
};

// One font face of the host's font list.
class CJwFontItem {
public:
    CJwFontItem(const OdString& faceName, bool usable) : m_faceName(faceName), m_usable(usable) {}
    virtual ~CJwFontItem() = default;
    // Whether text can be drawn with it.
    virtual bool isUsable() const { return m_usable; }
    virtual OdString faceName() const { return m_faceName; }
    // What a logical font of the face takes: regular weight, upright, the
    // character set and pitch and family of the face (the Chinese faces
    // GB2312, the others ANSI; Courier New fixed, the others variable).
    virtual int weight() const { return 400; }
    virtual bool isItalic() const { return false; }
    virtual unsigned char charSet() const;
    virtual unsigned char pitchAndFamily() const;

private:
    OdString m_faceName;
    bool m_usable;
};

// The font list (function 886): the font faces installed on the system
// (the GDI stand-in's, zarnInstalledFontFaces), read afresh by each call of
// prepareList.
class CJwFontList {
public:
    virtual ~CJwFontList() = default;
    // Reads the list again; its number of faces.
    virtual int prepareList();
    virtual int count() const { return static_cast<int>(m_items.size()); }
    // The face at index; null outside the list.
    virtual const CJwFontItem* itemAt(int index) const;

private:
    std::vector<CJwFontItem> m_items;
};

class CJwHostFunctions {
public:
    // Function 886.
    CJwFontList* fontList() { m_fontList.prepareList(); return &m_fontList; }
    // Function 887.
    CJwPlotStyleTableService* plotStyleTableService() {
        return m_replacedPlotStyleTables ? m_replacedPlotStyleTables : &m_plotStyleTables;
    }
    // For tests: a service in place of the host's own (null: the host's
    // again); the caller keeps it alive while it serves.
    void replacePlotStyleTableService(CJwPlotStyleTableService* service) { m_replacedPlotStyleTables = service; }

private:
    CJwFontList m_fontList;
    CJwPlotStyleTableService m_plotStyleTables;
    CJwPlotStyleTableService* m_replacedPlotStyleTables = nullptr;
};
