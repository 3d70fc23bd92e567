#pragma once
// The host's function table (CJwSystem::hostFunctions): services modules
// call by function rather than by name.
#include <oda/OdArray.h>
#include <oda/OdString.h>

// One plot style table the service lists.
struct CJwPlotStyleTable {
    OdString path;  // Windows form
};

// The plot style tables of the profile: the ".ctb" and ".stb" files of the
// folders of the environment value "PrinterStyleSheetDir" (host/
// EnvironmentValues.h), folder by folder, each folder's files in the
// case-insensitive order of their names. Only the list is offered here;
// reading and writing tables is the plot style editor's.
class CJwPlotStyleTableService {
public:
    virtual ~CJwPlotStyleTableService() = default;
    // Reads the list again; its number of tables.
    virtual int prepareList();
    virtual int count() const;
    // The table at index; null outside the list. Valid until the next prepareList.
    virtual const CJwPlotStyleTable* tableAt(int index) const;
    // Its path; empty for null.
    virtual OdString tablePath(const CJwPlotStyleTable* table) const;

private:
    OdArray<CJwPlotStyleTable> m_tables;
};

class CJwHostFunctions {
public:
    CJwPlotStyleTableService* plotStyleTableService() { return &m_plotStyleTables; }

private:
    CJwPlotStyleTableService m_plotStyleTables;
};
