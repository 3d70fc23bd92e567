// Drawing variables that the database keeps in its header: SETVAR, the
// database's getters and the drawing file all see one value.
#include "HostTestSupport.h"
#include "SysVarEntry.h"

#include <testing/TestSupport.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbSummaryInfo.h>

#include <win32/Utf16.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Looks up the current document on each call, so after OPEN or a switch of documents it answers
// for the drawing then in front. A pointer kept from before could belong to another drawing.
OdDbDatabase* drawing()
{
    return kvDocManagerPtr()->curDocument()->database();
}

// Starts from a zeroed buffer and returns it even when the read fails, so a failure is recorded
// and the test goes on. For a string variable the caller must free resval.rstring with
// odutDelString.
resbuf readVar(const wchar_t* name)
{
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM) << "reading " << zarnToUtf8(name);
    return value;
}

// One variable as SETVAR types it and as the database's getter answers.
struct HeaderCase {
    // Doubles as the test's name suffix, so googletest needs it unique and made of letters, digits
    // and underscores.
    const char* name;
    const wchar_t* variable;
    const wchar_t* typed;                           // at SETVAR's prompt
    std::function<bool(OdDbDatabase&)> headerHolds;   // the typed value
    std::function<void(OdDbDatabase&)> setHeader;     // another value
    std::function<bool(const resbuf&)> readsBack;     // that other value
};

// The two tests use separate columns: SetvarChangesTheHeader takes typed and headerHolds,
// GetvarReadsTheHeader takes setHeader and readsBack. So ANGDIR can use 1 in both. Each readsBack
// checks restype before the value, because resval is a union and the type says which member is
// filled: RTPOINT for the 2D limits, RT3DPOINT for LASTPOINT, RTSHORT for the rest.
const HeaderCase kHeaderCases[] = {
    {"LIMMAX", L"LIMMAX", L"100,50", [](OdDbDatabase& db) { return db.getLIMMAX() == OdGePoint2d(100, 50); },
     [](OdDbDatabase& db) { db.setLIMMAX(OdGePoint2d(12, 9)); },
     [](const resbuf& v) { return v.restype == RTPOINT && v.resval.rpoint[0] == 12 && v.resval.rpoint[1] == 9; }},
    {"LUNITS", L"LUNITS", L"4", [](OdDbDatabase& db) { return db.getLUNITS() == 4; },
     [](OdDbDatabase& db) { db.setLUNITS(3); },
     [](const resbuf& v) { return v.restype == RTSHORT && v.resval.rint == 3; }},
    {"ANGDIR", L"ANGDIR", L"1", [](OdDbDatabase& db) { return db.getANGDIR() == 1; },
     [](OdDbDatabase& db) { db.setANGDIR(1); },
     [](const resbuf& v) { return v.restype == RTSHORT && v.resval.rint == 1; }},
    {"LASTPOINT", L"LASTPOINT", L"1,2,3",
     [](OdDbDatabase& db) {
         // Asks through the member getter and the free function, which must give the same point.
         return db.getLASTPOINT() == OdGePoint3d(1, 2, 3) && odDbGetLASTPOINT(&db) == OdGePoint3d(1, 2, 3);
     },
     [](OdDbDatabase& db) { odDbSetLASTPOINT(&db, OdGePoint3d(-4, 5, 6)); },
     [](const resbuf& v) {
         return v.restype == RT3DPOINT && v.resval.rpoint[0] == -4 && v.resval.rpoint[1] == 5
             && v.resval.rpoint[2] == 6;
     }},
    {"LIGHTINGUNITS", L"LIGHTINGUNITS", L"1", [](OdDbDatabase& db) { return db.getLIGHTINGUNITS() == 1; },
     [](OdDbDatabase& db) { db.setLIGHTINGUNITS(0); },
     [](const resbuf& v) { return v.restype == RTSHORT && v.resval.rint == 0; }},
    {"DEFAULTLIGHTING", L"DEFAULTLIGHTING", L"0", [](OdDbDatabase& db) { return db.getDEFAULTLIGHTING() == 0; },
     [](OdDbDatabase& db) { db.setDEFAULTLIGHTING(1); },
     [](const resbuf& v) { return v.restype == RTSHORT && v.resval.rint == 1; }},
};

// Found by googletest through argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

class HeaderVariable : public HostTest, public ::testing::WithParamInterface<HeaderCase> {};

// Goes from the command line to the header: a SETVAR script is run, the database's getter is
// asked, and then the database's own result buffer is compared with what kvedGetVar returns.
TEST_P(HeaderVariable, SetvarChangesTheHeader)
{
    const HeaderCase& c = GetParam();
    // For the first row this queues "SETVAR LIMMAX 100,50". A space ends an answer, so the typed
    // values separate their coordinates with commas alone.
    input((std::wstring(L"SETVAR ") + c.variable + L" " + c.typed + L"\n").c_str());
    zarnRunScript();
    EXPECT_TRUE(c.headerHolds(*drawing())) << zarnToUtf8(transcript());

    resbuf* header = drawing()->getSysVar(c.variable);
    // Stops the test here, since the lines below dereference the buffer.
    ASSERT_NE(header, nullptr);
    const resbuf read = readVar(c.variable);
    EXPECT_EQ(header->restype, read.restype);
    // For points this compares x alone; the other coordinates are covered by headerHolds above.
    EXPECT_EQ(header->resval.rpoint[0], read.resval.rpoint[0]);   // the widest member
    odutRelRb(header);
}

// The opposite direction: the database's setter changes the value and kvedGetVar has to report it,
// with no command in between.
TEST_P(HeaderVariable, GetvarReadsTheHeader)
{
    const HeaderCase& c = GetParam();
    c.setHeader(*drawing());
    EXPECT_TRUE(c.readsBack(readVar(c.variable)));
}

// The last argument names each instance after its variable, as in
// Table/HeaderVariable.GetvarReadsTheHeader/LUNITS, in place of a running number.
INSTANTIATE_TEST_SUITE_P(Table, HeaderVariable, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DrawingHeaderVariablesTest : public HostTest {};

// Tries refusals by both routes. Through kvedSetVar a bad value comes back as RTREJ; at SETVAR's
// prompt it brings a message and the question again. Either way the header must keep its earlier
// value.
TEST_F(DrawingHeaderVariablesTest, RefusedValuesLeaveTheHeaderAsItWas)
{
    // Puts a known 4 in place, so that finding 4 later shows the refused 6 was not stored.
    ASSERT_EQ(setShortVar(L"LUNITS", 4), RTNORM);
    EXPECT_EQ(setShortVar(L"LUNITS", 6), RTREJ);
    EXPECT_EQ(setShortVar(L"CELWEIGHT", 17), RTREJ) << "not a lineweight, though within the table's range";
    resbuf layer{};
    layer.restype = RTSTR;
    layer.resval.rstring = const_cast<wchar_t*>(L"NOSUCHLAYER");
    EXPECT_EQ(kvedSetVar(L"CLAYER", &layer), RTREJ);

    EXPECT_EQ(drawing()->getLUNITS(), 4);
    EXPECT_EQ(drawing()->getCELWEIGHT(), OdDb::kLnWtByLayer);
    resbuf current = readVar(L"CLAYER");
    EXPECT_STREQ(current.resval.rstring, L"0");
    // The string returned for CLAYER belongs to the caller and is freed here.
    odutDelString(current.resval.rstring);

    // The 9 is refused with the range message, then the repeated prompt takes the 4. Without that
    // second answer SETVAR would still be waiting when the script ran out.
    input(L"SETVAR LUNITS 9 4\n");
    zarnRunScript();
    EXPECT_TRUE(printed(L"Requires an integer between 1 and 5.")) << zarnToUtf8(transcript());
    EXPECT_EQ(drawing()->getLUNITS(), 4);

    // Within the range but no value the drawing has: not a range message.
    input(L"SETVAR CELWEIGHT 17 13\nSETVAR PDMODE 5 35\n");
    zarnRunScript();
    // The expected text runs from the refused answer through the message to the next prompt, whose
    // default is still <-1>. That shows the refusal changed nothing before 13 was accepted.
    EXPECT_TRUE(printed(L"<-1>: 17\nInvalid value.\nEnter new value for CELWEIGHT <-1>: 13"))
        << zarnToUtf8(transcript());
    EXPECT_TRUE(printed(L"<0>: 5\nInvalid value.\nEnter new value for PDMODE <0>: 35")) << zarnToUtf8(transcript());
    EXPECT_EQ(drawing()->getCELWEIGHT(), OdDb::kLnWt013);
    EXPECT_EQ(drawing()->getPDMODE(), 35);
}

// The variable is read and set by name while the header keeps an object id, so the test checks the
// translation both ways, including a name that is not found and the special name ByLayer.
TEST_F(DrawingHeaderVariablesTest, TheCurrentMaterialIsAMaterialOfTheDrawingByName)
{
    resbuf current = readVar(L"CMATERIAL");
    EXPECT_STREQ(current.resval.rstring, L"ByLayer") << "a new drawing's";
    odutDelString(current.resval.rstring);

    OdDbObjectId red;
    {
        // The inner scope lets go of the dictionary and the material, both held for writing,
        // before the script below has to look the names up.
        OdDbDictionaryPtr materials = drawing()->getMaterialDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdDbMaterialPtr material = OdDbMaterial::createObject();
        material->setName(L"Red");
        red = materials->setAt(L"Red", material);
    }
    // The name is matched without regard to case, so "red" finds Red. "Missing" is refused and
    // asked again, and the empty line answers that second prompt, which leaves Red current.
    input(L"SETVAR CMATERIAL red\nSETVAR CMATERIAL Missing\n\n");
    zarnRunScript();
    EXPECT_EQ(drawing()->getCMATERIAL(), red) << zarnToUtf8(transcript());
    EXPECT_TRUE(printed(L"Missing\nInvalid value.")) << zarnToUtf8(transcript());
    current = readVar(L"CMATERIAL");
    // The name comes back in the material's own spelling, not as it was typed.
    EXPECT_STREQ(current.resval.rstring, L"Red");
    odutDelString(current.resval.rstring);

    resbuf byLayer{};
    byLayer.restype = RTSTR;
    byLayer.resval.rstring = const_cast<wchar_t*>(L"BYLAYER");
    // The id is fetched while the material still exists, since it is needed below both for the
    // comparison and for the erasure.
    const OdDbObjectId byLayerMaterial =
        OdDbDictionaryPtr(drawing()->getMaterialDictionaryId().safeOpenObject())->getAt(L"ByLayer");
    EXPECT_EQ(kvedSetVar(L"CMATERIAL", &byLayer), RTNORM);
    EXPECT_EQ(drawing()->getCMATERIAL(), byLayerMaterial) << "a new drawing's ByLayer material";
    // Makes Red current again, so that the null id at the end has to come from the following
    // kvedSetVar call.
    drawing()->setCMATERIAL(red);
    byLayerMaterial.safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(kvedSetVar(L"CMATERIAL", &byLayer), RTNORM) << "ByLayer even without such a material";
    // With no ByLayer material left in the dictionary, a null id stands for ByLayer.
    EXPECT_TRUE(drawing()->getCMATERIAL().isNull());
}

// Reference counting is switched off by the empty addRef and release, because the test owns the
// object on its stack. It has to be removed from the database before it goes out of scope.
class RecordingDatabaseReactor : public OdDbDatabaseReactor {
public:
    void addRef() override {}
    void release() override {}
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override { changed.push_back(name.c_str()); }
    std::vector<std::wstring> changed;
};

// The editor's counterpart of the recorder above. It also keeps the success flag, as "NAME ok" or
// "NAME failed".
class SysVarChangeRecorder : public OdEditorReactor {
public:
    void addRef() override {}
    void release() override {}
    void sysVarChanged(const wchar_t* name, bool success) override
    {
        changed.push_back(std::wstring(name) + (success ? L" ok" : L" failed"));
    }
    std::vector<std::wstring> changed;
};

// Makes three attempts with both recorders attached and compares the two lists: an accepted header
// variable appears in both, a refused one in neither, and a variable outside the header only in
// the editor's.
TEST_F(DrawingHeaderVariablesTest, AChangeIsToldToTheEditorsAndTheDatabasesReactors)
{
    RecordingDatabaseReactor database;
    SysVarChangeRecorder editor;
    drawing()->addReactor(&database);
    odedEditor()->addReactor(&editor);

    // Given in lower case but expected as LUNITS in both lists, so reactors hear the table's
    // spelling and not the caller's.
    EXPECT_EQ(setShortVar(L"lunits", 3), RTNORM);
    EXPECT_EQ(setShortVar(L"LUNITS", 7), RTREJ);
    EXPECT_EQ(setRealVar(L"LASTANGLE", 0.5), RTNORM) << "a variable the header does not hold";

    // Both recorders are locals, so they are detached before the test ends and leaves their
    // pointers dangling.
    odedEditor()->removeReactor(&editor);
    drawing()->removeReactor(&database);
    EXPECT_EQ(database.changed, std::vector<std::wstring>{L"LUNITS"});
    EXPECT_EQ(editor.changed, (std::vector<std::wstring>{L"LUNITS ok", L"LASTANGLE ok"}));
}

// Gives the first drawing values that differ from the defaults, opens a second one that must show
// the defaults 1 and 0.05, then goes back and expects 0 and 0.5 again.
TEST_F(DrawingHeaderVariablesTest, EachDocumentHasItsOwnHeader)
{
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* first = documents->curDocument();
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setRealVar(L"TRACEWID", 0.5), RTNORM);

    // The new document becomes current, so the reads that follow answer for it without an explicit
    // switch.
    KvApDocument* second = documents->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(shortVar(L"TILEMODE"), 1);
    EXPECT_DOUBLE_EQ(realVar(L"TRACEWID"), 0.05);
    EXPECT_TRUE(second->database()->getTILEMODE());

    documents->activateDocument(first);
    EXPECT_EQ(shortVar(L"TILEMODE"), 0);
    EXPECT_FALSE(first->database()->getTILEMODE());
    EXPECT_DOUBLE_EQ(realVar(L"TRACEWID"), 0.5);
}

// The host's table and a new drawing's header agree on what they share:
// the same type and default, and the header takes the table's range.
TEST_F(DrawingHeaderVariablesTest, TheTableAndANewDrawingsHeaderAgree)
{
    // A separate database, so the trial values written below do not touch the current document's
    // drawing.
    OdDbDatabasePtr fresh = oddbHostApplicationServices()->createDatabase(true);
    int shared = 0;
    for (const zarn::host::SysVarEntry& row : zarn::host::hostSysVarTable()) {
        // Skips what cannot be compared: variables not stored with the drawing, read-only ones,
        // which the range trials could not set, and names the header does not know.
        if (row.storage != KvSysVarStorage::kDrawing || row.readOnly
            || !OdDbDatabase::isHeaderVariable(row.name.c_str()))
            continue;
        ++shared;
        SCOPED_TRACE(zarnToUtf8(row.name.c_str()));
        resbuf* header = fresh->getSysVar(row.name.c_str());
        ASSERT_NE(header, nullptr);
        zarn::host::SysVarValue value;
        EXPECT_EQ(header->restype, row.defaultValue.type);
        ASSERT_TRUE(zarn::host::SysVarValue::fromResbuf(header, row.defaultValue.type, value));
        // Released already here, because the checks below read only the converted value.
        odutRelRb(header);
        // Every member is compared whatever the row's type, so those the type does not use have to
        // match too.
        EXPECT_EQ(value.integer, row.defaultValue.integer);
        EXPECT_EQ(value.real, row.defaultValue.real);
        EXPECT_EQ(value.text, row.defaultValue.text);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(value.point[i], row.defaultValue.point[i]);

        if (!row.limits.bounded)
            continue;
        const bool integer = row.defaultValue.isInteger();
        // Tries one number by writing it into the fresh database, in the buffer type the row calls
        // for. An accepted number replaces the default, so the comparisons with the defaults have
        // to come first.
        const auto accepts = [&](double number) {
            resbuf given{};
            given.restype = integer ? RTSHORT : RTREAL;
            if (integer)
                given.resval.rint = static_cast<short>(number);
            else
                given.resval.rreal = number;
            return fresh->setSysVar(row.name.c_str(), &given) == eOk;
        };
        // The nearest value outside the lower limit. With integer limits of 1 to 5 that is 0; for
        // a real it is the adjacent double, so even the smallest step past the limit must be
        // refused.
        const double below = integer ? row.limits.min - 1 : std::nextafter(row.limits.min, -1e300);
        EXPECT_TRUE(accepts(row.limits.min));
        EXPECT_FALSE(accepts(below));
        // An upper limit of 32767 is not tried: one more would not fit the short in the result
        // buffer, and the cast would turn it into a different number.
        if (row.limits.max < 32767) {
            const double above = integer ? row.limits.max + 1 : std::nextafter(row.limits.max, 1e300);
            EXPECT_TRUE(accepts(row.limits.max));
            EXPECT_FALSE(accepts(above));
        }
    }
    // Fails if the filter above let no row through, in which case the loop would have checked
    // nothing.
    EXPECT_GT(shared, 0);
}

// Gives each test an empty folder, so a file found there was written by that test.
class DrawingFileHeaderTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_folder = zarnTestTempDir() + "/DrawingFileHeaderTest";
        // The quotes keep a path with spaces in one piece for the shell. A failure here is fatal,
        // and googletest then skips the test body.
        ASSERT_EQ(std::system(("rm -rf '" + m_folder + "' && mkdir -p '" + m_folder + "'").c_str()), 0);
    }
    std::wstring widePath(const char* name) const { return zarnFromUtf8(m_folder + "/" + name); }

private:
    std::string m_folder;
};

// Sets eight variables, saves, changes the first five of them and opens the file again. For those
// five, the values read at the end can only be right if they came from the file.
TEST_F(DrawingFileHeaderTest, ValuesSetAreKeptInTheDrawingFile)
{
    const std::wstring file = widePath("limits.dxf");
    input((L"SETVAR LIMMAX 100,50\nSETVAR LUNITS 4\nSETVAR ANGDIR 1\nSETVAR LASTPOINT 1,2,3\n"
           L"SETVAR TILEMODE 0\nSETVAR TRACEWID 0.25\nSETVAR INSUNITS 4\nSETVAR FILLETRAD 2.5\nSAVEAS "
           + file + L"\nSETVAR LIMMAX 1,1\nSETVAR LUNITS 2\nSETVAR ANGDIR 0\nSETVAR LASTPOINT 0,0,0\n"
                    L"SETVAR TILEMODE 1\nOPEN " + file + L"\n")
              .c_str());
    zarnRunScript();
    // Confirms that OPEN took effect. Otherwise the reads below would describe the drawing that
    // was current before it.
    ASSERT_EQ(drawing()->getFilename().str(), file) << zarnToUtf8(transcript());

    const resbuf limits = readVar(L"LIMMAX");
    EXPECT_EQ(limits.resval.rpoint[0], 100.0);
    EXPECT_EQ(limits.resval.rpoint[1], 50.0);
    EXPECT_EQ(shortVar(L"LUNITS"), 4);
    EXPECT_EQ(shortVar(L"ANGDIR"), 1);
    EXPECT_EQ(shortVar(L"TILEMODE"), 0);
    EXPECT_EQ(drawing()->getLASTPOINT(), OdGePoint3d(1, 2, 3));
    // An exact comparison is possible because 0.25 and 2.5 have exact binary forms.
    EXPECT_EQ(realVar(L"TRACEWID"), 0.25);
    EXPECT_EQ(shortVar(L"INSUNITS"), 4);
    EXPECT_EQ(realVar(L"FILLETRAD"), 2.5);
}

// A save stamps the drawing's update time ($TDUPDATE, $TDUUPDATE) with
// its moment, so that other programs see when it was last changed; the
// creation time stays.
TEST_F(DrawingFileHeaderTest, ASaveIsTheDrawingsLastUpdate)
{
    const std::time_t created = 1709647629;  // 2024-03-05 14:07:09 UTC
    // The update time starts a minute after the creation time, far in the past, so a save that did
    // not stamp it would fall below the lower bound.
    oddbSetDrawingTimes(drawing(), created, created + 60);
    const std::wstring file = widePath("updated.dxf");
    const std::time_t before = std::time(nullptr);
    input((L"SAVEAS " + file + L"\nOPEN " + file + L"\n").c_str());
    zarnRunScript();
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(drawing()->getFilename().str(), file) << zarnToUtf8(transcript());
    EXPECT_EQ(oddbDrawingCreated(drawing()), created);
    // The stamp has to lie between the clock readings taken around the script. Both bounds are
    // inclusive, as the times count whole seconds and the run may fit within one.
    EXPECT_GE(oddbDrawingUpdated(drawing()), before);
    EXPECT_LE(oddbDrawingUpdated(drawing()), after);
}

// Checks the defaults 2 and 1, then tries the next value above each range. Any code other than
// RTNORM counts as a refusal, and the header must still hold the defaults.
TEST_F(HostTest, LightingVariablesOfANewDrawingAndTheirRanges)
{
    EXPECT_EQ(readVar(L"LIGHTINGUNITS").resval.rint, 2);
    EXPECT_EQ(readVar(L"DEFAULTLIGHTING").resval.rint, 1);
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = 3;
    EXPECT_NE(kvedSetVar(L"LIGHTINGUNITS", &value), RTNORM);
    value.resval.rint = 2;
    EXPECT_NE(kvedSetVar(L"DEFAULTLIGHTING", &value), RTNORM);
    EXPECT_EQ(drawing()->getLIGHTINGUNITS(), 2);
    EXPECT_EQ(drawing()->getDEFAULTLIGHTING(), 1);
}

}  // namespace
