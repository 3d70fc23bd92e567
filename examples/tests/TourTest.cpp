// The tour a new user runs first (scripts/main.sh), run twice in one folder:
// both runs print the same command line and write every file afresh.
#include <testing/LiveProgram.h>
#include <testing/PageReaders.h>
#include <testing/PromptForm.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct TourRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class Tour : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = zarnTestTempDir() + "/tour";
        ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/appdata' '" + dir + "/home'").c_str()),
                  0);
    }

    TourRun run() const
    {
        const std::string command = "cd '" + dir + "' && HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
                                    "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_LANGUAGE=en '"
                                    ZARN_EXECUTABLE "' '" ZARN_TOUR "' >stdout 2>stderr";
        const int status = std::system(command.c_str());
        TourRun result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = zarnReadFile(dir + "/stdout");
        result.err = zarnReadFile(dir + "/stderr");
        return result;
    }

    std::string file(const std::string& name) const { return zarnReadFile(dir + "/" + name); }

    std::vector<std::string> environment() const
    {
        return {"HOME=" + dir + "/home", "ZARN_APPDATA=" + dir + "/appdata", "ZARN_REGISTRY=" + dir + "/registry.reg",
                "ZARN_LANGUAGE=en"};
    }

    std::string dir;
};

// A line of Chinese text in a transcript meant to be English.
std::string firstChineseLine(const std::string& transcript)
{
    size_t start = 0;
    while (start < transcript.size()) {
        size_t end = transcript.find('\n', start);
        if (end == std::string::npos)
            end = transcript.size();
        const std::string line = transcript.substr(start, end - start);
        for (wchar_t c : zarnFromUtf8(line))
            if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
                (c >= 0xFF00 && c <= 0xFFEF))
                return line;
        start = end + 1;
    }
    return "";
}

bool isPng(const std::string& bytes)
{
    return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && bytes.size() > 100;
}

TEST_F(Tour, RunsTwiceAlikeAndRewritesItsFiles)
{
    const TourRun first = run();
    ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
    EXPECT_EQ(first.err, "");
    // Under English no line speaks Chinese (the language tests run the tour in Chinese).
    EXPECT_EQ(firstChineseLine(first.out), "");
    // Every prompt in the one form, paths in this system's (the language
    // tests check the Chinese tour so).
    for (const std::string& fault : zarnPromptFormFaults(first.out))
        ADD_FAILURE() << fault;
    EXPECT_EQ(first.out.find("Module "), std::string::npos) << "module lines are for --verbose";
    EXPECT_TRUE(isPng(file("tour.png")));
    EXPECT_TRUE(isPng(file("tour-preview.png"))) << "the preview's picture";
    EXPECT_NE(first.out.find("The preview ended without a plot."), std::string::npos) << first.out;
    // The .NET program answered and ended with zarn.
    EXPECT_NE(first.out.find("\n\"NETLAYER 3\"\n"), std::string::npos) << first.out;
    EXPECT_EQ(file("nettour-ended.txt"), "ended after 1 start(s)\n");
    // A line the tour meant for one prompt but another took shows as one of these.
    for (const char* text : {"Unknown command", "*Cancel*", "unsaved changes", "*Invalid selection*", "skipped",
                             "Requires numeric"})
        EXPECT_EQ(first.out.find(text), std::string::npos) << text << "\n" << first.out;
    // The meshes, the last one smoothed.
    EXPECT_NE(first.out.find("Smoothness level: 2"), std::string::npos) << first.out;
    // The conversions: the box's mesh back a solid, the sphere's a surface, NURBS.
    for (const char* text : {"Mesh conversion set to: Faceted and optimized.", "NURBSURFACE"})
        EXPECT_NE(first.out.find(text), std::string::npos) << text << "\n" << first.out;
    // The filleted and the chamfered box.
    // DXBIN read tour.dxb onto its layer and gave the current layer back.
    EXPECT_NE(first.out.find("LWPOLYLINE Layer: \"DXB\""), std::string::npos) << first.out;
    EXPECT_EQ(first.out.find("CLAYER = \"DXB\""), std::string::npos) << first.out;
    // The lights and their list.
    for (const char* text : {"LIGHTLISTSTATE = 1", "LIGHTLISTSTATE = 0"})
        EXPECT_NE(first.out.find(text), std::string::npos) << text << "\n" << first.out;
    for (const char* volume : {"Volume: 991.4159", "Volume: 980.0000"})
        EXPECT_NE(first.out.find(volume), std::string::npos) << volume << "\n" << first.out;
    // SOLIDEDIT: the shelled solid, then the two separated boxes.
    for (const char* text : {"max X=410.0000  Y=10.0000  Z=15.0000\n             Volume: 604.0000",
                             "max X=502.0000  Y=2.0000  Z=2.0000\n             Volume: 8.0000",
                             "max X=513.0000  Y=3.0000  Z=3.0000\n             Volume: 27.0000"})
        EXPECT_NE(first.out.find(text), std::string::npos) << text << "\n" << first.out;
    // SECTIONPLANEJOG bent the plain section's line 2 to the side.
    EXPECT_NE(first.out.find("Vertex: X=-40.0000  Y=10.0000  Z=0.0000\n             Vertex: X=-42.0000  Y=10.0000"),
              std::string::npos)
        << first.out;
    // The add-plotter wizard's plotter, listed among the devices, plotted HP-GL.
    EXPECT_NE(first.out.find("\n    \"TourPens.pc3\"\n"), std::string::npos) << first.out;
    EXPECT_NE(file("appdata/plot/TourPens.pc3"), "");
    EXPECT_NE(file("tour-pens.plt").find("IN;"), std::string::npos);
    // zarnxout's PDF: one letter page holding the drawing, as poppler reads it.
    const ZarnPdfInfo pdf = zarnPdfInfo(dir + "/tour.pdf");
    ASSERT_TRUE(pdf.read) << pdf.error;
    EXPECT_EQ(pdf.pages, 1);
    ASSERT_EQ(pdf.sizes.size(), 1u);
    EXPECT_NEAR(pdf.sizes[0].width, 612, 0.5);
    EXPECT_NEAR(pdf.sizes[0].height, 792, 0.5);
    const ZarnPngPicture page = zarnRenderPdfPage(dir + "/tour.pdf", 1, 50);
    ASSERT_TRUE(page.read) << page.error;
    EXPECT_GT(page.count(zarnIsInk), 100) << "the drawing's ink";
    // What the tour writes goes to its folder and its profile: the home it
    // was given stays empty (no documents folder made for defaults it shows).
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/home"));
    // Every file written is named with its full path.
    for (const char* name : {"/tour.dxf.", "/tour.mpr", "/tour.png", "/tour.pdf", "/tour-Model.png.",
                             "/sheets/tour-sheets.pdf."})
        EXPECT_NE(first.out.find(dir + name), std::string::npos) << name << "\n" << first.out;
    // The sheet list found the saved drawing by its relative name: -PUBLISH
    // published its two sheets as one PDF of two pages, each with ink, into
    // the folder the list names.
    const ZarnPdfInfo sheets = zarnPdfInfo(dir + "/sheets/tour-sheets.pdf");
    ASSERT_TRUE(sheets.read) << sheets.error << first.out;
    EXPECT_EQ(sheets.pages, 2);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const ZarnPngPicture published = zarnRenderPdfPage(dir + "/sheets/tour-sheets.pdf", sheet, 30);
        ASSERT_TRUE(published.read) << published.error;
        EXPECT_GT(published.count(zarnIsInk), 50) << "sheet " << sheet;
    }
    for (const char* name : {"tour-Model.png", "tour-publish.png"})
        EXPECT_TRUE(isPng(file(name))) << name;
    // DRAWDIFF found the erased circle and the new box, and saved both drawings.
    for (const char* text : {"\nEntities: added 1, deleted 1, modified 0, unchanged ", "\nBoth drawings were saved: "})
        EXPECT_NE(first.out.find(text), std::string::npos) << text << "\n" << first.out;

    // What the first run left is stale: the second run must write it anew.
    for (const char* name : {"tour.png", "tour.mpr", "tour.dxf", "tour-pens.plt", "tour.pdf", "sheets/tour-sheets.pdf"})
        ASSERT_TRUE(zarnWriteFile(dir + "/" + name, "stale"));
    // Publishing keeps a sheet's file that exists and numbers the new one:
    // without it, the second run publishes under the same name.
    std::filesystem::remove(dir + "/tour-Model.png");
    const TourRun second = run();
    ASSERT_EQ(second.exitCode, 0) << second.err << second.out;
    EXPECT_EQ(second.out, first.out);
    EXPECT_TRUE(isPng(file("tour.png"))) << "the plot is written over the old file";
    EXPECT_NE(file("tour.mpr"), "stale");
    EXPECT_EQ(zarnPdfInfo(dir + "/tour.pdf").pages, 1) << "the PDF is written over the old file";
    EXPECT_EQ(zarnPdfInfo(dir + "/sheets/tour-sheets.pdf").pages, 2) << "the sheets are published over the old file";
    EXPECT_NE(file("tour.dxf"), "stale");
    EXPECT_NE(file("tour-pens.plt").find("IN;"), std::string::npos) << "the pen plot is written anew";
    // An independent reader opens the saved drawing: every polyline with its vertices, the
    // circles' links, the jogged section with four vertices.
    const std::string check = "cd '" + dir + "' && " + ztesting::python3() + " -c \"import ezdxf; d = ezdxf.readfile('tour.dxf'); "
                              "print('bare polylines:', [e.dxf.handle for e in d.modelspace().query('POLYLINE') "
                              "if len(e.vertices) == 0]); "
                              "print('links:', [e.get_hyperlink()[0] for e in d.modelspace().query('CIRCLE') "
                              "if e.dxf.layer == 'NOTES']); "
                              "print('section vertices:', [sum(1 for s in e.xtags.subclasses for t in s if t.code == 11) "
                              "for e in d.modelspace().query('SECTIONOBJECT')])\" >ezdxf.out 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << file("ezdxf.out");
    EXPECT_EQ(file("ezdxf.out"), "bare polylines: []\n"
                                 "links: ['http://www.example.com/tour.html', 'mailto:tour@example.com?subject=Tour', "
                                 "'http://www.example.com/tour-pasted.html']\n"
                                 "section vertices: [4, 2, 2]\n");
}

// With every module of the build: HELP names each command's module and
// marks those whose work is still to come.
TEST_F(Tour, HelpNamesEveryModulesCommands)
{
    ZarnLiveProgram zarn({ZARN_EXECUTABLE}, environment());
    ASSERT_TRUE(zarn.type("HELP\n"));
    EXPECT_EQ(zarn.wait(), 0);
    const std::string& out = zarn.output();
    const struct {
        const char* name;
        const char* module;
        bool notAvailable;
    } kCases[] = {
        {"BOX", "sculptor", false},      {"SOLPROF", "sculptor", false}, {"-PLOT", "printdesk", false},
        {"PLOTSTAMP", "printdesk", false}, {"LAYER", "strata", false},    {"MATERIALS", "material", false},
        {"PUBLISH", "printdesk", false},
        {"LIGHT", "light", false},        {"HIDE", "shadekit", false},    {"SETVAR", "zarn", false},
    };
    for (const auto& c : kCases) {
        const size_t start = out.find(std::string("\n  ") + c.name + " ");
        ASSERT_NE(start, std::string::npos) << c.name << "\n" << out;
        const std::string line = out.substr(start + 1, out.find('\n', start + 1) - start - 1);
        EXPECT_NE(line.find(std::string(" ") + c.module), std::string::npos) << line;
        EXPECT_EQ(line.find("not available yet") != std::string::npos, c.notAvailable) << line;
    }
}

// Ctrl-C while BOX waits for its first corner cancels BOX, and zarn goes on.
TEST_F(Tour, CtrlCCancelsARunningBox)
{
    ZarnLiveProgram zarn({ZARN_EXECUTABLE}, environment());
    ASSERT_TRUE(zarn.type("BOX\n"));
    size_t at = 0;
    ASSERT_TRUE(zarn.readUntil("Command: BOX\n", 0, &at)) << zarn.output();
    ASSERT_TRUE(zarn.readUntil(": ", at, &at)) << zarn.output();
    zarn.signal(SIGINT);
    ASSERT_TRUE(zarn.readUntil(": *Cancel*\nCommand: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("GETVAR LUNITS\n"));
    ASSERT_TRUE(zarn.readUntil("LUNITS = 2\n", at)) << zarn.output();
    EXPECT_EQ(zarn.wait(), 0) << zarn.output();
    EXPECT_EQ(zarn.output().find("unsaved"), std::string::npos) << "no box was drawn\n" << zarn.output();
}

// At a terminal a plot shows its progress dialog on standard error, and
// says where it went.
TEST_F(Tour, APlotAtATerminalShowsItsProgress)
{
    ZarnLiveProgram zarn({ZARN_EXECUTABLE}, environment(), true);
    ASSERT_TRUE(zarn.type("LINE 0,0 100,50\n\nzarnxout\nPNG\n\n" + dir + "/shown.png\n"));
    size_t at = 0;
    ASSERT_TRUE(zarn.readUntil("Plot written to " + dir + "/shown.png.\n", 0, &at)) << zarn.output();
    const size_t progress = zarn.output().find("zarn: ");
    EXPECT_LT(progress, at) << zarn.output();
    EXPECT_NE(zarn.output().find("0%\n", progress), std::string::npos) << zarn.output();
    // Ctrl-D asks about the line drawn, as QUIT does.
    ASSERT_TRUE(zarn.type("\x04"));
    ASSERT_TRUE(zarn.readUntil("Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: ", at)) << zarn.output();
    ASSERT_TRUE(zarn.type("No\n"));
    EXPECT_EQ(zarn.wait(), 0) << zarn.output();
    EXPECT_TRUE(isPng(file("shown.png")));
}

// The lines that name written files speak the user's language.
TEST_F(Tour, WrittenFilesAreNamedInTheUsersLanguage)
{
    const struct {
        const char* language;
        const char* plot;
        const char* report;
    } kCases[] = {
        {"en", "Plot written to %s.", "Report written to %s."},
        {"zh-CN", "打印已写入 %s。", "报告已写入 %s。"},
    };
    for (const auto& c : kCases) {
        // Files of their own: MASSPROP asks before it overwrites one.
        const std::string base = dir + "/" + c.language;
        const std::string script = base + ".scr";
        ASSERT_TRUE(zarnWriteFile(script, "SETVAR FILEDIA 0\nBOX 0,0,0 10,10,10\nMASSPROP L\n\nY\n" + base +
                                              ".mpr\nzarnxout PNG\n\n" + base + ".png\n"));
        const std::string command = "cd '" + dir + "' && HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
                                    "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_LANGUAGE=" + c.language +
                                    " '" ZARN_EXECUTABLE "' '" + script + "' >stdout 2>stderr";
        ASSERT_EQ(std::system(command.c_str()), 0) << file("stderr");
        const std::string out = file("stdout");
        for (const auto& [format, name] : {std::make_pair(c.plot, ".png"), std::make_pair(c.report, ".mpr")}) {
            std::string line = format;
            line.replace(line.find("%s"), 2, base + name);
            EXPECT_NE(out.find("\n" + line + "\n"), std::string::npos) << c.language << ": " << line << "\n" << out;
        }
    }
}

}  // namespace
