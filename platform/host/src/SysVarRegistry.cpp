/*
 * Holds the system variables under their upper-case names and answers reads and writes of them.
 * Each name goes through find, and the entry's storage then decides where the value lives: in the
 * current drawing, in the entry itself, or in a getter that computes it. A write is checked in
 * full before reactors hear of it, and they are told again when it is done or has failed. Seeding
 * sets only defaults; values saved in the profile come in through loadSaved, or through
 * addVariable for variables added later.
 */
#include <host/SysVarRegistry.h>

#include "CommandState.h"
#include "DrawingVariables.h"
#include "ExtentsVariables.h"
#include "SysVarEntry.h"
#include "TextUtil.h"
#include "ViewVariables.h"
#include "cmdstack/CommandVariables.h"

#include <host/Documents.h>
#include <host/EditorReactor.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <string_view>

using zarn::host::DrawingStore;
using zarn::host::DrawingVariables;
using zarn::host::SysVarEntry;
using zarn::host::SysVarValue;

namespace {

bool isVariableType(short type)
{
    return type == RTSHORT || type == RTLONG || type == RTREAL || type == RTSTR || type == RTPOINT
        || type == RT3DPOINT;
}

bool withinLimits(const SysVarEntry& entry, const SysVarValue& value)
{
    // The range of the type holds even for a variable without limits: 40000 is refused for an
    // RTSHORT but passes as an RTLONG.
    if (value.type == RTSHORT && (value.integer < -32768 || value.integer > 32767))
        return false;
    if (value.type == RTLONG && (value.integer < INT32_MIN || value.integer > INT32_MAX))
        return false;
    if (!entry.limits.bounded)
        return true;
    if (value.isInteger())
        return value.integer >= entry.limits.min && value.integer <= entry.limits.max;
    // Both ends are allowed. A NaN fails the comparisons and so is refused, though only where the
    // variable is bounded.
    if (value.type == RTREAL)
        return value.real >= entry.limits.min && value.real <= entry.limits.max;
    // Limits say nothing about texts and points, so these pass.
    return true;
}

KvApDocument* variableDocument()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->curDocument() : nullptr;
}

std::wstring folderOf(const std::wstring& path)
{
    // The separator stays in the result: "C:\jobs\a.dxf" gives "C:\jobs\", and a bare "a.dxf"
    // gives an empty text.
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

CJwSysVarRegistry::CJwSysVarRegistry()
    : m_noDocumentValues(std::make_unique<DrawingVariables>())
{
    seed();
}

CJwSysVarRegistry::~CJwSysVarRegistry() = default;

void CJwSysVarRegistry::seed()
{
    // The index goes first, as it holds bare pointers to the entries that m_entries owns.
    m_byName.clear();
    m_entries.clear();
    for (SysVarEntry& entry : zarn::host::hostSysVarTable())
        put(std::make_unique<SysVarEntry>(std::move(entry)));

    // Computed variables come after the table because put replaces an entry of the same name, so
    // the later one stands.
    addHostComputed(L"CMDACTIVE", RTSHORT, [](SysVarValue& value) {
        value = SysVarValue::ofShort(zarn::host::commandActiveFlags());
        return true;
    });
    // 1 while the current drawing has changes not yet saved.
    addHostComputed(L"DBMOD", RTSHORT, [](SysVarValue& value) {
        const KvApDocument* document = variableDocument();
        value = SysVarValue::ofShort(document && document->hasUnsavedChanges() ? 1 : 0);
        return true;
    });
    addHostComputed(L"DWGNAME", RTSTR, [](SysVarValue& value) {
        const KvApDocument* document = variableDocument();
        value = SysVarValue::ofText(document ? document->docTitle() : L"");
        return true;
    });
    addHostComputed(L"DWGPREFIX", RTSTR, [](SysVarValue& value) {
        const KvApDocument* document = variableDocument();
        value = SysVarValue::ofText(folderOf(document ? document->fileName() : L"").c_str());
        return true;
    });
    zarn::host::addViewVariables(*this);
    zarn::host::addExtentsVariables(*this);
    zarn::host::addCommandVariables(*this);
}

void CJwSysVarRegistry::addHostComputed(const wchar_t* name, short type, HostGetter getter)
{
    auto entry = std::make_unique<SysVarEntry>();
    entry->name = name;
    entry->storage = KvSysVarStorage::kComputed;
    // typeOf answers from this field without running the getter, so the type given here must be
    // the one the getter produces.
    entry->defaultValue.type = type;
    entry->readOnly = true;
    entry->hostGetter = std::move(getter);
    put(std::move(entry));
}

void CJwSysVarRegistry::put(std::unique_ptr<SysVarEntry> entry)
{
    entry->upperName = zarn::host::toUpper(entry->name);
    entry->header = zarnHeaderVariable(OdString(entry->upperName.c_str()));
    // Copied before the move: the next call hands the entry over, so the key can't be read through
    // it there.
    const std::wstring key = entry->upperName;
    const auto placed = m_entries.insert_or_assign(key, std::move(entry)).first;
    // For a name already present, insert_or_assign has just destroyed the former entry, so the
    // index must be turned to the new one. A pointer that find gave out earlier for that name is
    // no longer valid.
    m_byName[placed->first] = placed->second.get();
}

SysVarEntry* CJwSysVarRegistry::find(const wchar_t* name) const
{
    if (!name || !*name)
        return nullptr;
    // Commands read variables all the time: the name is folded in place,
    // as toUpper folds it, and looked up without a copy.
    wchar_t upper[64];
    size_t length = 0;
    for (const wchar_t* c = name; *c; ++c) {
        // 64 characters fit; a 65th ends the search before it would be written past the buffer.
        if (length == sizeof upper / sizeof upper[0])
            return nullptr;  // longer than any variable's name
        const wchar_t ch = *c;
        upper[length++] = ch >= L'a' && ch <= L'z' ? static_cast<wchar_t>(ch - L'a' + L'A')
                          : ch < 0x80            ? ch
                                                 : static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    }
    // The buffer has no terminating zero, so the view carries the length.
    const auto it = m_byName.find(std::wstring_view(upper, length));
    return it == m_byName.end() ? nullptr : it->second;
}

DrawingVariables& CJwSysVarRegistry::drawingVariables() const
{
    KvApDocument* document = variableDocument();
    return document ? document->drawingVariables() : *m_noDocumentValues;
}

// The current drawing's variables: its header, then its own values.
DrawingStore CJwSysVarRegistry::drawingStore() const
{
    KvApDocument* document = variableDocument();
    // Without a document there is no header to use: the store gets a null database and the
    // registry's own values.
    if (!document)
        return {nullptr, *m_noDocumentValues};
    return {document->database(), document->drawingVariables()};
}

bool CJwSysVarRegistry::readValue(const SysVarEntry& entry, SysVarValue& value) const
{
    switch (entry.storage) {
    case KvSysVarStorage::kDrawing:
        // When the drawing gives no value the default stands in, so reading a drawing variable
        // always succeeds.
        if (!zarn::host::readDrawingVariable(drawingStore(), entry.upperName, entry.header,
                                             entry.defaultValue.type, value))
            value = entry.defaultValue;
        return true;
    case KvSysVarStorage::kSession:
    case KvSysVarStorage::kSaved:
        value = entry.value;
        return true;
    case KvSysVarStorage::kComputed:
        if (entry.hostGetter)
            return entry.hostGetter(value);
        if (entry.moduleGetter) {
            // The getter hands its resbuf over: it is released here once the value is taken out,
            // so a module must not return one it still uses. The type comes from the result
            // itself, since such an entry declares none.
            resbuf* computed = entry.moduleGetter();
            const bool read = computed && SysVarValue::fromResbuf(computed, computed->restype, value);
            odutRelRb(computed);
            return read;
        }
        return false;
    }
    return false;
}

int CJwSysVarRegistry::getVar(const wchar_t* name, resbuf* out) const
{
    const SysVarEntry* entry = find(name);
    if (!entry || !out)
        return RTERROR;
    SysVarValue value;
    if (!readValue(*entry, value) || !value.toResbuf(out))
        return RTERROR;
    return RTNORM;
}

// RTERROR means an unknown name, a null argument or a value that doesn't convert to the variable's
// type; RTREJ means read-only or out of range. ORTHOMODE, limited to 0 to 1, rejects 2 this way.
// Up to the first notice nothing has changed.
int CJwSysVarRegistry::setVar(const wchar_t* name, const resbuf* given)
{
    SysVarEntry* entry = find(name);
    if (!entry || !given)
        return RTERROR;
    if (entry->readOnly)
        return RTREJ;
    SysVarValue value;
    if (!SysVarValue::fromResbuf(given, entry->defaultValue.type, value))
        return RTERROR;
    if (!withinLimits(*entry, value))
        return RTREJ;
    // Must stand before the notice: the switch below leaves a computed variable without a closing
    // fireSysVarChanged, so reactors would wait for a change that never ends.
    if (entry->storage == KvSysVarStorage::kComputed)
        return RTREJ;
    // Sent before the write, so a reactor that reads the variable now still gets the old value.
    if (OdEditor* editor = odedEditor())
        editor->fireSysVarWillChange(entry->name.c_str());

    switch (entry->storage) {
    case KvSysVarStorage::kDrawing: {
        const int status = zarn::host::writeDrawingVariable(drawingStore(), entry->upperName, entry->header, value);
        if (status != RTNORM) {
            // Those told it would change hear that it did not.
            if (OdEditor* editor = odedEditor())
                editor->fireSysVarChanged(entry->name.c_str(), false);
            return status;
        }
        break;
    }
    case KvSysVarStorage::kSession:
        entry->value = value;
        break;
    case KvSysVarStorage::kSaved:
        // The entry is what readValue answers from; the profile copy serves later loads. With no
        // profile key nothing is written there, and the new value still holds in memory.
        entry->value = value;
        zarn::host::writeSavedValue(*entry, value);
        break;
    case KvSysVarStorage::kComputed:
        return RTREJ;
    }
    if (OdEditor* editor = odedEditor())
        editor->fireSysVarChanged(entry->name.c_str(), true);
    return RTNORM;
}

bool CJwSysVarRegistry::addReadOnlyVariable(const wchar_t* name, KvSysVarGetter getter)
{
    if (!name || !*name || !getter)
        return false;
    if (SysVarEntry* existing = find(name)) {
        // Only a variable that a module computes may get a new getter. Those of the table, of the
        // host and of addVariable have no moduleGetter and are refused.
        if (!existing->moduleGetter)
            return false;
        existing->moduleGetter = getter;
        return true;
    }
    auto entry = std::make_unique<SysVarEntry>();
    entry->name = name;
    entry->storage = KvSysVarStorage::kComputed;
    entry->readOnly = true;
    entry->moduleGetter = getter;
    put(std::move(entry));
    return true;
}

bool CJwSysVarRegistry::removeVariable(const wchar_t* name)
{
    const SysVarEntry* entry = find(name);
    if (!entry || !entry->moduleGetter)
        return false;
    const auto it = m_entries.find(entry->upperName);
    // The index entry goes before the variable it points to, and while the iterator still gives
    // the key.
    m_byName.erase(it->first);
    m_entries.erase(it);
    return true;
}

bool CJwSysVarRegistry::addVariable(const wchar_t* name, KvSysVarStorage storage,
                                    const resbuf* defaultValue, bool readOnly, KvSysVarLimits limits)
{
    // A taken name is refused here because put would silently replace the entry. Computed storage
    // is refused because there is no getter to go with it.
    if (!name || !*name || !defaultValue || find(name) || storage == KvSysVarStorage::kComputed)
        return false;
    if (!isVariableType(defaultValue->restype))
        return false;
    auto entry = std::make_unique<SysVarEntry>();
    if (!SysVarValue::fromResbuf(defaultValue, defaultValue->restype, entry->defaultValue))
        return false;
    entry->name = name;
    entry->storage = storage;
    entry->readOnly = readOnly;
    entry->limits = limits;
    entry->value = entry->defaultValue;
    // A variable added after loadSaved has run picks up its stored value here. Name, default and
    // limits must be set by now: the read looks up the name and expects the default's type, and
    // the limits decide whether the stored value is taken.
    if (storage == KvSysVarStorage::kSaved) {
        SysVarValue stored;
        if (zarn::host::readSavedValue(*entry, stored) && withinLimits(*entry, stored))
            entry->value = stored;
    }
    put(std::move(entry));
    return true;
}

bool CJwSysVarRegistry::has(const wchar_t* name) const
{
    return find(name) != nullptr;
}

bool CJwSysVarRegistry::isReadOnly(const wchar_t* name) const
{
    const SysVarEntry* entry = find(name);
    return entry && entry->readOnly;
}

short CJwSysVarRegistry::typeOf(const wchar_t* name) const
{
    const SysVarEntry* entry = find(name);
    if (!entry)
        return RTNONE;
    // A module's variable declares no type, so its getter is run to learn it; RTNONE if that
    // fails.
    if (entry->moduleGetter) {
        SysVarValue value;
        return readValue(*entry, value) ? value.type : RTNONE;
    }
    return entry->defaultValue.type;
}

bool CJwSysVarRegistry::limitsOf(const wchar_t* name, KvSysVarLimits& limits) const
{
    const SysVarEntry* entry = find(name);
    if (!entry)
        return false;
    limits = entry->limits;
    return true;
}

std::vector<std::wstring> CJwSysVarRegistry::names() const
{
    std::vector<std::wstring> result;
    for (const auto& [key, entry] : m_entries)
        result.push_back(entry->name);
    // Sorted without regard to case because names keep their spelling, such as PltMaskBltSupport
    // among upper-case ones.
    std::sort(result.begin(), result.end(), zarn::host::NoCaseLess());
    return result;
}

// Run this again when the profile changes. A variable the profile lacks, or holds with a wrong
// type or out of range, goes back to its default rather than keeping the earlier profile's value:
// a stored 100 for AUTOSNAP, limited to 0 to 63, gives 63. Reactors are not told.
void CJwSysVarRegistry::loadSaved()
{
    for (auto& [key, entry] : m_entries) {
        if (entry->storage != KvSysVarStorage::kSaved)
            continue;
        SysVarValue stored;
        if (zarn::host::readSavedValue(*entry, stored) && withinLimits(*entry, stored))
            entry->value = stored;
        else
            entry->value = entry->defaultValue;
    }
}

void CJwSysVarRegistry::reset()
{
    // This also drops the variables that modules added, which must be added again, and leaves
    // saved ones at their defaults until loadSaved runs.
    seed();
    m_noDocumentValues->clear();
    m_pageSetupHook = nullptr;
}
