#pragma once
// The host's system variables: a table of typed variables (short, long,
// real, text, 2D or 3D point) with a default, a read-only flag and a range,
// looked up without regard to case. Where a value lives depends on the
// variable, as in the CAD host:
//   - per drawing (LASTPOINT, LUNITS ...): each document has its own, those
//     the drawing database keeps in its header read and set there;
//   - per session (CMDECHO, ERRNO ...): one value while the host runs;
//   - saved (PICKFIRST, PICKADD ...): kept in the registry below the current
//     profile's key "Variables", read at start and written at each change,
//     so a value set in one run is there in the next;
//   - computed: read-only, answered by a function of the host or a module.
#include <drawing/DbObjectId.h>
#include <drawing/ResBuf.h>
#include <win32/Types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A module's getter of a computed variable: a new result buffer that the
// registry releases (odutRelRb) after reading it; null when there is no value.
typedef resbuf* (*KvSysVarGetter)();

// The page setup dialog a module offers the host: the layout, the parent
// window and whether the page setup manager is wanted; 1 for OK, 0 for
// another end, -1 when a layout was needed and none given.
typedef int (*KvPageSetupHook)(OdDbObjectId layoutId, HWND parent, int showManager);

enum class KvSysVarStorage { kDrawing, kSession, kSaved, kComputed };

// Inclusive bounds of a number; none when not bounded.
struct KvSysVarLimits {
    bool bounded = false;
    double min = 0.0;
    double max = 0.0;
};

namespace zarn::host {
struct SysVarValue;
struct SysVarEntry;
class DrawingVariables;
struct DrawingStore;
}

class CJwSysVarRegistry {
public:
    CJwSysVarRegistry();
    ~CJwSysVarRegistry();
    CJwSysVarRegistry(const CJwSysVarRegistry&) = delete;
    CJwSysVarRegistry& operator=(const CJwSysVarRegistry&) = delete;

    // RTNORM with the value in `out` (a text is a new copy that `out` owns),
    // RTERROR for an unknown name, a null argument or a computed variable
    // without value.
    int getVar(const wchar_t* name, resbuf* out) const;

    // RTNORM; RTERROR for an unknown name, a null argument or a value of
    // another type (integers of either width are one type, reals also take
    // integers and angles, points take 2D and 3D points); RTREJ for a
    // read-only variable or a value out of the variable's range.
    int setVar(const wchar_t* name, const resbuf* value);

    // A computed read-only variable of a module. Adding a name that is
    // already a computed variable replaces its getter; false for a name of
    // another kind of variable, or a null argument.
    bool addReadOnlyVariable(const wchar_t* name, KvSysVarGetter getter);

    // Removes a computed variable of a module; false for any other name.
    bool removeVariable(const wchar_t* name);

    // A variable of the host's own: its type is the default value's type.
    // False when the name is taken or the default is not a variable type.
    bool addVariable(const wchar_t* name, KvSysVarStorage storage, const resbuf* defaultValue,
                     bool readOnly = false, KvSysVarLimits limits = {});

    bool has(const wchar_t* name) const;
    bool isReadOnly(const wchar_t* name) const;
    // The result-buffer type of the variable's values; RTNONE when unknown.
    short typeOf(const wchar_t* name) const;
    bool limitsOf(const wchar_t* name, KvSysVarLimits& limits) const;
    // The names as spelled in the table, sorted.
    std::vector<std::wstring> names() const;

    // Reads the saved variables from the current profile; values that are
    // missing or do not fit the variable keep the default.
    void loadSaved();
    // Every session and saved variable back to its default, computed
    // variables of modules forgotten (a fresh host).
    void reset();

    // The host's own computed variables (CMDACTIVE, DWGNAME ...).
    using HostGetter = std::function<bool(zarn::host::SysVarValue&)>;
    void addHostComputed(const wchar_t* name, short type, HostGetter getter);

    // The page setup callback; null removes it.
    void setPageSetupHook(KvPageSetupHook hook) { m_pageSetupHook = hook; }
    KvPageSetupHook pageSetupHook() const { return m_pageSetupHook; }

private:
    zarn::host::SysVarEntry* find(const wchar_t* name) const;
    zarn::host::DrawingVariables& drawingVariables() const;
    zarn::host::DrawingStore drawingStore() const;
    bool readValue(const zarn::host::SysVarEntry& entry, zarn::host::SysVarValue& value) const;
    void seed();

    // Adds the entry under its upper-case name (replacing one of that name).
    void put(std::unique_ptr<zarn::host::SysVarEntry> entry);

    // By upper-case name; found by a name's view, without a copy.
    std::map<std::wstring, std::unique_ptr<zarn::host::SysVarEntry>, std::less<>> m_entries;
    // The same entries hashed by m_entries' keys: commands look names up all the time.
    std::unordered_map<std::wstring_view, zarn::host::SysVarEntry*> m_byName;
    std::unique_ptr<zarn::host::DrawingVariables> m_noDocumentValues;
    KvPageSetupHook m_pageSetupHook = nullptr;
};
