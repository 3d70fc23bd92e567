#pragma once
// A drawing's system variables. Those the drawing database keeps in its
// header live there alone (OdDbDatabase::getSysVar, setSysVar), so SETVAR,
// the system's code and the drawing file see one value; the others are kept
// per document here. Without a document every value is kept here.
#include "SysVarValue.h"

#include <drawing/DbHeaderAccess.h>
#include <drawing/OdString.h>

#include <map>
#include <string>

class OdDbDatabase;
class KvApDocument;

namespace zarn::host {

class DrawingVariables {
public:
    // Null when the drawing has no value of its own.
    const SysVarValue* find(const std::wstring& upperName) const
    {
        const auto it = m_values.find(upperName);
        return it == m_values.end() ? nullptr : &it->second;
    }
    void set(const std::wstring& upperName, const SysVarValue& value) { m_values[upperName] = value; }
    void clear()
    {
        m_values.clear();
        m_layoutViewport = 0;
    }

    // The layout's CVPORT while model space shows (TILEMODE 1), which
    // entering the layout again takes back; 0 for none.
    long long layoutViewport() const { return m_layoutViewport; }
    void setLayoutViewport(long long number) { m_layoutViewport = number; }

private:
    std::map<std::wstring, SysVarValue> m_values;
    long long m_layoutViewport = 0;
};

// Where one drawing keeps its variables: its database's header (null for
// none) and its own values.
struct DrawingStore {
    OdDbDatabase* database = nullptr;
    DrawingVariables& own;
};

// The drawing's value of a variable, as the type `wanted`; false when the
// drawing holds none (the variable has its default). `header` is
// `upperName` looked up once in the header (zarnHeaderVariable,
// null when the header has no such variable), which variables are read
// through all the time.
bool readDrawingVariable(const DrawingStore& store, const std::wstring& upperName,
                         const ZarnHeaderVariable* header, short wanted, SysVarValue& value);

// RTNORM, or RTREJ when the header refuses the value (out of its range, a
// record that does not exist); a refused value changes nothing.
int writeDrawingVariable(const DrawingStore& store, const std::wstring& upperName,
                         const ZarnHeaderVariable* header, const SysVarValue& value);

// A short variable of the document's drawing, else a new drawing's value.
long long drawingShort(KvApDocument& document, const wchar_t* upperName, long long newDrawingValue);

}  // namespace zarn::host
