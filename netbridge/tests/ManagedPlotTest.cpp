// The plotting classes as a program uses them (tests/data/PlotCases.cs):
// engines, plot infos, devices, the progress dialog and the plot events,
// over printcore started as printdesk starts it, with configurations and
// plot style tables of the test's own; one plot through the managed engine
// is read back by hp2xx.
#include "ManagedHostTest.h"

#include <printcore/devices/PC3File.h>
#include <printcore/devices/PaperRecords.h>
#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PlotModule.h>
#include <win32/Utf16.h>

#include <netbridge/plot/native/PlotLogger.h>

#include <drawing/DbLayout.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbHostAppServices.h>

#include <host/Documents.h>
#include <host/EnvironmentValues.h>

#include <testing/Hp2xx.h>
#include <testing/KeepPlots.h>
#include <testing/PageReaders.h>
#include <testing/PngPicture.h>
#include <testing/TestLanguage.h>
#include <testing/VectorFiles.h>

#include <cstdio>
#include <sys/wait.h>
#include <cwchar>
#include <unistd.h>
#include <cstdint>

namespace {

// One set of plot configurations and style tables, put in the test host's folder, serves the whole
// suite, and printcore is started once on top of it. A test calls the program through lisp or run
// and compares the returned fields, the messages on the command line and the plot file itself.
// Layouts and loggers go to the program as addresses in hexadecimal text, since a LISP string is
// what these calls carry. The drawing, the list of configurations and the program's event handlers
// are shared between tests, so a test that adds a configuration or listens to events undoes it
// before it ends.
std::wstring plotWide(const std::string& text)
{
    return zarnFromUtf8(text);
}

std::string plotBinFolder()
{
    // The shipped plotters and plot styles lie in folders beside the executable, so the path is
    // cut at its last slash: /x/bin/zarn gives /x/bin.
    const std::string zarn = ZARN_EXECUTABLE;
    return zarn.substr(0, zarn.rfind('/'));
}

// A driver configuration of the HP-GL plotter on the port.
void writePlotConfiguration(const std::string& path, const wchar_t* port)
{
    PC3File config;
    config.set_printerType(PC3File::HdiDriver);
    config.set_driverinner(L"HPGL 1.0");
    config.set_driverstring(L"HPGL 1.0");
    config.set_plot_name(L"HPGL 1.0");
    // The port is the one setting that differs between the configurations written here, and
    // whether a plot must go to a file depends on it.
    config.set_port(port);
    config.setDefaultExtName(L"plt");
    // The sizes are in tenths of a millimetre: 2100 by 2970 is read back as (210,297) in the
    // configuration test.
    config.set_paper_size(9, 2100, 2970);
    // A failed ASSERT leaves only this helper; the caller goes on.
    ASSERT_TRUE(config.exportPC3(CString(plotWide(path).c_str())));
}

// A logger that keeps what it was told, as a publisher's would.
class RecordingPlotLogger : public KvPlPlotLogger {
public:
    // The calls are kept by reference and the destructor still writes to them, so the vector must
    // outlive the logger.
    explicit RecordingPlotLogger(std::vector<std::wstring>& calls) : m_calls(calls) {}
    // The deletion is recorded like a call, which lets a test see who deleted the logger and when.
    ~RecordingPlotLogger() override { m_calls.push_back(L"deleted"); }
    int startJob() override { return note(L"startJob"); }
    int startSheet() override { return note(L"startSheet"); }
    int logTerminalError(const wchar_t* message) override { return note(L"terminal ", message); }
    int logAbortRetryIgnoreError(const wchar_t* message) override { return note(L"abort ", message); }
    int logSevereError(const wchar_t* message) override { return note(L"severe ", message); }
    int logError(const wchar_t* message) override { m_error = true; return note(L"error ", message); }
    int logWarning(const wchar_t* message) override { m_warning = true; return note(L"warning ", message); }
    int logMessage(const wchar_t* message) override { return note(L"message ", message); }
    int logInformation(const wchar_t* message) override { return note(L"information ", message); }
    int endSheet() override { return note(L"endSheet"); }
    // The sheet and the job share one flag for errors and one for warnings. Neither is reset when
    // a sheet ends, so a logger used for a second sheet would still answer for the first.
    bool errorHasHappenedInSheet() const override { return m_error; }
    bool warningHasHappenedInSheet() const override { return m_warning; }
    int endJob() override { return note(L"endJob"); }
    bool errorHasHappenedInJob() const override { return m_error; }
    bool warningHasHappenedInJob() const override { return m_warning; }

private:
    // Calls without a text are kept as their bare name, the others with the message joined on:
    // "error " and "pen 3 missing" become "error pen 3 missing". The result is 0 for each of them.
    int note(const wchar_t* call, const wchar_t* message = L"")
    {
        m_calls.push_back(std::wstring(call) + message);
        return 0;
    }
    std::vector<std::wstring>& m_calls;
    bool m_error = false, m_warning = false;
};

std::wstring plotHex(const void* pointer)
{
    wchar_t text[32];
    // The address is written in lower-case hexadecimal without a prefix, so 0x1a0 becomes 1a0.
    // Sixteen digits and the terminator fit well within the 32 characters.
    std::swprintf(text, 32, L"%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    return text;
}

class ManagedPlotting : public ManagedPrograms {
protected:
    static void SetUpTestSuite()
    {
        // The base class comes first because it creates the host, whose folder the paths below are
        // built from.
        ManagedPrograms::SetUpTestSuite();
        s_plot = s_host->folder + "/plot";
        const std::string styles = s_host->folder + "/styles";
        // HPGL.pc3 and the two style tables are copied, not used in place, so tests can add and
        // remove files beside them without touching the shipped ones.
        ASSERT_EQ(std::system(("mkdir -p '" + s_plot + "' '" + styles + "' && cp '" + plotBinFolder() + "/Plotters/HPGL.pc3' '" +
                               s_plot + "/' && cp '" + plotBinFolder() + "/PlotStyles/Zarn.ctb' '" + plotBinFolder() +
                               "/PlotStyles/Zarn.stb' '" + styles + "/'")
                                  .c_str()),
                  0);
        // Lower.pc3 has its port in lower case, which must count as a file port just as FILE:
        // does. Pens.pc3 goes to a printer port instead.
        writePlotConfiguration(s_plot + "/Lower.pc3", L"file:");
        writePlotConfiguration(s_plot + "/Pens.pc3", L"LPT1:");
        // Both folders are set before printcore starts and before the list is refreshed, so the
        // devices and styles found are the ones placed here.
        kvedSetEnv(L"PrinterConfigDir", plotWide(s_plot).c_str());
        kvedSetEnv(L"PrinterStyleSheetDir", plotWide(styles).c_str());
        InitPlotInstance();
        kvplPlotConfigManagerPtr()->refreshList(0);
        // The program is loaded last, when printcore is running and the configurations are listed.
        run(L"NETLOAD\n" + program("PlotCases.dll"));
    }
    static void TearDownTestSuite()
    {
        // Printcore is shut down while the host still exists; the base class deletes the host
        // afterwards.
        ExitPlotInstance();
        ManagedPrograms::TearDownTestSuite();
    }

    // The current layout's id as the program reads it back: its stub in hexadecimal.
    static std::wstring layoutStub()
    {
        // The id is looked up at each call, so it belongs to the layout that is current at that
        // moment.
        const OdDbObjectId id = kvDocManagerPtr()->curDocument()->database()->currentLayoutId();
        return plotHex(static_cast<OdDbStub*>(id));
    }

    // The current layout plots its extents, fitted and centred on the paper.
    static void plotExtentsToFit()
    {
        OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
        // The layout is open for writing until this function returns, so its settings are finished
        // before a plot reads them.
        OdDbPlotSettingsPtr layout = db->currentLayoutId().safeOpenObject(OdDb::kForWrite);
        OdDbPlotSettingsValidator* validator = oddbPlotSettingsValidatorDirect();
        ASSERT_EQ(validator->setPlotType(layout.get(), OdDbPlotSettings::kExtents), eOk);
        ASSERT_EQ(validator->setUseStandardScale(layout.get(), true), eOk);
        ASSERT_EQ(validator->setStdScaleType(layout.get(), OdDbPlotSettings::kScaleToFit), eOk);
        ASSERT_EQ(validator->setPlotCentered(layout.get(), true), eOk);
    }

    static std::string s_plot;
};
std::string ManagedPlotting::s_plot;

TEST_F(ManagedPlotting, OneEngineAtATimeUntilItIsDestroyedOrTheFactoryForgetsIt)
{
    // The engine state is NotPlotting at both ends of the reply, with ForegroundPlotting between
    // them, so the case leaves no engine behind for the tests that plot.
    EXPECT_EQ(lisp(L"(plot-engines)"), L"\"NotPlotting|made False|ForegroundPlotting|null|NotPlotting|"
                                       L"ObjectDisposedException|ArgumentNullException|both|NotPlotting\"");
}

TEST_F(ManagedPlotting, InfosValidatorsAndPageInfosAnswerAsPrintcoreDoes)
{
    EXPECT_EQ(lisp(L"(plot-objects)"), L"\"Normal|Exception 1|Exception 1|ArgumentNullException|"
                                       L"ArgumentNullException|1 True|ArgumentNullException|ArgumentNullException|1|"
                                       L"weight kept|1|11111|ObjectDisposedException|ObjectDisposedException\"");
}

TEST_F(ManagedPlotting, ALayoutGivesItsSettingsAndTheInfoKeepsCopies)
{
    EXPECT_EQ(lisp(L"(plot-layout \"" + layoutStub() + L"\")"),
              L"\"no layout|ArgumentNullException|same id|settings|copied|False\"");
}

TEST_F(ManagedPlotting, DevicesStylesAndDescriptionsAreListed)
{
    // The list is compared as a whole: exactly the three configurations and two style tables of
    // SetUpTestSuite. A configuration left behind by another test would change it, which is why
    // the others remove theirs and refresh the list.
    EXPECT_EQ(lisp(L"(plot-devices)"), L"\"HPGL.pc3 PC3File, Lower.pc3 PC3File, Pens.pc3 PC3File|3 Pens.pc3|"
                                       L"ArgumentOutOfRangeException|copied|"
                                       L"ObjectDisposedException ObjectDisposedException ObjectDisposedException|"
                                       L"[]|Zarn.ctb Zarn.stb|Zarn.ctb|"
                                       L"[][] Uninitialized|Plotter.pc3 C:\\\\plot\\\\Plotter.pc3 PC3File\"");
}

TEST_F(ManagedPlotting, AConfigurationTellsItsMediaAndWhetherItMustPlotToFile)
{
    // The device name is the configuration's plotter; the port decides
    // plotting to a file, and only where it may the flag changes.
    const struct {
        // FILE: and file: both give MustPlotToFile, while LPT1: gives PlotToFileAllowed with the
        // flag at False. The bounds are the paper size and the two corners of the printable area:
        // on 210 by 297, margins of 5 and 17 leave (5,17) to (205,280).
        const wchar_t* device;
        const wchar_t* told;
    } cases[] = {
        {L"HPGL.pc3", L"HPGL 1.0 1 FILE: HPGL 1.0 []|A4 ISO A4|[]|((210,297),(5,17),(205,280))|MustPlotToFile True .plt|True"},
        {L"Lower.pc3", L"HPGL 1.0 1 file: HPGL 1.0 []|A4 ISO A4|[]|((210,297),(5,17),(205,280))|MustPlotToFile True .plt|True"},
        {L"Pens.pc3", L"HPGL 1.0 1 LPT1: HPGL 1.0 []|A4 ISO A4|[]|((210,297),(5,17),(205,280))|PlotToFileAllowed False .plt|True"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(lisp(L"(plot-config \"" + std::wstring(each.device) + L"\" \"\")"), L"\"" + std::wstring(each.told) + L"\"");
    // An unknown name gives null in the reply, not an exception.
    EXPECT_EQ(lisp(L"(plot-config \"nowhere.pc3\" \"\")"), L"\"null\"");
}

// The printable area of a paper whose four margins differ (left 12, right 4,
// top 20, bottom 8 mm), given by the library's trace driver.
TEST_F(ManagedPlotting, MediaBoundsAreThePrintableAreaOnThePaper)
{
    // Lengths in this record are tenths of a millimetre, so the 12 mm margin is 120. Four
    // different margins make a swapped side or a mirrored axis visible in the result.
    Papersize a4;
    a4.id = 9;
    setPaperName(a4.name, L"A4");
    a4.width = 2100;
    a4.height = 2970;
    a4.left = 120;
    a4.right = 40;
    a4.top = 200;
    a4.bottom = 80;
    a4.unit = a4.paperUnit = 1;
    BYTE record[kDriverPaperRecordSize];
    encodeDriverPaper(a4, record);
    HMODULE library = loadZarnPlotorDriver();
    ASSERT_NE(library, nullptr);
    // The function is found by name, so the compiler cannot check this signature against the
    // library's; the two have to be kept alike by hand.
    const auto setPapers = reinterpret_cast<BOOL (*)(const wchar_t*, const BYTE*, int)>(
        GetProcAddress(library, "ZarnPlotorDriverSetPapers"));
    const auto reset = reinterpret_cast<void (*)()>(GetProcAddress(library, "ZarnPlotorDriverReset"));
    // Both functions must be there before the papers are replaced, since the second one is needed
    // to put the driver back.
    ASSERT_TRUE(setPapers && reset);
    ASSERT_TRUE(setPapers(L"Zarn Trace 1.0", record, 1));
    PC3File config;
    config.set_printerType(PC3File::HdiDriver);
    config.set_driverinner(L"Zarn Trace 1.0");
    config.set_plot_name(L"Zarn Trace 1.0");
    config.set_port(L"FILE:");
    const std::string path = s_plot + "/Trace.pc3";
    ASSERT_TRUE(config.exportPC3(CString(plotWide(path).c_str())));
    // The new file has to be in the manager's list before the program asks for it by name.
    kvplPlotConfigManagerPtr()->refreshList(0);
    const std::wstring told = lisp(L"(plot-config \"Trace.pc3\" \"\")");
    // The lower left corner is the left and bottom margin, (12,8). The upper right is 210 - 4 =
    // 206 and 297 - 20 = 277.
    EXPECT_NE(told.find(L"|A4 A4|[]|((210,297),(12,8),(206,277))|"), std::wstring::npos) << told;
    std::remove(path.c_str());
    // The driver gets its own papers back and the list is read again without Trace.pc3, so later
    // tests find the devices as they were.
    reset();
    kvplPlotConfigManagerPtr()->refreshList(0);
}

TEST_F(ManagedPlotting, ASavedConfigurationReadsBackWithItsChange)
{
    const std::string saved = s_plot + "/Saved.pc3";
    // A path as the second argument makes the program save the configuration there; the other
    // calls pass an empty one and only read.
    lisp(L"(plot-config \"Pens.pc3\" \"" + plotWide(saved) + L"\")");
    kvplPlotConfigManagerPtr()->refreshList(0);
    const std::wstring told = lisp(L"(plot-config \"Saved.pc3\" \"\")");
    // Pens.pc3 itself reads PlotToFileAllowed False, so True here can only come from the change
    // stored in the saved file.
    EXPECT_NE(told.find(L"|PlotToFileAllowed True .plt|False"), std::wstring::npos) << told;
    // A place that cannot take the file: the program hears of it.
    const std::string lower = s_plot + "/Lower.pc3";
    const std::string before = zarnReadFile(lower);
    // Lower.pc3 is a file and is used here as if it were a folder, so nothing can be created below
    // it.
    const std::wstring refused = lisp(L"(plot-config \"Pens.pc3\" \"" + plotWide(lower) + L"/inside.pc3\")");
    EXPECT_NE(refused.find(L"FileAccessErr"), std::wstring::npos) << refused;
    // The configuration that stood in the way must come through the failed save unchanged.
    EXPECT_EQ(zarnReadFile(lower), before);
    std::remove(saved.c_str());
    kvplPlotConfigManagerPtr()->refreshList(0);
}

TEST_F(ManagedPlotting, MediaBoundsFormatAndCompareByTolerance)
{
    EXPECT_EQ(lisp(L"(plot-bounds)"), L"\"((2,5,1),(0,0),(2,5,1)) True True False\"");
}

TEST_F(ManagedPlotting, TheProgressDialogServesItsPlotValuesAndEndsItsThread)
{
    // The reply ends with ObjectDisposedException, which .NET gives for using an object after its
    // disposal, so the case goes on past the dialog's end.
    EXPECT_EQ(lisp(L"(plot-dialog)"), L"\"True|False|10 100|40 0 0 False Continue|"
                                      L"100% 0, 100% 1, null, null, 100% 4, 100% 8|Sheet 1 of 1|True|False|"
                                      L"False|ObjectDisposedException\"");
}

TEST_F(ManagedPlotting, APlotThroughTheManagedEngineIsHeardStepByStepAndReadsInHp2xx)
{
    // The circle reaches from 30,5 to 70,45 and stays inside the line's box, so the extents are
    // the line's alone, 100 by 50.
    run(L"LINE 0,0 100,50\n\nCIRCLE 50,25 20");
    plotExtentsToFit();
    const std::string file = s_host->folder + "/managed.plt";
    // The arguments are the layout's address, the device, the file and the number of copies.
    const std::wstring plot = L"(plot-run \"" + layoutStub() + L"\" \"HPGL.pc3\" \"" + plotWide(file) + L"\" \"1\")";
    // Each document's file is named once it is written, as every plot's is.
    const std::wstring written = L"Plot written to " + plotWide(file) + L".\n";
    EXPECT_EQ(lisp(L"(plot-listen \"on\")"), L"\"on\"");
    EXPECT_EQ(lisp(plot), written + L"\"BeginPlot Plot no progress|BeginDocument a.dwg 1 True managed.plt 1|BeginPage True 1|"
                          L"EndPage Continue|EndDocument Continue|EndPlot Continue|NotPlotting\"");
    const std::wstring copies = L"(plot-run \"" + layoutStub() + L"\" \"HPGL.pc3\" \"" + plotWide(file) + L"\" \"2\")";
    // Two copies stay one document: BeginDocument tells 2, and BeginPage and EndPage come twice
    // between it and one EndDocument.
    EXPECT_EQ(lisp(copies), written + L"\"BeginPlot Plot no progress|BeginDocument a.dwg 2 True managed.plt 1|BeginPage True 1|"
                            L"EndPage Continue|BeginPage True 1|EndPage Continue|EndDocument Continue|EndPlot Continue|"
                            L"NotPlotting\"");
    zarnKeepPlot(file);
    // Without hp2xx only the reading back is left out; the events above and the handler checks
    // below still run.
    if (zarnHp2xxInstalled()) {
        const ZarnHp2xxRun read = zarnHp2xx(file);
        EXPECT_EQ(read.ignored, 0) << read.log;
        EXPECT_TRUE(read.rangeFound) << read.log;
        // The height is a divisor in the next check, so it must be above zero first.
        ASSERT_GT(read.ymax - read.ymin, 0) << read.log;
        // Fitting to the paper keeps the proportions, so 100 by 50 must still read as 2 to 1
        // whatever the scale.
        EXPECT_NEAR((read.xmax - read.xmin) / (read.ymax - read.ymin), 2.0, 0.1) << "the line and the circle, 100 by 50";
    }

    // Every handler taken off (through another manager): nothing is heard.
    EXPECT_EQ(lisp(L"(plot-listen \"off\")"), L"\"off\"");
    // The plot is still made and its file named; only the events are missing from the reply.
    EXPECT_EQ(lisp(plot), written + L"\"NotPlotting\"");
    // A first handler again: the events come back, each once.
    lisp(L"(plot-listen \"on\")");
    EXPECT_EQ(lisp(plot), written + L"\"BeginPlot Plot no progress|BeginDocument a.dwg 1 True managed.plt 1|BeginPage True 1|"
                          L"EndPage Continue|EndDocument Continue|EndPlot Continue|NotPlotting\"");
    // The handlers belong to the program and outlast the test, so they are taken off for the tests
    // that follow.
    lisp(L"(plot-listen \"off\")");
}

// A layout set up for the HP-GL plotter on one of its own papers (User600,
// 594 x 841 mm), plotted through a program's device override to devices
// that lack that paper: each plots on the layout's paper, as a reader of its
// format sees it.
TEST_F(ManagedPlotting, AnOverridingDeviceWithoutTheLayoutsPaperPlotsOnIt)
{
    // The shipped devices beside the test's own, for this case only.
    const std::string shipped = plotBinFolder() + "/Plotters/";
    ASSERT_EQ(std::system(("cp '" + shipped + "PDF.pc3' '" + shipped + "PNG.pc3' '" + shipped + "DWF.pc3' '" + s_plot + "/'").c_str()), 0);
    // A failed ASSERT returns from the test at once. The destructor then still removes the three
    // configurations and refreshes the list, which the device listing test depends on.
    struct Shipped {
        ~Shipped()
        {
            for (const char* device : {"PDF.pc3", "PNG.pc3", "DWF.pc3"})
                std::remove((s_plot + "/" + device).c_str());
            kvplPlotConfigManagerPtr()->refreshList(1);
        }
    } shippedGone;
    kvplPlotConfigManagerPtr()->refreshList(1);
    // The drawing is shared with the other tests, and drawing the same line and circle again
    // leaves its extents as they are.
    run(L"LINE 0,0 100,50\n\nCIRCLE 50,25 20");
    plotExtentsToFit();
    OdDbPlotSettingsValidator* validator = oddbHostApplicationServices()->plotSettingsValidator();
    // The lambda puts the layout back on HPGL.pc3 and User600, so each case starts from the same
    // paper with its own rotation. The size is read after the units are set to millimetres, and
    // must be 594 by 841. The layout closes when the lambda returns, before the plot.
    const auto setUp = [&](OdDbPlotSettings::PlotRotation rotation) {
        OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
        OdDbPlotSettingsPtr layout = db->currentLayoutId().safeOpenObject(OdDb::kForWrite);
        ASSERT_EQ(validator->setPlotCfgName(layout.get(), L"HPGL.pc3", L"User600"), eOk);
        ASSERT_EQ(validator->setPlotPaperUnits(layout.get(), OdDbPlotSettings::kMillimeters), eOk);
        ASSERT_EQ(validator->setPlotRotation(layout.get(), rotation), eOk);
        double width = 0, height = 0;
        layout->getPlotPaperSize(width, height);
        ASSERT_NEAR(width, 594, 0.5);
        ASSERT_NEAR(height, 841, 0.5);
    };
    for (const wchar_t* device : {L"PDF.pc3", L"PNG.pc3", L"DWF.pc3"}) {
        KvPlPlotConfig* config = nullptr;
        ASSERT_EQ(kvplPlotConfigManagerPtr()->setCurrentConfig(config, device), eOk);
        OdArray<wchar_t*> names;
        config->getCanonicalMediaNameList(names);
        bool found = false;
        // The loop has no early exit, because each name in the list is a separate array that has
        // to be deleted here.
        for (wchar_t* name : names) {
            found = found || std::wcscmp(name, L"User600") == 0;
            delete[] name;
        }
        // The configuration is deleted before the check below, which may leave the test.
        delete config;
        ASSERT_FALSE(found) << "the case needs a device without the paper";
    }
    // A point is 1/72 inch, so 594 mm becomes about 1683.8 points and 841 mm about 2383.9.
    const double a1Width = 594 / 25.4 * 72, a1Height = 841 / 25.4 * 72;
    const struct {
        const char* device;
        OdDbPlotSettings::PlotRotation rotation;
        const char* file;
        // A rotation of 90 degrees swaps the two for the PDF page. For PNG only the ratio counts,
        // and for DWF the values are not used.
        double width, height;  // the page in points, or the picture's shape
    } cases[] = {
        {"PDF.pc3", OdDbPlotSettings::k0degrees, "upright.pdf", a1Width, a1Height},
        {"PDF.pc3", OdDbPlotSettings::k90degrees, "turned.pdf", a1Height, a1Width},
        {"PNG.pc3", OdDbPlotSettings::k0degrees, "override.png", 594, 841},
        {"DWF.pc3", OdDbPlotSettings::k0degrees, "override.dwf", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.file);
        setUp(c.rotation);
        const std::string file = s_host->folder + "/" + c.file;
        // A file from an earlier run is removed first, so what is read below was written by this
        // plot.
        std::remove(file.c_str());
        lisp(L"(plot-listen \"on\")");
        // The device given here overrides the layout's own HPGL.pc3, while the paper still comes
        // from the layout.
        const std::wstring heard = lisp(L"(plot-run \"" + layoutStub() + L"\" \"" + plotWide(c.device) + L"\" \"" +
                                        plotWide(file) + L"\" \"1\")");
        lisp(L"(plot-listen \"off\")");
        EXPECT_EQ(heard, L"Plot written to " + plotWide(file) + L".\n\"BeginPlot Plot no progress|BeginDocument a.dwg 1 True " +
                             plotWide(c.file) + L" 1|BeginPage True 1|EndPage Continue|EndDocument Continue|EndPlot Continue|"
                             L"NotPlotting\"");
        zarnKeepPlot(file);
        const std::string format = c.file;
        if (format.find(".pdf") != std::string::npos) {
            const ZarnPdfInfo info = zarnPdfInfo(file);
            ASSERT_TRUE(info.read) << info.error;
            ASSERT_EQ(info.pages, 1);
            // The tolerance of one point is about a third of a millimetre, far less than the gap
            // between paper sizes.
            EXPECT_NEAR(info.sizes[0].width, c.width, 1);
            EXPECT_NEAR(info.sizes[0].height, c.height, 1);
            // A page of the right size could still be blank, so it is also rendered and searched
            // for ink.
            const ZarnPngPicture page = zarnRenderPdfPage(file, 1, 10);
            ASSERT_TRUE(page.read) << page.error;
            EXPECT_GT(page.count(zarnIsInk), 0) << "the line and the circle";
        } else if (format.find(".png") != std::string::npos) {
            const ZarnPngPicture picture = zarnReadPngWithPillow(file);
            ASSERT_TRUE(picture.read) << picture.error;
            ASSERT_GT(picture.height, 0);
            // The pixel count depends on the resolution, so only the shape is compared: 594 / 841
            // is about 0.706.
            EXPECT_NEAR(double(picture.width) / picture.height, c.width / c.height, 0.01);
            EXPECT_GT(picture.count(zarnIsInk), 0) << "the line and the circle";
        } else {
            EXPECT_FALSE(zarnZipNamesByPython(file).empty()) << "a package with its page";
        }
    }
    // The layout's own paper still reads as its device has it after plots
    // to other devices.
    setUp(OdDbPlotSettings::k0degrees);
}

// A managed plot that cannot be made (its info names no layout) gives no
// file and says why on the command line, in the user's language, as a plot
// by command does; the program's events still run to their end.
TEST_F(ManagedPlotting, AManagedPlotThatCannotBeMadeSaysWhy)
{
    const struct {
        const char* language;
        const wchar_t* line;
    } languages[] = {
        {"en", L"Plot to \"HPGL.pc3\" failed (509): the plot has no settings.\n"},
        {"zh-CN", L"\x6253\x5370\x5230 \"HPGL.pc3\" \x5931\x8D25 (509): \x6253\x5370\x6CA1\x6709\x8BBE\x7F6E\x3002\n"},
    };
    for (const auto& l : languages) {
        // The object lives for one pass of the loop, so it is gone before the next language is
        // set.
        ScopedLanguage language(l.language);
        const std::string file = s_host->folder + "/nothing.plt";
        lisp(L"(plot-listen \"on\")");
        // The address 0 stands where the other tests pass the layout's, which leaves the plot info
        // without a layout.
        const std::wstring heard = lisp(L"(plot-run \"0\" \"HPGL.pc3\" \"" + plotWide(file) + L"\" \"1\")");
        lisp(L"(plot-listen \"off\")");
        EXPECT_NE(heard.find(l.line), std::wstring::npos) << l.language;
        // BeginPage and EndPage are missing: the plot fails before a page starts, yet the document
        // and the plot are both ended.
        EXPECT_NE(heard.find(L"\"BeginPlot Plot no progress|BeginDocument a.dwg 1 True nothing.plt 1|EndDocument Continue|"
                             L"EndPlot Continue|NotPlotting\""),
                  std::wstring::npos)
            << l.language;
        EXPECT_NE(access(file.c_str(), F_OK), 0) << "no file";
    }
}

// Each managed document is told once and a failed one fails the run: by
// its file for a plot to a named file, else by its device; also when the
// program ends the plot without ending the document, as printcore's own
// callers leave a document that failed.
TEST_F(ManagedPlotting, EachDocumentIsToldOnceAndAFailedOneFailsTheRun)
{
    run(L"LINE 0,0 100,50\n\nCIRCLE 50,25 20");
    plotExtentsToFit();
    const std::string folder = s_host->folder + "/told";
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
    const std::wstring failedLine = L"Plot to \"HPGL.pc3\" failed (509): the plot has no settings.\n";
    // The cases cross a good and a failing plot with a named file or the device, and with a
    // document ended or left open. The last one fails two documents in a single run and must be
    // told twice.
    const struct {
        const char* name;
        bool layout;       // false: the info names no layout and the plot fails
        const char* file;  // empty: to the device
        const char* how;
        const wchar_t* failure;  // the run failure noted, empty for none
        int documents;
    } cases[] = {
        {"written", true, "ended.plt", "", L"", 1},
        {"written, left unended", true, "unended.plt", "unended", L"", 1},
        {"failed", false, "failed.plt", "", L"the plot could not be written to FILE", 1},
        {"failed, left unended", false, "unended-failed.plt", "unended", L"the plot could not be written to FILE", 1},
        {"failed on the device", false, "", "", L"the plot to \"HPGL.pc3\" failed", 1},
        {"failed on the device, left unended", false, "", "unended", L"the plot to \"HPGL.pc3\" failed", 1},
        {"failed twice, the first left unended", false, "", "twice", L"the plot to \"HPGL.pc3\" failed", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = *c.file ? folder + "/" + c.file : std::string();
        // The list of failures grows across the cases and earlier tests, so its length beforehand
        // is kept and only the increase is checked.
        const size_t failures = zarnRunFailures().size();
        // The whole transcript is needed to count messages, so run is used here and not lisp,
        // which cuts the text at the next command prompt.
        const std::wstring heard = run(L"(plot-run \"" + (c.layout ? layoutStub() : std::wstring(L"0")) +
                                       L"\" \"HPGL.pc3\" \"" + plotWide(file) + L"\" \"1\" \"" + plotWide(c.how) + L"\")");
        const std::wstring written = L"Plot written to " + plotWide(file) + L".\n";
        const auto count = [&](const std::wstring& line) {
            int found = 0;
            for (size_t at = heard.find(line); at != std::wstring::npos; at = heard.find(line, at + 1))
                ++found;
            return found;
        };
        if (!*c.failure) {
            EXPECT_EQ(count(written), 1) << heard;
            // Only the middle of the message is looked for, so a failure with a different number
            // or reason would be counted too.
            EXPECT_EQ(count(L" failed ("), 0) << heard;
            EXPECT_FALSE(zarnReadFile(file).empty());
            EXPECT_EQ(zarnRunFailures().size(), failures);
            continue;
        }
        EXPECT_EQ(count(failedLine), c.documents) << heard;
        EXPECT_EQ(count(L"Plot written"), 0) << heard;
        if (!file.empty()) {
            EXPECT_NE(access(file.c_str(), F_OK), 0) << "no file";
        }
        // Besides checking the increase, this makes sure the list is not empty before back() is
        // read.
        ASSERT_EQ(zarnRunFailures().size(), failures + c.documents) << heard;
        std::wstring reason = c.failure;
        // The path is known only at run time, so the table holds the word FILE in its place. The
        // reasons that name the device do not contain it and stay as they are.
        if (const size_t at = reason.find(L"FILE"); at != std::wstring::npos)
            reason.replace(at, 4, plotWide(file));
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix and further text after the reason is allowed.
        EXPECT_EQ(zarnRunFailures().back().rfind(reason, 0), 0u) << zarnRunFailures().back();
    }
}

// zarn running a program whose plot to a device fails ends with exit
// status 1 and names the device on standard error, in the user's language.
TEST_F(ManagedPlotting, AProgramsFailedPlotFailsZarnsRun)
{
    const std::string dir = s_host->folder + "/failed-run";
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/appdata' '" + dir + "/home'").c_str()), 0);
    ASSERT_TRUE(zarnWriteFile(dir + "/run.scr", std::string("NETLOAD\n") + NETBRIDGE_TEST_PROGRAMS +
                                                    "/PlotCases.dll\n(plot-run \"0\" \"HPGL.pc3\" \"\" \"1\" \"unended\")\n"));
    const struct {
        const char* language;
        const char* shown;
        const char* error;
    } cases[] = {
        {"en", "Plot to \"HPGL.pc3\" failed (509): the plot has no settings.",
         "zarn: exit status 1: the plot to \"HPGL.pc3\" failed (line 3).\n"},
        {"zh-CN", "\xE6\x89\x93\xE5\x8D\xB0\xE5\x88\xB0 \"HPGL.pc3\" \xE5\xA4\xB1\xE8\xB4\xA5 (509)",
         "\xE6\x89\x93\xE5\x8D\xB0\xE5\x88\xB0 \"HPGL.pc3\" \xE5\xA4\xB1\xE8\xB4\xA5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Home, application data and registry all point into the test's folder, so the run neither
        // reads nor changes the user's own settings. Both outputs go to files there, to be
        // compared separately.
        const std::string command = "cd '" + dir + "' && HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
                                    "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_LANGUAGE=" + c.language +
                                    " '" + ZARN_EXECUTABLE + "' run.scr >stdout 2>stderr";
        const int status = std::system(command.c_str());
        const std::string out = zarnReadFile(dir + "/stdout"), errors = zarnReadFile(dir + "/stderr");
        // The value from system is a wait status, so it has to be a normal exit before the exit
        // code can be taken from it.
        ASSERT_TRUE(WIFEXITED(status)) << errors << out;
        EXPECT_EQ(WEXITSTATUS(status), 1) << errors << out;
        EXPECT_NE(out.find(c.shown), std::string::npos) << out;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_EQ(errors.find(" more"), std::string::npos) << "told once\n" << errors;
    }
}

TEST_F(ManagedPlotting, APlotCancelledThroughItsProgressDialogIsHeardAsCancelled)
{
    const std::string file = s_host->folder + "/cancelled.plt";
    lisp(L"(plot-listen \"on\")");
    const std::wstring heard =
        lisp(L"(plot-run \"" + layoutStub() + L"\" \"HPGL.pc3\" \"" + plotWide(file) + L"\" \"1\" \"cancelled\")");
    lisp(L"(plot-listen \"off\")");
    // Comparing with 0 requires the reply to start with these events, so a message printed ahead
    // of them would also fail the check.
    EXPECT_EQ(heard.find(L"\"BeginPlot Plot progress cancelled True|PlotCancelled|"), 0u) << heard;
    EXPECT_EQ(heard.find(L"Plot written"), std::wstring::npos) << "a cancelled plot names no file";
}

TEST_F(ManagedPlotting, ALoggerHearsEachCallAndIsDeletedOnlyWhenOwned)
{
    std::vector<std::wstring> calls;
    // The program is only lent this logger, so it must still exist after the call and the test
    // deletes it itself.
    auto* lent = new RecordingPlotLogger(calls);
    // The cast comes before the address is taken, so the text holds the address of the
    // KvPlPlotLogger part, the type the program works with.
    EXPECT_EQ(lisp(L"(plot-logger \"" + plotHex(static_cast<KvPlPlotLogger*>(lent)) + L"\" \"lent\")"),
              L"\"True False|True True\"");
    // The list is compared before the delete below and holds no "deleted", so the program has left
    // the logger alone.
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"startJob", L"startSheet", L"warning ink at 90%", L"error pen 3 missing",
                                                L"endSheet", L"endJob"}));
    delete lent;
    calls.clear();
    // Ownership goes to the program with this call. The pointer must not be used or deleted here
    // afterwards.
    auto* owned = new RecordingPlotLogger(calls);
    lisp(L"(plot-logger \"" + plotHex(static_cast<KvPlPlotLogger*>(owned)) + L"\" \"owned\")");
    // The deletion has to be the last entry, after the calls of the job, and must have happened by
    // the time the LISP call returns.
    EXPECT_EQ(calls.back(), L"deleted");
}

TEST_F(ManagedPlotting, AThrowingHandlerIsPrintedAndThePlotGoesOn)
{
    const std::string file = s_host->folder + "/thrown.plt";
    lisp(L"(plot-listen \"throw\")");
    // The whole transcript is kept, so the handler's message is found wherever it is printed among
    // the plot's own output.
    const std::wstring transcript =
        run(L"(plot-run \"" + layoutStub() + L"\" \"HPGL.pc3\" \"" + plotWide(file) + L"\" \"1\")");
    lisp(L"(plot-listen \"quiet\")");
    EXPECT_NE(transcript.find(L"handler at 100%"), std::wstring::npos) << transcript;
    EXPECT_NE(transcript.find(L"\"NotPlotting\""), std::wstring::npos) << transcript;
    // The exception must not cost the plot its result: the file is there and has content.
    EXPECT_FALSE(zarnReadFile(file).empty());
}

}  // namespace
