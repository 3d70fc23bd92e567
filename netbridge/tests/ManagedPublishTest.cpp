// The publishing classes as a program uses them (tests/data/PublishCases.cs):
// publish jobs and their sheets, sheet list files written and read back,
// publishing a drawing's layouts through printcore with the plot events
// heard and the plots read by hp2xx, and the publisher's events as a DWF
// metadata source raises them through its reactor.
#include "ManagedHostTest.h"

#include <netbridge/plot/native/PlotLogger.h>
#include <netbridge/publish/native/DwfMetadata.h>
#include <win32/Utf16.h>

#include <printcore/devices/PC3File.h>
#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/PlotModule.h>

#include <drawing/DbLayout.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>

#include <host/Documents.h>
#include <host/EnvironmentValues.h>
#include <host/ui/NavDialog.h>

#include <win32/Profile.h>

#include <testing/Hp2xx.h>
#include <testing/KeepPlots.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Paths are kept as UTF-8 for the shell and file helpers and converted here for the LISP calls and
// host functions.
std::wstring publishWide(const std::string& text)
{
    return zarnFromUtf8(text);
}

// Cuts the executable's path at its last slash, so "/a/bin/zarn" gives "/a/bin", the folder whose
// Plotters subfolder holds HPGL.pc3.
std::string publishBinFolder()
{
    const std::string zarn = ZARN_EXECUTABLE;
    return zarn.substr(0, zarn.rfind('/'));
}

bool publishFileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// A value of the sheet list as the profile calls read it.
std::wstring dsdValue(const std::string& file, const wchar_t* section, const wchar_t* key)
{
    // The default "<missing>" tells an absent key from one that is present but empty, which
    // matters for the empty Setup of a sheet. Values beyond 259 characters would be cut to fit the
    // buffer.
    wchar_t buffer[260] = {};
    GetPrivateProfileStringW(section, key, L"<missing>", buffer, 260, publishWide(file).c_str());
    return buffer;
}

// A logger that keeps what it was told.
class PublishLogger : public KvPlPlotLogger {
public:
    // The overrides that keep nothing answer 0 or false, so a handler that asks hears of no error
    // or warning.
    int startJob() override { return 0; }
    int startSheet() override { return 0; }
    int logTerminalError(const wchar_t*) override { return 0; }
    int logAbortRetryIgnoreError(const wchar_t*) override { return 0; }
    int logSevereError(const wchar_t*) override { return 0; }
    int logError(const wchar_t*) override { return 0; }
    int logWarning(const wchar_t*) override { return 0; }
    int logMessage(const wchar_t* message) override
    {
        // Stored as a wstring, so the text stays readable after the caller's buffer is gone.
        messages.push_back(message);
        return 0;
    }
    int logInformation(const wchar_t*) override { return 0; }
    int endSheet() override { return 0; }
    bool errorHasHappenedInSheet() const override { return false; }
    bool warningHasHappenedInSheet() const override { return false; }
    int endJob() override { return 0; }
    bool errorHasHappenedInJob() const override { return false; }
    bool warningHasHappenedInJob() const override { return false; }
    std::vector<std::wstring> messages;
};

// A metadata source's sheet: rotated 90 degrees, millimetres, the layout
// plotted; every other answer is a plain value.
class SourceSheet : public KvDMMSheetReactorInfo {
public:
    // The pointers are borrowed: the logger, database and layout must outlive the sheet. The
    // rotation is passed in so that a test can pick the value its handler should hear.
    SourceSheet(KvPlPlotLogger* logger, OdDbDatabase* database, OdDbStub* layout, int rotation)
        : m_logger(logger), m_database(database), m_layout(layout), m_rotation(rotation) {}
    KvPlPlotLogger* plotLogger() const override { return m_logger; }
    OdDbDatabase* database() const override { return m_database; }
    bool isPlotJobCancelled() const override { return false; }
    void addPageProperties(const OdArray<KvDMMEPlotProperty>&) override {}
    void addPageResources(const OdArray<KvDMMResourceInfo>&) override {}
    const wchar_t* uniqueLayoutId() const override { return L"layout"; }
    OdDbStub* layoutId() const override { return m_layout; }
    bool isModelLayout() const override { return true; }
    // The handlers hear this value as Layout, as the expected text of the events test shows.
    int plotArea() const override { return 5; }
    // Handed on as the source's plain number; 1 is heard as Degrees090.
    int plotRotation() const override { return m_rotation; }
    // Heard as Millimeters.
    int plotMediaUnits() const override { return 1; }
    double paperScale() const override { return 1; }
    double drawingScale() const override { return 1; }
    double originX() const override { return 0; }
    double originY() const override { return 0; }
    double plotWindowMinX() const override { return 0; }
    double plotWindowMinY() const override { return 0; }
    double plotWindowMaxX() const override { return 0; }
    double plotWindowMaxY() const override { return 0; }
    const wchar_t* viewPlotted() const override { return L""; }
    bool isScaleSpecified() const override { return false; }
    bool areLinesHidden() const override { return false; }
    bool arePlottingLineWeights() const override { return false; }
    bool areScalingLineWeights() const override { return false; }
    double displayMinX() const override { return 0; }
    double displayMinY() const override { return 0; }
    double displayMaxX() const override { return 0; }
    double displayMaxY() const override { return 0; }
    double layoutMarginMinX() const override { return 0; }
    double layoutMarginMinY() const override { return 0; }
    double layoutMarginMaxX() const override { return 0; }
    double layoutMarginMaxY() const override { return 0; }
    double printableBoundsX() const override { return 0; }
    double printableBoundsY() const override { return 0; }
    double maxBoundsX() const override { return 0; }
    double maxBoundsY() const override { return 0; }
    double stepsPerInch() const override { return 0; }
    const wchar_t* configuration() const override { return L""; }
    const wchar_t* plotToFilePath() const override { return L""; }
    const wchar_t* plotToFileName() const override { return L""; }
    const wchar_t* canonicalMediaName() const override { return L""; }
    int plotBoundsMinX() const override { return 0; }
    int plotBoundsMinY() const override { return 0; }
    int plotBoundsMaxX() const override { return 0; }
    int plotBoundsMaxY() const override { return 0; }
    int layoutBoundsMinX() const override { return 0; }
    int layoutBoundsMinY() const override { return 0; }
    int layoutBoundsMaxX() const override { return 0; }
    int layoutBoundsMaxY() const override { return 0; }
    int effectivePlotOffsetX() const override { return 0; }
    int effectivePlotOffsetY() const override { return 0; }
    int effectivePlotOffsetXdevice() const override { return 0; }
    int effectivePlotOffsetYdevice() const override { return 0; }
    bool publishingTo3DDwf() const override { return false; }
    void set3dDwfNavigationTreeRoot(Kv3dDwfNavTreeNode*) override {}
    Kv3dDwfNavTreeNode* dwf3dNavigationTreeRoot() const override { return nullptr; }

private:
    KvPlPlotLogger* m_logger;
    OdDbDatabase* m_database;
    OdDbStub* m_layout;
    int m_rotation;
};

// A metadata source's entity: an id, no entity, cancelled or not; reading
// the entity fails when told to.
class SourceEntity : public KvDMMEntityReactorInfo {
public:
    // The id is kept as a pointer and not copied, so the caller's text must live as long as the
    // entity; the tests pass string literals.
    SourceEntity(const wchar_t* id, bool cancelled, bool failing = false)
        : m_id(id), m_cancelled(cancelled), m_failing(failing) {}
    bool isCancelled() const override { return m_cancelled; }
    const wchar_t* uniqueEntityId() const override { return m_id; }
    OdDbEntity* entity() const override
    {
        // Stands for an entity that can no longer be opened. The error leaves through the
        // reactor's call, and the events test looks for WasErased on the command line.
        if (m_failing)
            throw OdError(eWasErased);
        // A handler must cope with having no entity; the events test expects it to be heard as
        // null.
        return nullptr;
    }
    OdDbStub* effectiveBlockLayerId() const override { return nullptr; }
    KvDMMNode currentEntityNode(const OdArray<OdDbStub*>&) override { return KvDMMNode(); }
    int nextAvailableNode() override { return 0; }
    int entityNode(OdDbStub*, const OdArray<OdDbStub*>&) override { return 0; }
    bool node(int, KvDMMNode&) override { return false; }
    KvPlPlotLogger* plotLogger() const override { return nullptr; }
    bool setCurrentNode(int, const OdArray<OdDbStub*>&) override { return false; }
    bool setNodeName(int, const wchar_t*) override { return false; }
    bool addPropertyBag(const KvDMMEPlotProperties&) override { return false; }
    bool addPropertiesIds(const KvDMMEPlotProperties&, KvDMMNode&) override { return false; }
    void flush() override {}
    void cancel() override {}
    void addNodeToMap(OdDbStub*, const OdArray<OdDbStub*>&, int) override {}
    bool add3DDwfProperty(const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    bool addBlockReferencePath(const OdArray<OdDbStub*>&) override { return false; }
    int graphicIds(OdArray<int>&) override { return 0; }
    void entityBlockRefPath(OdArray<OdDbStub*>&) override {}

private:
    const wchar_t* m_id;
    bool m_cancelled, m_failing;
};

class ManagedPublishing : public ManagedPrograms {
protected:
    // Prepares the folders, devices and program once for the whole suite. The order matters: the
    // base suite supplies s_host, the files must exist before the plotter list is read, and the
    // program must be loaded before a test calls its LISP functions.
    static void SetUpTestSuite()
    {
        ManagedPrograms::SetUpTestSuite();
        s_plot = s_host->folder + "/publish-plotters";
        // ZARN_SPOOL must be set in the environment, because building a string from a null pointer
        // is undefined. The folder's name is the name the tests use for the printer.
        s_spool = std::string(std::getenv("ZARN_SPOOL")) + "/Office Printer";
        // The single quotes keep paths with spaces whole, "Office Printer" among them. A path that
        // holds a single quote itself would break the command.
        ASSERT_EQ(std::system(("mkdir -p '" + s_plot + "' '" + s_spool + "' && cp '" + publishBinFolder() +
                               "/Plotters/HPGL.pc3' '" + s_plot + "/'")
                                  .c_str()),
                  0);
        // The DWF device by name, here the HP-GL plotter writing ".dwf" files.
        PC3File dwf;
        // The device uses the same driver as HPGL.pc3 and differs in its extension, so a DWF job
        // can run and hp2xx can still read what it wrote.
        dwf.set_printerType(PC3File::HdiDriver);
        dwf.set_driverinner(L"HPGL 1.0");
        dwf.set_driverstring(L"HPGL 1.0");
        dwf.set_plot_name(L"HPGL 1.0");
        dwf.set_port(L"FILE:");
        dwf.setDefaultExtName(L"dwf");
        // The size is in tenths of a millimetre: 2100 by 2970 is A4, 210 by 297 mm. The number 9
        // and the size match the A4 line of printer.ini.
        dwf.set_paper_size(9, 2100, 2970);
        ASSERT_TRUE(dwf.exportPC3(CString(publishWide(s_plot + "/DWF6 ePlot.pc3").c_str())));
        ASSERT_TRUE(zarnWriteFile(s_spool + "/printer.ini", "[Printer]\nPort=LPT1:\n[Papers]\n9=A4,2100,2970\n"));
        // Set before the list is refreshed, so that the configurations come from this suite's own
        // folder with its added DWF device.
        kvedSetEnv(L"PrinterConfigDir", publishWide(s_plot).c_str());
        InitPlotInstance();
        kvplPlotConfigManagerPtr()->refreshList(0);
        run(L"NETLOAD\n" + program("PublishCases.dll"));
    }
    // Takes things down in the reverse order: the printer's folder and the list first, then the
    // plot module, and the base suite last because it was set up first.
    static void TearDownTestSuite()
    {
        // The spool folder lies outside the suite's own folder, so it is removed by hand; left
        // behind, the printer would still be there for later suites.
        std::system(("rm -rf '" + s_spool + "'").c_str());
        kvplPlotConfigManagerPtr()->refreshList(0);
        ExitPlotInstance();
        ManagedPrograms::TearDownTestSuite();
    }

    // The current drawing with a line and a circle, its model and first
    // layout plotting their extents on the HP-GL plotter, saved as `name`.
    static std::string saveSheetsDrawing(const std::string& name)
    {
        // The empty line ends LINE before CIRCLE starts. The circle reaches from 30,5 to 70,45,
        // inside the line's box, so the extents stay 100 by 50 and a plot of them is twice as wide
        // as high.
        run(L"LINE 0,0 100,50\n\nCIRCLE 50,25 20");
        OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
        OdDbPlotSettingsValidator* validator = oddbPlotSettingsValidatorDirect();
        for (const wchar_t* layoutName : {L"Model", L"Layout1"}) {
            OdDbObjectId id = OdDbLayoutManager::findLayoutNamed(db, layoutName);
            // A layout the drawing does not have is passed over, so the helper also works for a
            // drawing without Layout1.
            if (id.isNull())
                continue;
            OdDbPlotSettingsPtr layout = id.safeOpenObject(OdDb::kForWrite);
            // The device and paper come first, because the plot type, scale and centring that
            // follow are settled against them. EXPECT lets the helper carry on and still return a
            // path when a setting is refused.
            EXPECT_EQ(validator->setPlotCfgName(layout.get(), L"HPGL.pc3", L"A4"), eOk);
            EXPECT_EQ(validator->setPlotType(layout.get(), OdDbPlotSettings::kExtents), eOk);
            EXPECT_EQ(validator->setUseStandardScale(layout.get(), true), eOk);
            // Scale to fit makes the plotted size depend on the paper, so the tests compare the
            // ratio of width to height and not lengths.
            EXPECT_EQ(validator->setStdScaleType(layout.get(), OdDbPlotSettings::kScaleToFit), eOk);
            EXPECT_EQ(validator->setPlotCentered(layout.get(), true), eOk);
        }
        const std::string path = s_host->folder + "/" + name;
        // Comes after the loop, when the layouts opened for writing have been let go, so the file
        // holds the new settings.
        run(L"SAVEAS\n" + publishWide(path));
        return path;
    }

    // Static because SetUpTestSuite runs before a test object exists; the tests read these folders
    // but do not change them.
    static std::string s_plot, s_spool;
};
std::string ManagedPublishing::s_plot, ManagedPublishing::s_spool;

// The records a handler's values are copied into own their texts.
TEST(DwfMetadataRecords, TextsAreOwnedCopiesAndSurviveAssignmentFromThemselves)
{
    // An array and not a literal, so that the text can be changed after it was handed over.
    wchar_t name[] = L"door";
    KvDMMEPlotProperty property;
    property.SetName(name);
    property.SetValue(nullptr);
    // If the record had kept the pointer, its name would now read "foor".
    name[0] = L'f';
    property.attributes().append(KvDMMXMLAttribute());
    property.attributes()[0].SetAttributeName(L"width");
    // Copied while the attribute still has its name; the changes to property that follow must not
    // show in the copy.
    KvDMMEPlotProperty copy = property;
    // The argument points into the text being replaced. A setter that freed the old text before
    // copying would read freed memory here.
    property.SetName(property.name());  // its own text
    property.attributes()[0].setNull();
    EXPECT_STREQ(property.name(), L"door");
    // A null value stays null and does not turn into an empty text.
    EXPECT_EQ(property.value(), nullptr);
    EXPECT_STREQ(copy.name(), L"door");
    EXPECT_STREQ(copy.attributes()[0].GetAttributeName(), L"width");
    EXPECT_EQ(property.attributes()[0].GetAttributeName(), nullptr);

    KvDMMEPlotProperties bag;
    OdArray<KvDMMWideString> references;
    references.append(KvDMMWideString(L"a"));
    references.append(KvDMMWideString(L"b"));
    bag.SetRefs(references);
    // The same hazard for an array: the references passed in are the ones being replaced, and both
    // must survive.
    bag.SetRefs(bag.refs());
    ASSERT_EQ(bag.refs().size(), 2u);
    EXPECT_STREQ(bag.refs()[1].text(), L"b");
    // The length counts characters without the terminator, so "b" has length 1.
    EXPECT_EQ(bag.refs()[1].length(), 1);

    KvDMMResourceInfo resource;
    resource.SetRole(KvDMMWideString(L"thumbnail"));
    resource.SetPath(L"C:\\a.png");
    KvDMMResourceInfo assigned;
    // Goes through the assignment operator, where the copy of property above went through the copy
    // constructor.
    assigned = resource;
    EXPECT_STREQ(assigned.role(), L"thumbnail");
    EXPECT_STREQ(assigned.path(), L"C:\\a.png");
    // The mime type was not set, and assignment carries that over as null.
    EXPECT_EQ(assigned.mime(), nullptr);
}

TEST_F(ManagedPublishing, AJobKeepsItsOptionsAndCopiesOfItsSheets)
{
    // Bars separate the steps of the program's function, so a mismatch shows which step went
    // wrong. Backslashes count double twice, once for C++ and once for the LISP printer: four here
    // are one in the path.
    EXPECT_EQ(lisp(L"(dsd-data)"),
              L"\"[] SingleDwf 0 0|C:\\\\out set pw Sheets chosen plans C:\\\\log 234 TrueTrueTrueTrue MultiPdf|[]|"
              L"False True|True False|[A,B] C:\\\\b.dwg|ArgumentNullException|[Alpha,Zeta] [a=1,z=2]|[Alpha,Zeta]|"
              L"[Only] [o=1]|Sheets [A,B] set|C:\\\\c.dwg Layout2 C Setup C:\\\\setups.dwg|NotImplementedException|"
              L"ObjectDisposedException\"");
}

TEST_F(ManagedPublishing, TheSheetCollectionAddsInsertsAndRefusesIndexesOutOfRange)
{
    // The function reports in one string what adding and inserting gave, and the exception's name
    // where an index was refused, so a change in the order of its steps changes this text too.
    EXPECT_EQ(lisp(L"(dsd-collection)"),
              L"\"0 -1 1|[A,B,C]|ArgumentOutOfRangeException|ArgumentOutOfRangeException|ArgumentOutOfRangeException|"
              L"ArgumentOutOfRangeException|[A,B,Z] z.dwg|True ABZ True|ABZ A|[B,Z] False True ObjectDisposedException ObjectDisposedException B|0\"");
}

TEST_F(ManagedPublishing, ASheetListIsWrittenAsTheManagerWritesItAndReadsBack)
{
    const std::string drawing = saveSheetsDrawing("sheets.dwg");
    // No such drawing is created. The list must still take the sheet and give it back, since
    // writing a list does not need its drawings.
    const std::string missing = s_host->folder + "/nowhere.dwg";
    const std::string file = s_host->folder + "/job.dsd";
    // A user's own files named like the ones a writer puts aside stay as they are.
    for (const char* suffix : {".writing", ".new", ".writing.new"})
        ASSERT_TRUE(zarnWriteFile(file + suffix, "the user's own"));
    EXPECT_EQ(lisp(L"(dsd-write \"" + publishWide(file) + L"\" \"" + publishWide(drawing) + L"\" \"" +
                   publishWide(missing) + L"\")"),
              L"\"written\"");

    // The file as another reader sees it: a section per sheet, the target
    // and the options, the program's own section kept.
    EXPECT_EQ(dsdValue(file, L"DWF6Sheet:Ground floor", L"DWG"), publishWide(drawing));
    EXPECT_EQ(dsdValue(file, L"DWF6Sheet:Ground floor", L"Layout"), L"Model");
    // Empty and not "<missing>": the key is written even for a sheet without a page setup.
    EXPECT_EQ(dsdValue(file, L"DWF6Sheet:Ground floor", L"Setup"), L"");
    // A setup taken from another drawing is stored as its name, a bar and that drawing's path.
    // Reading the list splits it again into [Shared] and [C:\setups.dwg].
    EXPECT_EQ(dsdValue(file, L"DWF6Sheet:Roof", L"Setup"), L"Shared|C:\\setups.dwg");
    EXPECT_EQ(dsdValue(file, L"DWF6Sheet:Elsewhere", L"DWG"), publishWide(missing));
    // Read back below as MultiDwf.
    EXPECT_EQ(dsdValue(file, L"Target", L"Type"), L"1");
    EXPECT_EQ(dsdValue(file, L"Target", L"DWF"), L"Plans");
    EXPECT_EQ(dsdValue(file, L"Target", L"OUT"), L"C:\\published");
    EXPECT_EQ(dsdValue(file, L"Target", L"PWD"), L"secret");
    EXPECT_EQ(dsdValue(file, L"SheetSet Properties", L"NoOfCopies"), L"2");
    EXPECT_EQ(dsdValue(file, L"SheetSet Properties", L"IsSheetSet"), L"TRUE");
    // Two flags in one value, read back below as False True.
    EXPECT_EQ(dsdValue(file, L"SheetSet Properties", L"3DDWFOptions"), L"0 1");
    EXPECT_EQ(dsdValue(file, L"DWF6MinorVersion", L"MinorVer"), L"2");
    // A section the program added itself must pass through the writer beside the standard ones.
    EXPECT_EQ(dsdValue(file, L"Custom Notes", L"Author"), L"Li Wei");
    for (const char* suffix : {".writing", ".new", ".writing.new"}) {
        // A writer that put its temporary file under one of these names would have overwritten or
        // removed the text.
        EXPECT_EQ(zarnReadFile(file + suffix), "the user's own") << suffix;
        std::remove((file + suffix).c_str());
    }

    // Reads the same file through the managed classes, so the two directions are checked against
    // each other as well as against the raw keys above.
    EXPECT_EQ(lisp(L"(dsd-read \"" + publishWide(file) + L"\")"),
              L"\"C:\\\\published Plans secret Tower Tender 2 True True MultiDwf 1.2 False True|"
              L"sheets.dwg Model Ground floor [] []|sheets.dwg Layout1 Roof [Shared] [C:\\\\setups.dwg]|"
              L"nowhere.dwg Layout1 Elsewhere [] []|[Custom Notes] [Author=Li Wei/Checked=yes]\"");
}

// A page setup the sheet's drawing no longer has is read as the file names
// it: also for a sheet whose name the file holds escaped, and whole when
// the name is longer than a path.
TEST_F(ManagedPublishing, APageSetupTheDrawingLacksIsReadAsTheFileNamesIt)
{
    const std::string drawing = saveSheetsDrawing("lacking.dwg");
    const std::string file = s_host->folder + "/lacking.dsd";
    // At 300 characters the name exceeds the 260 of a usual path buffer, so a reader with such a
    // buffer would cut it.
    const std::string longSetup(300, 'p');
    // A plain ] would end the section header early, so the sheet name "Plan ]" is held as "Plan
    // \U+005D". Neither Setup has a bar and a path after it, which leaves the source drawing to be
    // filled in by the reader.
    ASSERT_TRUE(zarnWriteFile(file, "[DWF6Version]\nVer=1\n[DWF6Sheet:Plan \\U+005D]\nDWG=" + drawing +
                                        "\nLayout=Model\nSetup=Gone\n[DWF6Sheet:Roof]\nDWG=" + drawing +
                                        "\nLayout=Layout1\nSetup=" + longSetup + "\n[Target]\nType=2\n"));
    // With no source in the file, the sheet's own drawing is expected as the source of the setup.
    const std::wstring source = publishWide(drawing);
    const std::wstring read = lisp(L"(dsd-read \"" + publishWide(file) + L"\")");
    // Searches for this sheet's part between bars, so the rest of the job's options do not matter
    // here.
    EXPECT_NE(read.find(L"|lacking.dwg Model Plan ] [Gone] [" + source + L"]|"), std::wstring::npos) << read;
    EXPECT_NE(read.find(L"|lacking.dwg Layout1 Roof [" + publishWide(longSetup) + L"] [" + source + L"]|"),
              std::wstring::npos)
        << read;
}

TEST_F(ManagedPublishing, AListThatCannotBeWrittenOrReadThrowsAndLosesNothing)
{
    const std::string file = s_host->folder + "/kept.dsd";
    ASSERT_TRUE(zarnWriteFile(file, "[Target]\nDWF=before\n"));
    // The parent folder does not exist, so the file cannot be created there.
    const std::string unwritable = s_host->folder + "/no such folder/job.dsd";
    EXPECT_EQ(lisp(L"(dsd-failures \"" + publishWide(unwritable) + L"\" \"" +
                   publishWide(s_host->folder + "/absent.dsd") + L"\")"),
              L"\"Exception FileAccessErr|Exception FileNotFound|Exception FileNotFound|kept\"");
    // A failed write must not leave a partial file or create the path on the way.
    EXPECT_FALSE(publishFileExists(unwritable));
    EXPECT_EQ(zarnReadFile(file), "[Target]\nDWF=before\n");
}

TEST_F(ManagedPublishing, PublishingOnTheSheetsDevicesPlotsEachSheetAndIsHeardInOrder)
{
    const std::string drawing = saveSheetsDrawing("plans.dwg");
    const std::string out = s_host->folder + "/published";
    ASSERT_EQ(std::system(("mkdir -p '" + out + "'").c_str()), 0);
    // The arguments are the configuration, the drawing, the output folder, the job type, the event
    // to cancel at and then the layouts. The empty fifth one lets the job run to its end.
    const std::wstring said = lisp(L"(publish-run \"Office Printer\" \"" + publishWide(drawing) + L"\" \"" +
                                   publishWide(out) + L"\" \"OriginalDevice\" \"\" \"Model\" \"Layout1\")");
    // The command line names each file written; the function's value comes last.
    for (const char* sheet : {"/Model.plt.\n", "/Layout1.plt.\n"})
        EXPECT_NE(said.find(L"Plot written to " + publishWide(out + sheet)), std::wstring::npos) << said;
    // Takes the text after the last newline. If there is none, rfind gives npos, and adding 1
    // wraps to 0, which keeps the whole text.
    const std::wstring heard = said.substr(said.rfind(L'\n') + 1);
    // On the sheets' own devices the job is two plots in a row, each with one document and one
    // page, so the full run of events appears twice, in the order of the layouts.
    EXPECT_EQ(heard, L"\"BeginPlot Plot progress|BeginDocument plans.dwg 1 True Model.plt|BeginPage True|EndPage Continue|"
                     L"EndDocument Continue|EndPlot Continue|"
                     L"BeginPlot Plot progress|BeginDocument plans.dwg 1 True Layout1.plt|BeginPage True|EndPage Continue|"
                     L"EndDocument Continue|EndPlot Continue|published\"");
    for (const char* sheet : {"/Model.plt", "/Layout1.plt"}) {
        const std::string file = out + sheet;
        ASSERT_TRUE(publishFileExists(file)) << file;
        zarnKeepPlot(file);
        // hp2xx is an outside tool that may be absent; without it the test still checks the events
        // and that the files exist.
        if (zarnHp2xxInstalled()) {
            const ZarnHp2xxRun read = zarnHp2xx(file);
            // A command the reader ignored would mean the plot holds something it does not
            // understand.
            EXPECT_EQ(read.ignored, 0) << read.log;
            EXPECT_TRUE(read.rangeFound) << read.log;
        }
    }
    if (zarnHp2xxInstalled()) {
        const ZarnHp2xxRun model = zarnHp2xx(out + "/Model.plt");
        // Guards the division below, and stops the test if the plot has no height.
        ASSERT_GT(model.ymax - model.ymin, 0) << model.log;
        EXPECT_NEAR((model.xmax - model.xmin) / (model.ymax - model.ymin), 2.0, 0.1) << "the line and the circle, 100 by 50";
    }
}

TEST_F(ManagedPublishing, ACancelledPublishWritesNothingAndAMissingSheetIsReportedAndThrows)
{
    const std::string drawing = saveSheetsDrawing("cancelled.dwg");
    const std::string out = s_host->folder + "/cancelled";
    ASSERT_EQ(std::system(("mkdir -p '" + out + "'").c_str()), 0);
    // "plot" makes the program cancel at the start of the plot, so no document is begun and the
    // events go straight to PlotCancelled.
    const std::wstring cancelled = lisp(L"(publish-run \"Office Printer\" \"" + publishWide(drawing) + L"\" \"" +
                                        publishWide(out) + L"\" \"OriginalDevice\" \"plot\" \"Model\")");
    // A cancel is heard by the program as the plot's cancel, not as success.
    EXPECT_EQ(cancelled, L"\"BeginPlot Plot progress|PlotCancelled|Exception 516\"");
    EXPECT_FALSE(publishFileExists(out + "/Model.plt"));

    // Uses run() to get the command line's text along with the function's value, because the
    // report of a missing sheet is printed and not returned.
    const std::wstring transcript = run(L"(publish-run \"Office Printer\" \"" + publishWide(drawing) + L"\" \"" +
                                        publishWide(out) + L"\" \"OriginalDevice\" \"\" \"Nowhere\")");
    EXPECT_NE(transcript.find(L"Nowhere"), std::wstring::npos) << transcript;
    // The bar and the closing quote tie the match to the end of the returned string, so the
    // exception is the last thing the program heard.
    EXPECT_NE(transcript.find(L"|Exception InvalidPlotInfo\""), std::wstring::npos) << transcript;
    EXPECT_FALSE(publishFileExists(out + "/Nowhere.plt"));
}

// The plotter configuration of one layout was removed after the drawing
// was saved: the other sheet is published, the missing plotter is said,
// and the program hears the failure.
TEST_F(ManagedPublishing, ASheetWhosePlotterIsGoneIsSaidAndThrowsAfterTheOtherIsPublished)
{
    // The plotter has to exist and be listed while the layout is given it, or the validator would
    // refuse the name.
    ASSERT_EQ(std::system(("cp '" + s_plot + "/HPGL.pc3' '" + s_plot + "/Gone.pc3'").c_str()), 0);
    kvplPlotConfigManagerPtr()->refreshList(0);
    // Sets up both layouts on HPGL.pc3 first; the block below then moves Layout1 alone to the
    // other plotter.
    saveSheetsDrawing("gone-first.dwg");
    {
        // The block ends the write access to the layout before the drawing is saved again.
        OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
        OdDbPlotSettingsPtr layout =
            OdDbLayoutManager::findLayoutNamed(db, L"Layout1").safeOpenObject(OdDb::kForWrite);
        ASSERT_EQ(oddbPlotSettingsValidatorDirect()->setPlotCfgName(layout.get(), L"Gone.pc3", L"A4"), eOk);
    }
    const std::string drawing = s_host->folder + "/gone.dwg";
    // Saved before the plotter is deleted, so the file names a configuration that is gone when the
    // job runs.
    run(L"SAVEAS\n" + publishWide(drawing));
    std::remove((s_plot + "/Gone.pc3").c_str());
    // Without this refresh the list would still offer the deleted plotter.
    kvplPlotConfigManagerPtr()->refreshList(0);
    const std::string out = s_host->folder + "/gone";
    ASSERT_EQ(std::system(("mkdir -p '" + out + "'").c_str()), 0);
    const std::wstring transcript = run(L"(publish-run \"Office Printer\" \"" + publishWide(drawing) + L"\" \"" +
                                        publishWide(out) + L"\" \"OriginalDevice\" \"\" \"Model\" \"Layout1\")");
    // Model comes before the failing sheet in the job, and its plot must be kept although the call
    // ends in an exception.
    EXPECT_TRUE(publishFileExists(out + "/Model.plt"));
    EXPECT_FALSE(publishFileExists(out + "/Layout1.plt"));
    EXPECT_NE(transcript.find(L"Layout1"), std::wstring::npos) << transcript;
    EXPECT_NE(transcript.find(L"|Exception 503\""), std::wstring::npos) << transcript;
}

TEST_F(ManagedPublishing, AMultiSheetFileIsAskedForAndNotChoosingOnePublishesNothing)
{
    const std::string drawing = saveSheetsDrawing("asked.dwg");
    const std::string out = s_host->folder + "/asked";
    ASSERT_EQ(std::system(("mkdir -p '" + out + "'").c_str()), 0);
    // The call is kept without a line ending, so the same job can run twice with different answers
    // to the file dialog.
    const std::wstring publish = L"(publish-run \"DWF6 ePlot.pc3\" \"" + publishWide(drawing) + L"\" \"" +
                                 publishWide(out) + L"\" \"MultiDwf\" \"\" \"Model\")";
    // The file dialog takes the next line: empty, it is cancelled.
    const std::wstring refused = run(publish + L"\n");
    // The opening quote stands right before Exception, so no plot event was heard before the
    // refusal.
    EXPECT_NE(refused.find(L"\"Exception UserBreak\""), std::wstring::npos) << refused;
    // Taken before the second run opens a dialog of its own.
    const CKvUiNavDialog::Settings asked = zarnLastNavDialog();
    // The dialog must be one for saving, since the file is to be written.
    EXPECT_FALSE(asked.openFile);
    EXPECT_EQ(asked.initialFileName, L".dwf");
    EXPECT_EQ(asked.initialFolder, publishWide(out));

    // A file chosen: the one document of the job is plotted into it.
    const std::string chosen = out + "/set.dwf";
    const std::wstring heard = run(publish + L"\n" + publishWide(chosen));
    // The document is named after the drawing, while the output name comes from the file chosen in
    // the dialog.
    EXPECT_NE(heard.find(L"\"BeginPlot Plot progress|BeginDocument asked.dwg 1 True set.dwf|BeginPage True|"),
              std::wstring::npos) << heard;
    EXPECT_NE(heard.find(L"|published\""), std::wstring::npos) << heard;
}

// The DWF device here is an HP-GL plotter, which puts one sheet in each
// file (under the name it is given): the chosen file gets the first sheet once,
// drawn; the second is named as not published, and the program hears the
// failure.
TEST_F(ManagedPublishing, AMultiSheetFileOnAOneSheetDeviceHoldsTheFirstSheetAndTheRestIsAFailure)
{
    const std::string drawing = saveSheetsDrawing("onesheet.dwg");
    const std::string out = s_host->folder + "/onesheet";
    ASSERT_EQ(std::system(("mkdir -p '" + out + "'").c_str()), 0);
    const std::wstring publish = L"(publish-run \"DWF6 ePlot.pc3\" \"" + publishWide(drawing) + L"\" \"" +
                                 publishWide(out) + L"\" \"MultiDwf\" \"\" \"Model\" \"Layout1\")";
    const std::wstring heard = run(publish + L"\n" + publishWide(out + "/set.dwf"));
    // One unbroken stretch from BeginPlot to Exception: after the first sheet's plot ends there is
    // no second BeginPlot, and the failure follows at once.
    EXPECT_NE(heard.find(L"\"BeginPlot Plot progress|BeginDocument onesheet.dwg 1 True set.dwf|BeginPage True|"
                         L"EndPage Continue|EndDocument Continue|EndPlot Continue|Exception "),
              std::wstring::npos) << heard;
    EXPECT_NE(heard.find(L"Layout1"), std::wstring::npos) << heard;
    const std::string file = out + "/set.dwf";
    ASSERT_TRUE(publishFileExists(file)) << file;
    if (zarnHp2xxInstalled()) {
        const ZarnHp2xxRun read = zarnHp2xx(file);
        EXPECT_EQ(read.ignored, 0) << read.log;
        ASSERT_TRUE(read.rangeFound) << read.log;
        ASSERT_GT(read.ymax - read.ymin, 0) << read.log;
        // The ratio 100 / 50 = 2 shows that the file holds the model's drawing and that the second
        // sheet was not written over it.
        EXPECT_NEAR((read.xmax - read.xmin) / (read.ymax - read.ymin), 2.0, 0.1) << "the model's line and circle";
    }
}

TEST_F(ManagedPublishing, AJobTheConfigurationDoesNotFitPublishesNothingAndThrows)
{
    const std::string drawing = saveSheetsDrawing("refused.dwg");
    const std::string out = s_host->folder + "/refused";
    ASSERT_EQ(std::system(("mkdir -p '" + out + "'").c_str()), 0);
    const struct {
        const wchar_t* device;
        const wchar_t* sheetType;
        // Pasted into the call as it stands, so a name brings its own quote marks and an empty
        // text means a job without sheets.
        const wchar_t* layouts;
        const wchar_t* told;
    } cases[] = {
        // A DWF job needs a configuration that writes DWF; the sheets' own
        // devices need a printer, not a plotter configuration.
        {L"HPGL.pc3", L"SingleDwf", L"\"Model\"", L"\"Exception InvalidInput\""},
        {L"HPGL.pc3", L"MultiPdf", L"\"Model\"", L"\"Exception InvalidInput\""},
        {L"HPGL.pc3", L"OriginalDevice", L"\"Model\"", L"\"Exception InvalidInput\""},
        {L"Office Printer", L"OriginalDevice", L"", L"\"Exception InvalidInput\""},
        {L"", L"OriginalDevice", L"\"Model\"", L"\"ArgumentNullException\""},
    };
    // Equality with the exception alone also shows that no plot event came before it. A job
    // without sheets is invalid input, while an empty device name is refused earlier, as a missing
    // argument.
    for (const auto& each : cases) {
        const std::wstring told = lisp(L"(publish-run \"" + std::wstring(each.device) + L"\" \"" + publishWide(drawing) +
                                       L"\" \"" + publishWide(out) + L"\" \"" + each.sheetType + L"\" \"\" " +
                                       each.layouts + L")");
        EXPECT_EQ(told, each.told) << each.device << L" " << each.sheetType;
    }
    // One check after the loop is enough, because the cases share the output folder and the
    // layout.
    EXPECT_FALSE(publishFileExists(out + "/Model.plt"));
}

TEST_F(ManagedPublishing, TheMetadataReactorRaisesThePublishersEventsWhileHandlersListen)
{
    const std::wstring subscribed = lisp(L"(publish-events \"subscribe\")");
    // Covers the fixed part of the answer. What follows it is the reactor's address in
    // hexadecimal, which differs from run to run and so cannot be compared.
    const std::wstring expected =
        L"\"none|none|reactor 8|kept 8|same 12|30|NotImplementedException|NotImplementedException|"
        L"NotImplementedException|sheet A publisher Degrees000 Inches Display False False True NotImplementedException "
        L"NotImplementedException|";
    // Must stop the test on a mismatch: the text after the prefix is turned into a pointer, and a
    // shifted prefix would give a wild one.
    ASSERT_EQ(subscribed.substr(0, expected.size()), expected) << subscribed;
    // Drops the prefix and the closing quote mark, leaving the digits.
    const std::wstring hex = subscribed.substr(expected.size(), subscribed.size() - expected.size() - 1);
    // The address must be that of the KvDMMReactor itself, since this cast adjusts nothing. It is
    // good while handlers are subscribed; once the last one goes, the pointer must not be used.
    auto* reactor = reinterpret_cast<KvDMMReactor*>(static_cast<std::uintptr_t>(std::stoull(hex, nullptr, 16)));

    // The source publishes one sheet with one entity.
    PublishLogger logger;
    OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
    // Rotation 1 is what the handlers should report as Degrees090.
    SourceSheet sheet(&logger, db, db->currentLayoutId(), 1);
    // One entity is live and one cancelled, so both answers of isCancelled() reach a handler.
    SourceEntity door(L"door-7", false), window(L"window-2", true);
    reactor->OnBeginSheet(&sheet);
    reactor->OnBeginEntity(&door);
    reactor->OnEndEntity(&door);
    // This entity is begun and not ended, so one end entity is expected in the text below.
    reactor->OnBeginEntity(&window);
    reactor->OnEndSheet(&sheet);
    EXPECT_EQ(lisp(L"(publish-events \"heard\")"),
              L"\"sheet A publisher Degrees090 Millimeters Layout True True False NotImplementedException "
              L"NotImplementedException;entity door-7 False null True NotImplementedException NotImplementedException;"
              L"end entity door-7;entity window-2 True null True NotImplementedException NotImplementedException;"
              L"end sheet Degrees090\"");
    // Comparing the whole list shows that the handler reached this logger through the sheet, and
    // that the five calls gave one message between them.
    EXPECT_EQ(logger.messages, std::vector<std::wstring>{L"sheet Degrees090"});

    // A throwing handler and a source that fails are printed; the source goes on.
    lisp(L"(publish-events \"throw\")");
    // Not cancelled, but reading its entity throws.
    SourceEntity failing(L"gone", false, true);
    const std::wstring transcript = run(L"(publish-events \"heard\")");
    // Called straight from the test, so an exception that got out of the reactor would fail the
    // test here and the next call would not be made.
    reactor->OnBeginEntity(&door);
    reactor->OnBeginEntity(&failing);
    // Read from the command line itself, since these events were fired outside run() and are in no
    // transcript.
    const std::wstring printed = zarnCommandLine().text();
    // The handler's text holds a percent sign, which must be printed as it is and not taken as a
    // format.
    EXPECT_NE(printed.find(L"entity handler at 50%"), std::wstring::npos) << printed;
    EXPECT_NE(printed.find(L"WasErased"), std::wstring::npos) << printed;

    // The last handler gone, the reactor goes with it; firing hears nothing.
    EXPECT_EQ(lisp(L"(publish-events \"off\")"), L"\"reactor 16|none|0\"");
    (void)transcript;
}

TEST_F(ManagedPublishing, ANativeNavigationNodeAnswersThroughItsWrapper)
{
    struct Node : Kv3dDwfNavTreeNode {
        // The character outside ASCII shows that the name crosses to the program as wide text
        // without loss.
        const wchar_t* displayName() const override { return L"Stairs 北"; }
        bool isGroup() const override { return false; }
        bool isBlock() const override { return true; }
    } node;
    // Room to spare: a 64-bit address takes 16 digits and the terminator.
    wchar_t hex[32];
    // The cast to the base comes before the address is taken as a number, so the wrapper receives
    // the address of the interface it expects. The node is a local and outlives the call below,
    // which is as long as the wrapper needs it.
    std::swprintf(hex, 32, L"%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(static_cast<Kv3dDwfNavTreeNode*>(&node))));
    EXPECT_EQ(lisp(L"(dwf-node \"" + std::wstring(hex) + L"\")"), L"\"Stairs 北 False True True\"");
}

TEST_F(ManagedPublishing, DwfMetadataValuesKeepTheirCollectionsRules)
{
    // One string for the rules of the metadata values, with a bar between steps; the exception
    // names show where a null, a duplicate or an index was refused.
    EXPECT_EQ(lisp(L"(dwf-metadata)"),
              L"\"True 0 True|1 ns http://ns att val|2 True|Area 12 True|True 0 True True|id url where True 2|copied|"
              L"ArgumentException|ArgumentOutOfRangeException|ArgumentNullException|ArgumentException|"
              L"ArgumentOutOfRangeException ArgumentOutOfRangeException ArgumentOutOfRangeException|True True False|2 0|"
              L"role image/png C:\\\\a.png True|9 door 0 True|Walls True False True 0 NotImplementedException "
              L"NotImplementedException|[] False False\"");
}

}  // namespace
