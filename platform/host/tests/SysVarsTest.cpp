/*
 * Checks the system variables: their types, defaults, ranges and refusals, and where their values
 * live. Reads and writes go by name through kvedGetVar and kvedSetVar with a resbuf carrying type
 * and value, or through the fixture's short helpers. Some variables belong to a drawing, some to
 * the session, and some are saved below the current profile's Variables key; the later tests
 * follow those last ones through restarts, profile changes and registry edits made behind the
 * host. Modules can also add variables computed on each read.
 */
#include "HostTestSupport.h"

#include <drawing/ResBuf.h>

#include <testing/TestSupport.h>
#include <win32/RegistryStore.h>

#include <cmath>
#include <optional>
#include <string>
#include <cwchar>

namespace {

class SysVarsTest : public HostTest {};

struct TypeCase {
    const wchar_t* name;
    // The restype that kvedGetVar must put into the buffer for this variable.
    short type;
};

class SysVarType : public SysVarsTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SysVarType, ReadsAsItsType)
{
    // Made with RTNONE, so the type found afterwards was set by the read and not by the test.
    resbuf* value = odutNewRb(RTNONE);
    ASSERT_EQ(kvedGetVar(GetParam().name, value), RTNORM);
    EXPECT_EQ(value->restype, GetParam().type);
    odutRelRb(value);
}

// LASTPOINT is kept as a 3D point and LIMMAX as a 2D one, so their codes differ. CMDACTIVE and
// DWGNAME cannot be set, but read like the others.
INSTANTIATE_TEST_SUITE_P(Table, SysVarType,
                         ::testing::Values(TypeCase{L"LUNITS", RTSHORT}, TypeCase{L"FACETRES", RTREAL},
                                           TypeCase{L"CLAYER", RTSTR}, TypeCase{L"LASTPOINT", RT3DPOINT},
                                           TypeCase{L"LIMMAX", RTPOINT}, TypeCase{L"CMDACTIVE", RTSHORT},
                                           TypeCase{L"DWGNAME", RTSTR}));

TEST_F(SysVarsTest, DefaultsAreThoseOfANewDrawing)
{
    EXPECT_EQ(shortVar(L"LUNITS"), 2);
    EXPECT_EQ(shortVar(L"LUPREC"), 4);
    EXPECT_EQ(shortVar(L"AUNITS"), 0);
    EXPECT_EQ(shortVar(L"DIMZIN"), 0);
    EXPECT_EQ(shortVar(L"CMDECHO"), 1);
    EXPECT_EQ(shortVar(L"PICKFIRST"), 1);
    EXPECT_EQ(shortVar(L"PICKADD"), 2);
    EXPECT_EQ(shortVar(L"ISOLINES"), 4);
    EXPECT_DOUBLE_EQ(realVar(L"FACETRES"), 0.5);
    EXPECT_EQ(shortVar(L"CMDACTIVE"), 0);
}

TEST_F(SysVarsTest, MeshConeAndCylinderDivisionsHaveTheirDefaultsAndRanges)
{
    // Both families share the same defaults and limits, so one loop builds the three names from
    // each prefix and puts them through the same checks.
    for (const wchar_t* prefix : {L"DIVMESHCONE", L"DIVMESHCYL"}) {
        const std::wstring axis = std::wstring(prefix) + L"AXIS";
        const std::wstring height = std::wstring(prefix) + L"HEIGHT";
        const std::wstring base = std::wstring(prefix) + L"BASE";
        EXPECT_EQ(shortVar(axis.c_str()), 8);
        EXPECT_EQ(shortVar(height.c_str()), 3);
        EXPECT_EQ(shortVar(base.c_str()), 3);
        // The axis count starts at 3, one more than the 2 refused here, while height and base go
        // down to 1.
        EXPECT_EQ(setShortVar(axis.c_str(), 2), RTREJ);
        EXPECT_EQ(setShortVar(axis.c_str(), 3), RTNORM);
        EXPECT_EQ(setShortVar(axis.c_str(), 257), RTREJ);
        EXPECT_EQ(setShortVar(height.c_str(), 0), RTREJ);
        EXPECT_EQ(setShortVar(height.c_str(), 256), RTNORM);
        EXPECT_EQ(setShortVar(base.c_str(), 0), RTREJ);
        EXPECT_EQ(setShortVar(base.c_str(), 1), RTNORM);
        // The 257 was refused after the 3 was taken, so the last accepted value stands.
        EXPECT_EQ(shortVar(axis.c_str()), 3);
        // Saved with the profile: back as they were for the tests after.
        setShortVar(axis.c_str(), 8);
        setShortVar(height.c_str(), 3);
        setShortVar(base.c_str(), 3);
    }
}

TEST_F(SysVarsTest, WallSectionSizesArePositive)
{
    const struct {
        const wchar_t* name;
        double byDefault;
    } sizes[] = {{L"PSOLWIDTH", 0.25}, {L"PSOLHEIGHT", 4.0}};
    for (const auto& size : sizes) {
        // The trace wants a narrow string; copying the characters one by one is enough because
        // these names are plain ASCII.
        SCOPED_TRACE(std::string(size.name, size.name + wcslen(size.name)));
        EXPECT_DOUBLE_EQ(realVar(size.name), size.byDefault);
        // Zero itself is outside the range, while the tiny 1e-6 further down is taken.
        EXPECT_EQ(setRealVar(size.name, 0.0), RTREJ);
        EXPECT_EQ(setRealVar(size.name, -1.0), RTREJ);
        EXPECT_DOUBLE_EQ(realVar(size.name), size.byDefault);
        EXPECT_EQ(setRealVar(size.name, 1e-6), RTNORM);
        EXPECT_DOUBLE_EQ(realVar(size.name), 1e-6);
        // Put back, so that the changed size does not outlast this pass of the loop.
        setRealVar(size.name, size.byDefault);
    }
}

TEST_F(SysVarsTest, MeshWedgeDivisionsHaveTheirDefaultsAndRanges)
{
    for (const wchar_t* name : {L"DIVMESHWEDGELENGTH", L"DIVMESHWEDGEWIDTH", L"DIVMESHWEDGEHEIGHT", L"DIVMESHWEDGESLOPE",
                                L"DIVMESHWEDGEBASE"}) {
        EXPECT_EQ(shortVar(name), 3);
        EXPECT_EQ(setShortVar(name, 0), RTREJ);
        // 64 is the highest value taken, so 65 is the nearest one refused.
        EXPECT_EQ(setShortVar(name, 65), RTREJ);
        EXPECT_EQ(setShortVar(name, 64), RTNORM);
        EXPECT_EQ(shortVar(name), 64);
        // Saved with the profile: back as it was for the tests after.
        setShortVar(name, 3);
    }
}

TEST_F(SysVarsTest, MeshPyramidSphereAndTorusDivisionsHaveTheirDefaultsAndRanges)
{
    const struct {
        const wchar_t* name;
        // Both limits are values the variable still takes.
        short byDefault, lowest, highest;
    } kDivisions[] = {
        {L"DIVMESHPYRLENGTH", 3, 1, 256},    {L"DIVMESHPYRHEIGHT", 3, 1, 256},  {L"DIVMESHPYRBASE", 3, 1, 256},
        {L"DIVMESHSPHEREAXIS", 12, 3, 512},  {L"DIVMESHSPHEREHEIGHT", 6, 2, 1024},
        {L"DIVMESHTORUSPATH", 8, 3, 512},    {L"DIVMESHTORUSSECTION", 8, 3, 512},
    };
    for (const auto& d : kDivisions) {
        EXPECT_EQ(shortVar(d.name), d.byDefault);
        // Tries the nearest value on either side of the range, then the limits themselves. For
        // DIVMESHSPHEREHEIGHT, 1 and 1025 are refused, 1024 and 2 taken.
        EXPECT_EQ(setShortVar(d.name, d.lowest - 1), RTREJ);
        EXPECT_EQ(setShortVar(d.name, d.highest + 1), RTREJ);
        EXPECT_EQ(setShortVar(d.name, d.highest), RTNORM);
        EXPECT_EQ(shortVar(d.name), d.highest);
        EXPECT_EQ(setShortVar(d.name, d.lowest), RTNORM);
        // Saved with the profile: back as it was for the tests after.
        setShortVar(d.name, d.byDefault);
    }
}

TEST_F(SysVarsTest, NamesIgnoreCase)
{
    ASSERT_EQ(setShortVar(L"lunits", 4), RTNORM);
    EXPECT_EQ(shortVar(L"LUnits"), 4);
}

TEST_F(SysVarsTest, TextsAreCopiesTheBufferOwns)
{
    // The read puts a string into the buffer, and releasing the buffer must release that string
    // too; the count of live items has to come back to where it was.
    const long before = odutRbLiveCount();
    resbuf* value = odutNewRb(RTSTR);
    ASSERT_EQ(kvedGetVar(L"dwgname", value), RTNORM);
    EXPECT_STREQ(value->resval.rstring, L"Drawing1.dwg");
    odutRelRb(value);
    EXPECT_EQ(odutRbLiveCount(), before);
}

struct RefusalCase {
    const char* name;
    const wchar_t* variable;
    resbuf value;
    // RTERROR or RTREJ, whichever kvedSetVar must answer with.
    int status;
};

resbuf shortValue(short value)
{
    // Zeroed first, so the fields not set here, the link to a next buffer among them, hold nothing
    // stray.
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    return buffer;
}

resbuf textValue(const wchar_t* text)
{
    resbuf buffer{};
    buffer.restype = RTSTR;
    // The buffer only borrows the text, hence the cast. The callers pass literals, which live as
    // long as the program, so the buffers in the case table stay valid; they must not be released
    // with odutRelRb.
    buffer.resval.rstring = const_cast<wchar_t*>(text);
    return buffer;
}

class SysVarRefusal : public SysVarsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SysVarRefusal, LeavesTheValueAsItWas)
{
    const RefusalCase& c = GetParam();
    // Zeroed so that the unknown variable can be compared too: neither of its reads delivers a
    // value, and only the types are left to check.
    resbuf before = {};
    kvedGetVar(c.variable, &before);
    EXPECT_EQ(kvedSetVar(c.variable, &c.value), c.status);
    resbuf after = {};
    kvedGetVar(c.variable, &after);
    EXPECT_EQ(after.restype, before.restype);
    if (after.restype == RTSHORT) {
        EXPECT_EQ(after.resval.rint, before.resval.rint);
    }
    if (after.restype == RTSTR) {
        EXPECT_STREQ(after.resval.rstring, before.resval.rstring);
        // These buffers live on the stack and are not released as a whole, so the two string
        // copies are freed by hand, after the comparison that needs them.
        odutDelString(before.resval.rstring);
        odutDelString(after.resval.rstring);
    }
}

// The two codes part the cases: RTERROR means that the name is unknown or the value has the wrong
// type; RTREJ means that the type fits, but the value is out of range or the variable cannot be
// set. LUNITS gives both, RTERROR for the text "4" and RTREJ for the number 6.
INSTANTIATE_TEST_SUITE_P(
    Table, SysVarRefusal,
    ::testing::Values(RefusalCase{"Unknown", L"NOSUCHVAR", shortValue(1), RTERROR},
                      RefusalCase{"WrongType", L"LUNITS", textValue(L"4"), RTERROR},
                      RefusalCase{"TextForShort", L"CLAYER", shortValue(1), RTERROR},
                      RefusalCase{"AboveRange", L"LUNITS", shortValue(6), RTREJ},
                      RefusalCase{"BelowRange", L"PICKADD", shortValue(-1), RTREJ},
                      RefusalCase{"ReadOnly", L"DWGNAME", textValue(L"other.dwg"), RTREJ},
                      RefusalCase{"Computed", L"CMDACTIVE", shortValue(1), RTREJ}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SysVarsTest, UnknownNamesAndNullArgumentsAreErrors)
{
    resbuf value{};
    EXPECT_EQ(kvedGetVar(L"NOSUCHVAR", &value), RTERROR);
    // A null name or a null buffer is answered with RTERROR, just like an unknown name.
    EXPECT_EQ(kvedGetVar(nullptr, &value), RTERROR);
    EXPECT_EQ(kvedGetVar(L"LUNITS", nullptr), RTERROR);
    EXPECT_EQ(kvedSetVar(L"LUNITS", nullptr), RTERROR);
}

TEST_F(SysVarsTest, RelatedTypesAreTaken)
{
    // A long within range for a short variable, an integer for a real.
    resbuf value{};
    value.restype = RTLONG;
    value.resval.rlong = 3;
    // The long 3 is within the range of LUNITS and is stored as a short.
    ASSERT_EQ(kvedSetVar(L"LUNITS", &value), RTNORM);
    EXPECT_EQ(shortVar(L"LUNITS"), 3);
    value.restype = RTSHORT;
    value.resval.rint = 2;
    ASSERT_EQ(kvedSetVar(L"FACETRES", &value), RTNORM);
    EXPECT_DOUBLE_EQ(realVar(L"FACETRES"), 2.0);

    // A 2D point for a 3D variable lies at z 0; a 3D point for a 2D one loses z.
    value.restype = RTPOINT;
    value.resval.rpoint[0] = 1;
    value.resval.rpoint[1] = 2;
    // A planted value: for an RTPOINT the third coordinate has no meaning, and the 99 would show
    // up below if it were copied.
    value.resval.rpoint[2] = 99;
    ASSERT_EQ(kvedSetVar(L"LASTPOINT", &value), RTNORM);
    resbuf read{};
    kvedGetVar(L"LASTPOINT", &read);
    EXPECT_EQ(read.resval.rpoint[2], 0.0);
    value.restype = RT3DPOINT;
    // The same 1,2,99, now marked as a 3D point. It is taken, but reads back as an RTPOINT.
    ASSERT_EQ(kvedSetVar(L"LIMMAX", &value), RTNORM);
    kvedGetVar(L"LIMMAX", &read);
    EXPECT_EQ(read.restype, RTPOINT);
    EXPECT_EQ(read.resval.rpoint[1], 2.0);
}

TEST_F(SysVarsTest, DrawingVariablesBelongToTheirDocument)
{
    KvApDocumentManager* documents = kvDocManagerPtr();
    ASSERT_NE(documents, nullptr);
    KvApDocument* first = documents->curDocument();
    // One variable of each kind is moved off its default: LUNITS is kept per drawing, CMDECHO per
    // session.
    ASSERT_EQ(setShortVar(L"LUNITS", 4), RTNORM);
    ASSERT_EQ(setShortVar(L"CMDECHO", 0), RTNORM);

    // The new drawing becomes the current one at once, so the reads that follow go to it.
    documents->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(shortVar(L"LUNITS"), 2) << "a new drawing has the default";
    EXPECT_EQ(shortVar(L"CMDECHO"), 0) << "session values are shared";

    // Going back finds the 4 again; the first drawing kept its own value while another was
    // current.
    documents->activateDocument(first);
    EXPECT_EQ(shortVar(L"LUNITS"), 4);
}

TEST_F(SysVarsTest, ModulesAddAndRemoveComputedVariables)
{
    // Static, so that the getter can use it without a capture.
    static short state = 1;
    // Runs at each read and returns a fresh buffer, so changing state from 1 to 0 shows at the
    // next read without adding the variable again.
    const KvSysVarGetter getter = [] {
        resbuf* value = odutNewRb(RTSHORT);
        value->resval.rint = state;
        return value;
    };
    CJwSysVarRegistry& registry = CJwSystem::instance()->sysVarRegistry();
    ASSERT_TRUE(registry.addReadOnlyVariable(L"MATSTATE", getter));
    // Adding the same name a second time succeeds, and one removal is still enough to make it
    // unknown.
    EXPECT_TRUE(registry.addReadOnlyVariable(L"MATSTATE", getter)) << "a module adds it at every start";
    EXPECT_EQ(shortVar(L"matstate"), 1);
    state = 0;
    EXPECT_EQ(shortVar(L"MATSTATE"), 0);
    // The variable has a getter only, so writing is rejected as for the host's own computed ones.
    EXPECT_EQ(setShortVar(L"MATSTATE", 1), RTREJ);

    // A module can neither replace nor remove a variable that the host brought along.
    EXPECT_FALSE(registry.addReadOnlyVariable(L"LUNITS", getter)) << "the host's own variable stays";
    EXPECT_FALSE(registry.removeVariable(L"LUNITS"));
    EXPECT_TRUE(registry.removeVariable(L"MATSTATE"));
    resbuf value{};
    EXPECT_EQ(kvedGetVar(L"MATSTATE", &value), RTERROR);
    EXPECT_FALSE(registry.removeVariable(L"MATSTATE"));
}

TEST_F(SysVarsTest, ComputedVariableWithoutValueIsAnError)
{
    CJwSysVarRegistry& registry = CJwSystem::instance()->sysVarRegistry();
    // The cast gives the lambda the return type resbuf*; a bare nullptr would make it
    // std::nullptr_t.
    ASSERT_TRUE(registry.addReadOnlyVariable(L"NOVALUE", [] { return static_cast<resbuf*>(nullptr); }));
    resbuf value{};
    EXPECT_EQ(kvedGetVar(L"NOVALUE", &value), RTERROR);
}

TEST_F(SysVarsTest, SavedVariablesPersistInTheProfile)
{
    ASSERT_EQ(setShortVar(L"PICKADD", 0), RTNORM);
    ASSERT_EQ(setShortVar(L"LUNITS", 4), RTNORM);
    // Starts the host again, so whatever is read now comes from the registry or from the defaults:
    // PICKADD keeps its 0 instead of going back to 2.
    restartSession();
    EXPECT_EQ(shortVar(L"PICKADD"), 0);
    EXPECT_EQ(shortVar(L"LUNITS"), 2) << "a drawing variable is not saved with the profile";

    const std::wstring key = std::wstring(kvrxProductKey()) + L"\\Profiles\\<<Unnamed Profile>>\\Variables";
    // Not the expected 0, so the final check cannot pass on a value that was never read.
    DWORD data = 99;
    DWORD size = sizeof data;
    HKEY handle = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(handle, L"PICKADD", nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size),
              ERROR_SUCCESS);
    RegCloseKey(handle);
    EXPECT_EQ(data, 0u);
}

TEST_F(SysVarsTest, SavedValuesThatDoNotFitKeepTheDefault)
{
    // The values are written straight into the registry, past the checks of kvedSetVar, and are
    // first read at the restart.
    const std::wstring key = std::wstring(kvrxProductKey()) + L"\\Profiles\\<<Unnamed Profile>>\\Variables";
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                              nullptr),
              ERROR_SUCCESS);
    // A text where a number is expected; its size includes the terminator, as REG_SZ data should.
    const wchar_t text[] = L"two";
    RegSetValueExW(handle, L"PICKADD", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    // The right type, but outside what DRAGMODE takes.
    const DWORD outOfRange = 7;
    RegSetValueExW(handle, L"DRAGMODE", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&outOfRange),
                   sizeof outOfRange);
    // A good value beside the two bad ones: each is judged by itself, so this one is still loaded.
    const DWORD fine = 0;
    RegSetValueExW(handle, L"PICKFIRST", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&fine), sizeof fine);
    RegCloseKey(handle);

    restartSession();
    EXPECT_EQ(shortVar(L"PICKADD"), 2);
    EXPECT_EQ(shortVar(L"DRAGMODE"), 2);
    EXPECT_EQ(shortVar(L"PICKFIRST"), 0);
}

TEST_F(SysVarsTest, SavedVariablesFollowTheCurrentProfile)
{
    KvApProfileManager* profiles = kvProfileManagerPtr();
    ASSERT_EQ(setShortVar(L"PICKADD", 1), RTNORM);
    // Created without a base, so the 1 just saved in the unnamed profile is not copied.
    ASSERT_EQ(profiles->ProfileCreate(L"Drafting"), eOk);
    ASSERT_EQ(profiles->ProfileSetCurrent(L"Drafting"), eOk);
    EXPECT_EQ(shortVar(L"PICKADD"), 2) << "the new profile has no saved value";
    // Goes to Drafting only; after switching back, the unnamed profile still has its 1.
    ASSERT_EQ(setShortVar(L"PICKADD", 0), RTNORM);
    ASSERT_EQ(profiles->ProfileSetCurrent(kZarnUnnamedProfile), eOk);
    EXPECT_EQ(shortVar(L"PICKADD"), 1);
}

namespace {

// The DWORD of a value below HKEY_CURRENT_USER, or nothing.
std::optional<DWORD> savedDword(const std::wstring& keyPath, const wchar_t* name)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return std::nullopt;
    // A missing key and a missing value both give nullopt, which a test can tell apart from a
    // stored 0.
    DWORD data = 0;
    DWORD size = sizeof data;
    // Only four bytes are offered, so longer data fails with ERROR_MORE_DATA and also counts as
    // nothing. The status is kept so that the key can be closed before returning.
    const LSTATUS status = RegQueryValueExW(handle, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(handle);
    return status == ERROR_SUCCESS ? std::optional<DWORD>(data) : std::nullopt;
}

// Writes a text value below HKEY_CURRENT_USER, making the missing keys of the path on the way, and
// returns the first error met. The tests use it to play another program that changes the registry.
LSTATUS setRegistryText(const std::wstring& keyPath, const wchar_t* name, const std::wstring& text)
{
    HKEY handle = nullptr;
    LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    // The size is in bytes and counts the terminator, hence the + 1 before the multiplication.
    status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return status;
}

}  // namespace

TEST_F(SysVarsTest, ASavedVariableSetOffAndOnReadsBackEachTimeAndReachesTheFile)
{
    const std::wstring key = std::wstring(kvrxProductKey()) + L"\\Profiles\\<<Unnamed Profile>>\\Variables";
    // The sequence returns to 0 and to 63 on purpose: a value held before must be written again,
    // not taken as already saved. The registry is read after each step, without a flush in
    // between.
    for (short value : {0, 63, 0, 17, 63}) {
        ASSERT_EQ(setShortVar(L"AUTOSNAP", value), RTNORM) << value;
        EXPECT_EQ(shortVar(L"AUTOSNAP"), value);
        EXPECT_EQ(savedDword(key, L"AUTOSNAP"), std::optional<DWORD>(static_cast<DWORD>(value)));
    }
    // 21 is hexadecimal 15, which is how the file spells it: dword:00000015.
    ASSERT_EQ(setShortVar(L"AUTOSNAP", 21), RTNORM);
    ASSERT_TRUE(zarnRegistryFlush());
    const std::string file = zarnReadFile(zarnRegistryFilePath());
    // The search for the value starts at this section's header, so an AUTOSNAP in an earlier
    // section cannot satisfy it.
    const size_t section = file.find("<<Unnamed Profile>>\\Variables]");
    ASSERT_NE(section, std::string::npos) << file;
    EXPECT_NE(file.find("\"AUTOSNAP\"=dword:00000015", section), std::string::npos) << file;
    restartSession();
    EXPECT_EQ(shortVar(L"AUTOSNAP"), 21);
}

TEST_F(SysVarsTest, ASavedVariableReachesItsKeyAfterTheKeyWentAwayOrTheRegistryWasReadAgain)
{
    const std::wstring key = std::wstring(kvrxProductKey()) + L"\\Profiles\\<<Unnamed Profile>>\\Variables";
    ASSERT_EQ(setShortVar(L"AUTOSNAP", 0), RTNORM);
    EXPECT_EQ(savedDword(key, L"AUTOSNAP"), std::optional<DWORD>(0));

    // Only the Variables key goes, the profile itself stays. The next set has to make the key
    // again, since a deleted key takes no more values.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str()), ERROR_SUCCESS);
    ASSERT_EQ(setShortVar(L"AUTOSNAP", 63), RTNORM);
    EXPECT_EQ(savedDword(key, L"AUTOSNAP"), std::optional<DWORD>(63));

    ASSERT_EQ(setShortVar(L"AUTOSNAP", 5), RTNORM);
    const std::string file = zarnRegistryFilePath();
    zarnRegistryUseFile(file.c_str());   // written, then read again: every key anew
    EXPECT_EQ(savedDword(key, L"AUTOSNAP"), std::optional<DWORD>(5));
    // Reading the 5 shows that it survived the reload; setting 7 shows that later writes reach the
    // newly read key too.
    ASSERT_EQ(setShortVar(L"AUTOSNAP", 7), RTNORM);
    EXPECT_EQ(savedDword(key, L"AUTOSNAP"), std::optional<DWORD>(7));
}

TEST_F(SysVarsTest, SavedVariablesFollowTheProfileAsTheRegistryChangesBehindTheHost)
{
    const std::wstring profiles = std::wstring(kvrxProductKey()) + L"\\Profiles";
    const std::wstring unnamed = profiles + L"\\<<Unnamed Profile>>\\Variables";
    const std::wstring other = profiles + L"\\Other\\Variables";
    ASSERT_EQ(setShortVar(L"PICKADD", 1), RTNORM);
    // Set twice, so the unnamed profile has been written to before the current profile changes
    // under the host.
    ASSERT_EQ(setShortVar(L"PICKADD", 0), RTNORM);
    EXPECT_EQ(savedDword(unnamed, L"PICKADD"), std::optional<DWORD>(0));

    // Another profile made current by a program writing the registry, its
    // name spelt in other letters.
    ASSERT_EQ(setRegistryText(profiles + L"\\Other", L"Note", L"made outside"), ERROR_SUCCESS);
    ASSERT_EQ(setRegistryText(profiles, L"", L"OTHER"), ERROR_SUCCESS);
    // No manager call has announced the change, so the write must look up the current profile
    // itself. It finds OTHER, which names the key Other because key names ignore case, and makes
    // its Variables key.
    ASSERT_EQ(setShortVar(L"PICKADD", 1), RTNORM);
    EXPECT_EQ(savedDword(other, L"PICKADD"), std::optional<DWORD>(1));
    EXPECT_EQ(savedDword(unnamed, L"PICKADD"), std::optional<DWORD>(0)) << "the profile left keeps its value";

    // The current profile's key removed: nothing is written anywhere.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, (profiles + L"\\Other").c_str()), ERROR_SUCCESS);
    // The set still succeeds, but a removed profile is not brought back by saving a variable.
    // Where only the Variables key was gone, as in the test before, it was made again.
    ASSERT_EQ(setShortVar(L"PICKADD", 0), RTNORM);
    EXPECT_EQ(savedDword(other, L"PICKADD"), std::nullopt);
    EXPECT_EQ(savedDword(unnamed, L"PICKADD"), std::optional<DWORD>(0));

    // Back to the first profile.
    ASSERT_EQ(setRegistryText(profiles, L"", L"<<Unnamed Profile>>"), ERROR_SUCCESS);
    // The 0 saved at the start turns into 1, so writes go to the unnamed profile again.
    ASSERT_EQ(setShortVar(L"PICKADD", 1), RTNORM);
    EXPECT_EQ(savedDword(unnamed, L"PICKADD"), std::optional<DWORD>(1));
}

// Runs the host as a session without documents by overriding the options the base fixture asks
// for.
class NoDocumentSysVarsTest : public HostTest {
    ZarnSessionOptions sessionOptions() const override
    {
        ZarnSessionOptions options;
        options.documents = false;
        return options;
    }
};

TEST_F(NoDocumentSysVarsTest, DrawingVariablesWorkWithoutDocuments)
{
    // Without documents there is no manager at all, so code that wants the current drawing has to
    // check for null first.
    EXPECT_EQ(kvDocManagerPtr(), nullptr);
    // LUNITS normally belongs to a drawing; with none there it can still be set and keeps its
    // value.
    ASSERT_EQ(setShortVar(L"LUNITS", 5), RTNORM);
    EXPECT_EQ(shortVar(L"LUNITS"), 5);
    resbuf* name = odutNewRb(RTSTR);
    // Reading the drawing's name is no error here either, although there is no drawing to name.
    ASSERT_EQ(kvedGetVar(L"DWGNAME", name), RTNORM);
    EXPECT_STREQ(name->resval.rstring, L"");
    odutRelRb(name);
}

}  // namespace
