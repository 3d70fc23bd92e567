// Plotter configurations of another format: the compressed file, its text
// as a group tree and XML, and PlotCfg.
#include "ArchiveBytes.h"
#include "PlotFileTestSupport.h"

#include <printcore/devices/ForeignConfig.h>
#include <printcore/devices/PC3File.h>
#include <printcore/devices/PlotCfg.h>

#include <host/CommandLine.h>
#include <host/StatusCodes.h>

#include <zlib.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <testing/TestLanguage.h>

namespace {

// compressBound gives the worst-case size, so the buffer is large enough whatever the text. The
// length goes into compress2 as the buffer's capacity and comes back as the number of bytes
// written.
std::string deflated(const std::string& text) {
  uLongf length = compressBound(static_cast<uLong>(text.size()));
  std::string out(length, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
            static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
  // Cuts the unused tail. Left in place, the spare zeros would be counted in the length that
  // foreignFile writes and in the size check of the deep file.
  out.resize(length);
  return out;
}

// 52 bytes not read, the inflated size, the stream's length, the stream.
std::string foreignFile(const std::string& stream, uint32_t size, std::optional<uint32_t> length = std::nullopt) {
  // The header is 52 + 4 + 4 = 60 bytes, which is why the 59-byte case falls just short of one.
  // The optional is tested for presence, not for its value, so a caller can pass 0 and have a zero
  // length written instead of the real one.
  return ArchiveBytes()
      .raw(std::string(52, 'h'))
      .u32(size)
      .u32(length ? *length : static_cast<uint32_t>(stream.size()))
      .raw(stream)
      .bytes();
}

// 64 bytes that hold a node before and after the groups, a group within a group, blanks before
// names and before a brace, and a value with all the characters that XML must escape. The checks
// on names, order and counts below depend on this exact text.
const std::string kText = "Name=Plotter\nMedia{\n  Size=A4\n  Inner {\nx=\"1\" <&lt;>\n}\n}\nLast=1\n";

// The bytes come from a function, so a file is built when its case runs and not when the cases are
// listed. PrintTo lets a failing case show its name instead of a dump of the object.
struct ForeignCase {
  const char* name;
  std::function<std::string()> bytes;
  bool read;
  friend void PrintTo(const ForeignCase& c, std::ostream* out) { *out << c.name; }
};

class ForeignFiles : public PlotFileTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignFiles, AreReadOrRefused) {
  zarnWriteFile(native("in.pc3"), GetParam().bytes());
  PC3File config;
  config.set_description(L"kept");
  // The time limit covers the headers that promise far more than the file holds, such as
  // 0xFFFFFFFF inflated bytes: they must be turned down without work in proportion to the promise.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(config.importAcadPC3(path("in.pc3").c_str()), GetParam().read);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // Checked for the accepted files as well: a true result says that the file was readable, not
  // that the description was replaced.
  EXPECT_EQ(config.get_description(), CString(L"kept")) << "the configuration takes nothing";
}

// The inflated size may be wrong in either direction and the file still reads: 1000 too many ends
// with the stream, and 10 covers just "Name=Plott", which is still a node. Zero, 4 GB and one byte
// above 64 MiB (67,108,865) are refused. The stray brace reads here although
// parseForeignConfigText calls the same text damaged, so damage in the text does not fail the
// import.
INSTANTIATE_TEST_SUITE_P(
    Files, ForeignFiles,
    ::testing::Values(
        ForeignCase{"Valid", [] { return foreignFile(deflated(kText), static_cast<uint32_t>(kText.size())); }, true},
        ForeignCase{"StrayCloseAtRootStillReads", [] { return foreignFile(deflated("a=1\n}\n"), 6); }, true},
        ForeignCase{"StreamEndingBeforeTheSize",
                    [] { return foreignFile(deflated(kText), static_cast<uint32_t>(kText.size()) + 1000); }, true},
        ForeignCase{"SizeSmallerThanTheText", [] { return foreignFile(deflated(kText), 10); }, true},
        ForeignCase{"59Bytes", [] { return std::string(59, 'x'); }, false},
        ForeignCase{"ZeroSize", [] { return foreignFile(deflated(kText), 0); }, false},
        ForeignCase{"ZeroLength", [] { return foreignFile(deflated(kText), 100, 0u); }, false},
        ForeignCase{"DamagedStream",
                    [] {
                      std::string stream = deflated(kText);
                      // The low four bits of a zlib stream's first byte name the method and must
                      // be 8 for deflate. 0x12 has 2 there, so inflating fails at the header.
                      stream[0] = '\x12';  // no zlib header
                      return foreignFile(stream, static_cast<uint32_t>(kText.size()));
                    },
                    false},
        ForeignCase{"InflatedSizeOf4GB", [] { return foreignFile(deflated(kText), 0xFFFFFFFF); }, false},
        ForeignCase{"InflatedSizeAbove64MiB", [] { return foreignFile(deflated(kText), (64u << 20) + 1); }, false},
        ForeignCase{"StreamLongerThanTheFile",
                    [] { return foreignFile(deflated(kText), static_cast<uint32_t>(kText.size()), 0x7FFFFFFF); }, false},
        ForeignCase{"Missing", [] { return std::string(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForeignConfigText, GroupsNodesAndTheirXml) {
  ForeignConfigGroup root;
  ASSERT_EQ(parseForeignConfigText("Media{\nSize=A4\n}\n", root), ForeignConfigText::kRead);
  // The root is written as a group too, with an empty name, so the XML has one outer element even
  // when the text has several groups at the top.
  EXPECT_EQ(renderForeignConfigXml(root),
            "<?xml version=\"1.0\"?>\n<group name=\"\">\n<group name=\"Media\">\n<node name=\"Size\" value=\"A4\"/>\n"
            "</group>\n</group>\n");
}

TEST(ForeignConfigText, NamesAndValuesAreEscapedAmpersandFirst) {
  ForeignConfigGroup root;
  ASSERT_EQ(parseForeignConfigText(kText, root), ForeignConfigText::kRead);
  // "Last" follows both closing braces in the text, so finding it in the root shows that each
  // brace led back one level.
  ASSERT_EQ(root.nodes.size(), 2u);
  EXPECT_EQ(root.nodes[1].name, "Last");
  ASSERT_EQ(root.groups.size(), 1u);
  const ForeignConfigGroup& media = *root.groups[0];
  EXPECT_EQ(media.name, "Media");
  EXPECT_EQ(media.parent, &root);
  ASSERT_EQ(media.nodes.size(), 1u);
  EXPECT_EQ(media.nodes[0].name, "Size") << "blanks before the name are dropped";
  ASSERT_EQ(media.groups.size(), 1u);
  EXPECT_EQ(media.groups[0]->name, "Inner ") << "blanks before the brace stay";
  const std::string xml = renderForeignConfigXml(root);
  // The value starts after the first equals sign, quotes included. Were the ampersand replaced
  // last, the &quot; just made would turn into &amp;quot;; done first, only the text's own &lt;
  // becomes &amp;lt;.
  EXPECT_NE(xml.find("<node name=\"x\" value=\"&quot;1&quot; &lt;&amp;lt;&gt;\"/>"), std::string::npos) << xml;
  // The match must start at 22, the length of the XML declaration, so nothing stands between the
  // two. "Last" comes before "Media" here although the text has it after.
  EXPECT_EQ(xml.find("<group name=\"\">\n<node name=\"Name\" value=\"Plotter\"/>\n<node name=\"Last\" value=\"1\"/>\n"
                     "<group name=\"Media\">"),
            std::string("<?xml version=\"1.0\"?>\n").size())
      << "a group's nodes come before its groups";
}

TEST(ForeignConfigText, LinesThatAreNoNodeFailTheParse) {
  // A closing brace with no group open, an empty line, and a line with neither an equals sign nor
  // a brace. Each text gets a fresh root, so nothing is left over from the one before.
  for (const char* text : {"a=1\n}\n", "a=1\n\nb=2\n", "just text\n"}) {
    ForeignConfigGroup root;
    EXPECT_EQ(parseForeignConfigText(text, root), ForeignConfigText::kDamaged) << text;
  }
  ForeignConfigGroup unclosed;
  // The last line has no line end either and is still accepted.
  EXPECT_EQ(parseForeignConfigText("Open{\na=1", unclosed), ForeignConfigText::kRead) << "unclosed groups are accepted";
  ForeignConfigGroup zero;
  // The length of 8 is passed because the string would otherwise end at the embedded zero. Without
  // the skip, "x\0y" would be a line without an equals sign and fail the parse like "just text".
  EXPECT_EQ(parseForeignConfigText(std::string("a=1\nx\0y\n", 8), zero), ForeignConfigText::kRead)
      << "a line with a zero is skipped";
}

// Groups opened `depth` deep, then closed.
std::string nestedGroups(int depth) {
  std::string text;
  for (int level = 0; level < depth; ++level) text += "G{\n";
  for (int level = 0; level < depth; ++level) text += "}\n";
  return text;
}

TEST(ForeignConfigText, GroupsNestSixtyFourDeepAtMost) {
  ForeignConfigGroup deepest;
  ASSERT_EQ(parseForeignConfigText(nestedGroups(kDeepestForeignConfigGroup), deepest), ForeignConfigText::kRead);
  // Parses into the tree that already holds the deepest nesting. The limit therefore counts the
  // groups open at the moment, not those the tree has gathered.
  EXPECT_EQ(parseForeignConfigText("a=1\n" + nestedGroups(kDeepestForeignConfigGroup), deepest),
            ForeignConfigText::kRead) << "closed groups give their depth back";
  ForeignConfigGroup deeper;
  EXPECT_EQ(parseForeignConfigText(nestedGroups(kDeepestForeignConfigGroup + 1), deeper), ForeignConfigText::kTooDeep);
}

// The tree is linked by hand, parent pointers included, because the parser refuses such a depth.
// Rendering and destruction must hold for it all the same.
TEST(ForeignConfigText, ATreeBuiltDeeperIsRenderedAndFreedWithoutRecursion) {
  constexpr int kDepth = 200000;  // far past what a stack frame per level allows
  auto root = std::make_unique<ForeignConfigGroup>();
  ForeignConfigGroup* current = root.get();
  for (int level = 0; level < kDepth; ++level) {
    current->groups.push_back(std::make_unique<ForeignConfigGroup>());
    current->groups.back()->parent = current;
    current = current->groups.back().get();
  }
  current->nodes.push_back({"x", "1"});
  const std::string xml = renderForeignConfigXml(*root);
  const std::string open = "<group name=\"\">\n";
  const std::string close = "</group>\n";
  // Comparing sizes avoids building a second text of this length. The extra level is the root: 22
  // + 200,001 * (16 + 9) + 27 = 5,000,074 bytes, with no indentation.
  EXPECT_EQ(xml.size(), std::string("<?xml version=\"1.0\"?>\n").size() + (kDepth + 1) * (open.size() + close.size()) +
                            std::string("<node name=\"x\" value=\"1\"/>\n").size());
  // Frees the tree inside the test, so a destructor that recurses would overflow the stack here.
  root.reset();
}

// A 40,000 groups deep text, a couple of hundred bytes once compressed.
class ForeignDepth : public PlotFileTest {};

TEST_F(ForeignDepth, GroupsNestedDeeperThanTheLimitAreRefusedByName) {
  const std::string text = nestedGroups(40000);
  const std::string bytes = foreignFile(deflated(text), static_cast<uint32_t>(text.size()));
  // Shows how small a file can ask for this depth. Its 200,000 bytes of text are far below the 64
  // MiB bound, so the size check does not refuse it and the depth limit has to.
  EXPECT_LT(bytes.size(), 300u);
  zarnWriteFile(native("deep.pc3"), bytes);
  PC3File config;
  EXPECT_FALSE(config.importAcadPC3(path("deep.pc3").c_str()));
  EXPECT_NE(transcript().find(zarnFromUtf8(native("deep.pc3"))), std::wstring::npos) << zarnToUtf8(transcript());
}

// ---- PlotCfg ----

class PlotCfgs : public PlotFileTest {};

TEST_F(PlotCfgs, ImportEPCPChangesNothing) {
  // The message compared below is the English one.
  ScopedLanguage english("en");
  PlotCfg config;
  ASSERT_TRUE(zarnWriteFile(native("plot.pcp"), "[pcp]\n"));
  EXPECT_EQ(config.ImportEPCP(path("plot.pcp").c_str()), RTNORM);
  // Drops what the successful call may have printed, so the text found later comes from the
  // failing calls.
  zarnCommandLine().clear();
  EXPECT_EQ(config.ImportEPCP(L""), RTERROR);
  EXPECT_EQ(config.ImportEPCP(path("missing.pcp").c_str()), RTERROR) << "nothing to build on";
  EXPECT_NE(zarnCommandLine().text().find(L"missing.pcp cannot be read."), std::wstring::npos)
      << zarnCommandLine().text();
  // From here on these are the values of a new PlotCfg, still there after one accepted and two
  // refused calls. A maintainer who makes the import read the file has to revise this list.
  EXPECT_EQ(config.scaleNumerator, 0.0);
  EXPECT_EQ(config.rotation, 0);
  EXPECT_EQ(config.devmode, nullptr);
  EXPECT_EQ(config.printQuality, PlotCfg::kUnsetOverride);
  EXPECT_EQ(config.paperSize, -1);
  EXPECT_EQ(config.orientation, 1);
  EXPECT_EQ(config.baudRate, 9600);
  EXPECT_EQ(config.protocol, CString(L"7E1"));
  EXPECT_EQ(config.flowControl, CString(L"Xon/Xoff"));
  EXPECT_EQ(config.outputTimeout, 30000);
  EXPECT_EQ(config.carriedValues6[2], 50);
  EXPECT_EQ(config.pmpScaleX, 1.0);
}

// "_pmpsheet" is the start of two longer keys, so a key must be compared up to its equals sign.
// One blank after the sign is dropped, blanks inside a value stay, a line without the sign is
// passed over, and an empty value replaces "before".
TEST_F(PlotCfgs, ImportPmpTakesEachKeyFromItsOwnLine) {
  zarnWriteFile(native("in.txt"),
                "_pmpsheetCustom= Roll\n_pmpsheetModify= A4 wider\n_pmporiginX=1.5\n_pmpscaleY= 0.98\nno equals\n"
                "_pmpsheet=\n");
  PlotCfg config;
  config.pmpSheet = L"before";
  EXPECT_EQ(config.ImportPMP(path("in.txt").c_str()), 1);
  EXPECT_EQ(config.pmpSheetCustom, CString(L"Roll"));
  EXPECT_EQ(config.pmpSheetModify, CString(L"A4 wider"));
  EXPECT_TRUE(config.pmpSheet.IsEmpty()) << "the longer keys set their own names";
  EXPECT_EQ(config.pmpOriginX, 1.5);
  EXPECT_EQ(config.pmpScaleY, 0.98);
  EXPECT_EQ(std::wstring(config.pmpFileName), path("in.txt"));
}

TEST_F(PlotCfgs, ImportPmpOfNothingOrNoFile) {
  zarnWriteFile(native("empty.txt"), "");
  PlotCfg config;
  config.pmpOriginX = 4.0;
  // An empty file is an error that still resets the earlier 4.0 to 0.0, while a missing file gives
  // 0. Callers can tell the two apart, and only 1 means that something was read.
  EXPECT_EQ(config.ImportPMP(path("empty.txt").c_str()), RTERROR);
  EXPECT_EQ(config.pmpOriginX, 0.0);
  EXPECT_TRUE(config.pmpFileName.IsEmpty());
  EXPECT_EQ(config.ImportPMP(path("missing.txt").c_str()), 0);
}

TEST_F(PlotCfgs, ImportPmpReadsOnly50000Bytes) {
  // 49,981 blanks, a line end, the 10 characters of "_pmpsheet=" and one blank make 49,993 bytes,
  // which leaves room for 7 letters before the limit of 50,000.
  std::string text(49981, ' ');
  text += "\n_pmpsheet= abcdefghijklmnop\n";
  zarnWriteFile(native("long.txt"), text);
  PlotCfg config;
  EXPECT_EQ(config.ImportPMP(path("long.txt").c_str()), 1);
  EXPECT_EQ(config.pmpSheet, CString(L"abcdefg")) << "cut where the bytes end";
}

TEST_F(PlotCfgs, CopiesHaveADevmodeHandleOfTheirOwn) {
  const size_t live = zarnGlobalLiveBlocks();
  {
    PlotCfg source;
    source.devmode = GlobalAlloc(GHND, 224);
    // Marks the last of the 224 bytes, so a copy that stops short is noticed. GHND gives a
    // movable, zeroed block, which must be locked to get at its memory.
    static_cast<BYTE*>(GlobalLock(source.devmode))[223] = 0x5A;
    GlobalUnlock(source.devmode);
    source.rotation = 90;
    source.driverDescription = L"HPGL | ZarnHPGL";
    std::wcscpy(source.deviceName, L"Plotter");
    PlotCfg copy(source);
    PlotCfg assigned;
    // Gives the target a block of its own before the assignment. It must be freed then, or the
    // count below would be four above the start instead of three.
    assigned.devmode = GlobalAlloc(GHND, 8);
    assigned = source;
    for (const PlotCfg* other : {&copy, &assigned}) {
      ASSERT_NE(other->devmode, nullptr);
      EXPECT_NE(other->devmode, source.devmode);
      EXPECT_EQ(GlobalSize(other->devmode), 224u);
      EXPECT_EQ(static_cast<BYTE*>(GlobalLock(other->devmode))[223], 0x5A);
      GlobalUnlock(other->devmode);
      EXPECT_EQ(other->rotation, 90);
      EXPECT_EQ(other->driverDescription, CString(L"HPGL | ZarnHPGL"));
      EXPECT_STREQ(other->deviceName, L"Plotter");
    }
    PlotCfg& same = assigned;  // assigned to itself, without the compiler's doubt
    // An assignment that freed its own block before copying would lose the data here. The count
    // after it must still be three: source, copy and assigned.
    assigned = same;
    EXPECT_EQ(zarnGlobalLiveBlocks(), live + 3);
  }
  EXPECT_EQ(zarnGlobalLiveBlocks(), live) << "each freed its own";
}

}  // namespace
