#pragma once
// One variable of the host's table.
#include "SysVarValue.h"

#include <host/SysVarRegistry.h>

#include <drawing/DbHeaderAccess.h>
#include <drawing/OdString.h>

#include <string>
#include <vector>

namespace zarn::host {

struct SysVarEntry {
    std::wstring name;               // as spelled in the table
    std::wstring upperName;          // its key
    const ZarnHeaderVariable* header = nullptr;  // the key in the drawing's header; null for none
    KvSysVarStorage storage = KvSysVarStorage::kSession;
    SysVarValue defaultValue;        // its type is the variable's type
    bool readOnly = false;
    KvSysVarLimits limits;
    SysVarValue value;               // of session and saved variables
    CJwSysVarRegistry::HostGetter hostGetter;   // computed by the host
    KvSysVarGetter moduleGetter = nullptr;      // computed by a module
};

// The variables the host starts with.
std::vector<SysVarEntry> hostSysVarTable();

// Saved variables in the registry, below the current profile's key.
bool readSavedValue(const SysVarEntry& entry, SysVarValue& value);
void writeSavedValue(const SysVarEntry& entry, const SysVarValue& value);

}  // namespace zarn::host
