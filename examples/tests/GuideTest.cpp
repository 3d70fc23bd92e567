// The user's guide (docs/guide.md) followed as a newcomer follows it: its
// shell lines, taken from the page, run one after the other in a checkout
// of their own (build/guide beside a build/release/bin that is this
// build's), and what each walk makes is read by readers that are not ours.
#include <testing/Hp2xx.h>
#include <testing/PageReaders.h>
#include <testing/Python.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kRoot = ZARN_SOURCE_ROOT;

// A fenced block of the page: its info string ("sh", "text"), its lines,
// and the last line of prose before it, which says what it is.
struct GuideBlock {
    std::string info;
    std::string text;
    std::string before;
};

std::vector<GuideBlock> guideBlocks(const std::string& page)
{
    std::vector<GuideBlock> blocks;
    std::istringstream lines(page);
    std::string line, before;
    GuideBlock* open = nullptr;
    while (std::getline(lines, line)) {
        if (line.rfind("```", 0) == 0) {
            if (open) {
                open = nullptr;
            } else {
                blocks.push_back({line.substr(3), "", before});
                open = &blocks.back();
            }
        } else if (open) {
            open->text += line + "\n";
        } else if (!line.empty()) {
            before = line;
        }
    }
    EXPECT_EQ(open, nullptr) << "a block is not closed";
    return blocks;
}

// The examples/guide file a block shows in full: named in the line before
// it, which ends with a colon ("[`examples/guide/plot.scr`](...):").
std::string shownFile(const GuideBlock& block)
{
    std::smatch match;
    if (block.info != "text" || block.before.empty() || block.before.back() != ':' ||
        !std::regex_search(block.before, match, std::regex(R"(^\[`(examples/guide/[^`]+)`\])")))
        return "";
    return match[1];
}

// A block of what the command line shows, introduced so.
bool isTranscript(const GuideBlock& block)
{
    return block.info == "text" && block.before.size() >= 6 &&
           block.before.compare(block.before.size() - 6, 6, "shows:") == 0;
}

double numberAfter(const std::string& text, const std::string& label)
{
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(label + R"(\s*(-?[0-9.]+))")))
        return NAN;
    return std::stod(match[1]);
}

class Guide : public ::testing::Test {
protected:
    static void SetUpTestSuite() { page = new std::string(zarnReadFile(kRoot + "/docs/guide.md")); }
    static void TearDownTestSuite()
    {
        delete page;
        page = nullptr;
    }
    static std::string* page;
};

std::string* Guide::page = nullptr;

// Every example file the page shows in full is shown as it is.
TEST_F(Guide, ShowsItsExampleFilesAsTheyAre)
{
    ASSERT_FALSE(page->empty());
    int shown = 0;
    for (const GuideBlock& block : guideBlocks(*page)) {
        const std::string name = shownFile(block);
        if (name.empty())
            continue;
        ++shown;
        EXPECT_EQ(block.text, zarnReadFile(kRoot + "/" + name)) << name;
    }
    EXPECT_EQ(shown, 6) << "plot.scr, sheets.dsd, publish.scr, addplotter.scr, part.scr, boltcircle.scr";
}

// The walks, each as the page shows it: plot, publish, add a plotter,
// model a part, build and run a .NET program.
TEST_F(Guide, EveryWalkRunsAsShownAndMakesWhatItSays)
{
    const std::string base = zarnTestTempDir() + "/guide";
    const std::string checkout = base + "/checkout";
    const std::string home = base + "/home";
    const std::string logs = base + "/logs";
    std::filesystem::remove_all(base);
    for (const std::string& folder : {checkout + "/build/release", home, logs})
        std::filesystem::create_directories(folder);
    // The checkout as the page sees it: the examples, and this build's
    // programs where the release build keeps them.
    std::filesystem::create_directory_symlink(kRoot + "/examples", checkout + "/examples");
    std::filesystem::create_directory_symlink(std::filesystem::path(ZARN_EXECUTABLE).parent_path(),
                                              checkout + "/build/release/bin");

    // Each shell block in order, in one shell (the first one's cd and
    // exports hold for the rest), its output kept apart.
    std::string script = "set -e\n";
    std::vector<std::string> shown;
    int blocks = 0;
    for (const GuideBlock& block : guideBlocks(*page)) {
        if (isTranscript(block))
            shown.push_back(block.text);
        if (block.info != "sh")
            continue;
        ++blocks;
        script += "{\n" + block.text + "} >\"$GUIDE_LOGS/" + std::to_string(blocks) + ".out\" 2>&1\n";
    }
    ASSERT_GE(blocks, 6) << "the setting up and five walks";
    ASSERT_TRUE(zarnWriteFile(base + "/guide.sh", script));
    // Nothing of the test's own settings: the page sets what it needs. The
    // home is empty, so that what lands there shows.
    const std::string command = "cd '" + checkout + "' && env -u ZARN_REGISTRY -u ZARN_APPDATA -u ZARN_LANGUAGE HOME='" +
                                home + "' GUIDE_LOGS='" + logs + "' bash '" + base + "/guide.sh'";
    const int status = std::system(command.c_str());
    std::string out;
    for (int i = 1; i <= blocks; ++i)
        out += zarnReadFile(logs + "/" + std::to_string(i) + ".out");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    for (const char* fault : {"Unknown command", "*Cancel*", "skipped", "*Invalid", "Requires"})
        EXPECT_EQ(out.find(fault), std::string::npos) << fault << "\n" << out;
    for (const std::string& transcript : shown)
        EXPECT_NE(out.find(transcript), std::string::npos) << transcript << "\n" << out;
    const std::string dir = checkout + "/build/guide";
    for (const char* name : {"/plan.pdf.", "/plan.plt.", "/plan.dxf.", "/detail.dxf.", "/sheets/drawings.pdf.",
                             "/appdata/plot/MyPens.pc3.", "/mypens.plt.", "/part.dxf.", "/part.mpr.", "/bolts.dxf."})
        EXPECT_NE(out.find(" " + dir + name + "\n"), std::string::npos) << name << "\n" << out;
    // Everything stayed in the tryout's folder: no file in the home.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();

    {
        SCOPED_TRACE("1: -PLOT to PDF and HP-GL");
        // One A4 page across, the 200 x 120 frame at 1:1, the title as text.
        const ZarnPdfInfo pdf = zarnPdfInfo(dir + "/plan.pdf");
        ASSERT_TRUE(pdf.read) << pdf.error;
        ASSERT_EQ(pdf.pages, 1);
        EXPECT_NEAR(pdf.sizes[0].width, 841.89, 0.5);
        EXPECT_NEAR(pdf.sizes[0].height, 595.28, 0.5);
        EXPECT_NE(zarnPdfText(dir + "/plan.pdf").find("PLAN"), std::string::npos);
        const ZarnPngPicture page = zarnRenderPdfPage(dir + "/plan.pdf", 1, 127);  // 5 pixels a millimetre
        ASSERT_TRUE(page.read) << page.error;
        const ZarnPixelBox ink = page.box(zarnIsInk);
        EXPECT_NEAR(ink.width(), 1000, 5);
        EXPECT_NEAR(ink.height(), 600, 5);
        // The pen plot: 40 plotter units a millimetre, the frame 200 x 120
        // mm, across or along the plotter's axes.
        for (const char* name : {"plan.plt", "mypens.plt"}) {
            const ZarnHp2xxRun run = zarnHp2xx(dir + "/" + name);
            EXPECT_EQ(run.ignored, 0) << name << "\n" << run.log;
            ASSERT_TRUE(run.rangeFound) << name << "\n" << run.log;
            const double across = run.xmax - run.xmin, along = run.ymax - run.ymin;
            EXPECT_NEAR(std::max(across, along), 8000, 2) << name;
            EXPECT_NEAR(std::min(across, along), 4800, 2) << name;
        }
    }
    {
        SCOPED_TRACE("2: -PUBLISH of a sheet list");
        const std::string sheets = dir + "/sheets/drawings.pdf";
        const ZarnPdfInfo pdf = zarnPdfInfo(sheets);
        ASSERT_TRUE(pdf.read) << pdf.error;
        ASSERT_EQ(pdf.pages, 3);
        EXPECT_GT(pdf.sizes[0].width, pdf.sizes[0].height) << "the model with its page setup: A4 across";
        for (int sheet : {1, 2})
            EXPECT_LT(pdf.sizes[sheet].width, pdf.sizes[sheet].height) << "sheet " << sheet + 1 << ": A4 upright";
        const std::string text = zarnPdfText(sheets);
        const size_t second = text.find("PLAN", text.find("PLAN") + 1);
        ASSERT_NE(second, std::string::npos) << text;
        EXPECT_NE(text.find("DETAIL", second), std::string::npos) << "the sheets in the list's order\n" << text;
        // The viewport on Layout1 (180 x 110 mm) holds the whole plan, its
        // frame just inside the viewport's.
        const ZarnPngPicture viewport = zarnRenderPdfPage(sheets, 2, 127);
        ASSERT_TRUE(viewport.read) << viewport.error;
        const ZarnPixelBox ink = viewport.box(zarnIsInk);
        EXPECT_NEAR(ink.width(), 900, 5);
        EXPECT_NEAR(ink.height(), 550, 5);
        const ZarnPngPicture detail = zarnRenderPdfPage(sheets, 3, 30);
        ASSERT_TRUE(detail.read) << detail.error;
        EXPECT_GT(detail.count(zarnIsInk), 50);
    }
    {
        SCOPED_TRACE("3: the add-plotter wizard");
        EXPECT_NE(zarnReadFile(dir + "/appdata/plot/MyPens.pc3"), "");
        EXPECT_NE(out.find("\n    \"MyPens.pc3\"\n"), std::string::npos) << "-PLOT lists it\n" << out;
    }
    {
        SCOPED_TRACE("4: a part modelled from a script");
        // Plate, holes, boss, bore and the fillet's spandrel along the front
        // edge (its centroid d from both faces of the edge).
        const double volume = 57500 + 1475 * M_PI;
        const double spandrel = 2500 - 625 * M_PI;
        const double d = 5 * (10 - 3 * M_PI) / (12 - 3 * M_PI);
        const double centroidY = (60000 * 30 + 30 * 850 * M_PI - spandrel * d) / volume;
        const double centroidZ =
            (60000 * 5 - 1280 * M_PI * 5 + 2880 * M_PI * 20 - 750 * M_PI * 15 - spandrel * (10 - d)) / volume;
        char listed[64];
        std::snprintf(listed, sizeof listed, "Volume: %.4f\n", volume);
        EXPECT_NE(out.find(listed), std::string::npos) << listed << out;
        const std::string report = zarnReadFile(dir + "/part.mpr");
        EXPECT_NEAR(numberAfter(report, "Volume:"), volume, 1e-3) << report;
        EXPECT_NEAR(numberAfter(report, "Centroid:\\s*X:"), 50, 1e-3) << report;
        EXPECT_NEAR(numberAfter(report, "Centroid:[^Y]*Y:"), centroidY, 1e-3) << report;
        EXPECT_NEAR(numberAfter(report, "Centroid:[^Z]*Z:"), centroidZ, 1e-3) << report;
    }
    // The drawings as ezdxf reads them: the plan's model keeps walk 1's
    // page setup; the part is one solid; the .NET program's holes.
    ASSERT_TRUE(zarnWriteFile(base + "/read.py", R"(import ezdxf, math
plan = ezdxf.readfile('plan.dxf').layouts.get('Model').dxf_layout.dxf
print('plan:', plan.plot_configuration_file, plan.paper_size, plan.plot_type, plan.scale_numerator,
      plan.scale_denominator)
print('part:', [e.dxftype() for e in ezdxf.readfile('part.dxf').modelspace()])
bolts = ezdxf.readfile('bolts.dxf')
holes = [e for e in bolts.modelspace().query('CIRCLE') if e.dxf.layer == 'HOLES']
holes.sort(key=lambda e: math.atan2(e.dxf.center.y - 60, e.dxf.center.x - 100) % (2 * math.pi))
for e in holes:
    print('hole: %.4f,%.4f r %.4f' % (e.dxf.center.x, e.dxf.center.y, e.dxf.radius))
print('HOLES colour:', bolts.layers.get('HOLES').color)
)"));
    const std::string read = "cd '" + dir + "' && " + ztesting::python3() + " '" + base + "/read.py' >'" + base +
                             "/read.out' 2>&1";
    EXPECT_EQ(std::system(read.c_str()), 0) << zarnReadFile(base + "/read.out");
    EXPECT_EQ(zarnReadFile(base + "/read.out"), "plan: PDF.pc3 A4 1 1.0 1.0\n"
                                                "part: ['3DSOLID']\n"
                                                "hole: 140.0000,60.0000 r 5.0000\n"
                                                "hole: 120.0000,94.6410 r 5.0000\n"
                                                "hole: 80.0000,94.6410 r 5.0000\n"
                                                "hole: 60.0000,60.0000 r 5.0000\n"
                                                "hole: 80.0000,25.3590 r 5.0000\n"
                                                "hole: 120.0000,25.3590 r 5.0000\n"
                                                "HOLES colour: 1\n");
}

}  // namespace
