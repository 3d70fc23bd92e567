#pragma once
// A drawing's own values of the per-drawing system variables; a variable
// without a value here has its default. (The drawing database will hold
// these as its header values.)
#include "SysVarValue.h"

#include <map>
#include <string>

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
    void clear() { m_values.clear(); }

private:
    std::map<std::wstring, SysVarValue> m_values;
};

}  // namespace zarn::host
