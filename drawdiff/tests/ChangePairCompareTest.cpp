// Pairs of drawings ezdxf wrote in each release, the new one the old one
// with one change of a kind the comparison knows (data/write_change_pairs.py):
// the counts, the colours ezdxf reads in both saved drawings, and that
// the comparison's saves change nothing but the marking, checked against a
// plain save of the same file. The suite compares the pairs of the tests
// that run and lists them in one run of ezdxf; each test checks its own.
#include "DrawingPairTest.h"

#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace {

const std::string kPairsWriter = DRAWDIFF_TEST_DATA "/write_change_pairs.py";
const std::string kListMarking = DRAWDIFF_TEST_DATA "/list_marking.py";
const char* const kReleases[] = {"R2000", "R2004", "R2007", "R2010", "R2013", "R2018"};

// Model space of every pair as list_marking.py names it, in handle order.
const char* const kEntities[] = {"LINE",  "CIRCLE", "TEXT",  "MTEXT", "INSERT PART", "  ATTRIB TAG", "DIMENSION",
                                 "IMAGE", "INSERT PARTSXREF", "MULTILEADER", "POINT", "LWPOLYLINE", "SPLINE", "HATCH",
                                 "ARC"};

struct Marked {
  const char* entity;
  int newColour;  // -1: not in the new drawing
  int oldColour;  // -1: not in the old drawing
  // An added entity under the handle of this one of the old drawing.
  const char* handleOf = nullptr;
};

struct ChangeCase {
  const char* change;
  // The counters other than the unchanged ones that are not 0.
  const char* counts;
  // Entities not green in both (the added ones after the others).
  std::vector<Marked> marked;
};

// The host's colours as indexes: added red, deleted blue, modified yellow
// (new) and magenta (old).
constexpr int kAddedRed = 1, kNewYellow = 2, kDeletedBlue = 5, kOldMagenta = 6;

const ChangeCase kChanges[] = {
    {"same", "", {}},
    {"move", "entities modified 1", {{"LINE", kNewYellow, kOldMagenta}}},
    {"recolour", "entities modified 1", {{"CIRCLE", kNewYellow, kOldMagenta}}},
    {"relayer", "entities modified 1", {{"LINE", kNewYellow, kOldMagenta}}},
    {"linetype", "entities modified 1", {{"CIRCLE", kNewYellow, kOldMagenta}}},
    {"lineweight", "entities modified 1", {{"CIRCLE", kNewYellow, kOldMagenta}}},
    // Extended data is not compared; it is saved as it was.
    {"xdata", "", {}},
    {"add", "entities added 1", {{"CIRCLE", kAddedRed, -1}}},
    {"erase", "entities deleted 1", {{"POINT", -1, kDeletedBlue}}},
    {"block_definition", "entities modified 1, blocks modified 1", {{"INSERT PART", kNewYellow, kOldMagenta}}},
    // The reference is equal; its attributes are coloured one by one.
    {"attribute", "", {{"  ATTRIB TAG", kNewYellow, kOldMagenta}}},
    {"text", "entities modified 1", {{"TEXT", kNewYellow, kOldMagenta}}},
    {"mtext", "entities modified 1", {{"MTEXT", kNewYellow, kOldMagenta}}},
    {"dimension_text", "entities modified 1", {{"DIMENSION", kNewYellow, kOldMagenta}}},
    {"dimension_override", "entities modified 1", {{"DIMENSION", kNewYellow, kOldMagenta}}},
    {"multileader", "entities modified 1", {{"MULTILEADER", kNewYellow, kOldMagenta}}},
    // Another style, however alike, is another name.
    {"multileader_style", "entities modified 1", {{"MULTILEADER", kNewYellow, kOldMagenta}}},
    // The entities on the changed layer, text style and dimension style
    // are modified with it.
    {"layers", "entities modified 2, layers added 1, layers deleted 1, layers modified 1",
     {{"LINE", kNewYellow, kOldMagenta}, {"CIRCLE", kNewYellow, kOldMagenta}}},
    {"linetypes", "linetypes added 1, linetypes deleted 1, linetypes modified 1", {}},
    {"styles", "entities modified 1, text styles added 1, text styles deleted 1, text styles modified 1",
     {{"TEXT", kNewYellow, kOldMagenta}}},
    {"dimstyles",
     "entities modified 1, dimension styles added 1, dimension styles deleted 1, dimension styles modified 1",
     {{"DIMENSION", kNewYellow, kOldMagenta}}},
    {"mlinestyles", "multiline styles added 1, multiline styles modified 1", {}},
    {"image", "entities modified 1", {{"IMAGE", kNewYellow, kOldMagenta}}},
    {"image_brightness", "entities modified 1", {{"IMAGE", kNewYellow, kOldMagenta}}},
    {"xref", "entities modified 1, blocks modified 1", {{"INSERT PARTSXREF", kNewYellow, kOldMagenta}}},
    // A view, a viewport of paper space and a layout's name are not
    // compared; they are saved as they were.
    {"sheets", "", {}},
    {"transparency", "entities modified 1", {{"CIRCLE", kNewYellow, kOldMagenta}}},
    {"polyline_vertex", "entities modified 1", {{"LWPOLYLINE", kNewYellow, kOldMagenta}}},
    {"spline_control_point", "entities modified 1", {{"SPLINE", kNewYellow, kOldMagenta}}},
    {"hatch_pattern", "entities modified 1", {{"HATCH", kNewYellow, kOldMagenta}}},
    // The solid fill made a gradient from red to blue.
    {"hatch_gradient", "entities modified 1", {{"HATCH", kNewYellow, kOldMagenta}}},
    // A solid fill's loop of edges: one arc of another radius.
    {"hatch_boundary", "entities modified 1", {{"HATCH", kNewYellow, kOldMagenta}}},
    // Another class under the same handle is another entity.
    {"handle_reused", "entities added 1, entities deleted 1",
     {{"CIRCLE", -1, kDeletedBlue}, {"LINE", kAddedRed, -1, "CIRCLE"}}},
    // Every real off by 1e-12, as another program's formatting leaves it.
    {"formatting_noise", "", {}},
    // Every entity's linetype named "ByLayer" where the old file left it out.
    {"linetype_written_out", "", {}},
    // The old drawing as release 2018 writes it (the new side, against each
    // earlier release's): what later releases add at its defaults, a
    // multileader's groups among them, changes nothing.
    {"later_release", "", {}},
    // The arrowhead block and the text style of a dimension style under
    // other handles: the style and its dimension are unchanged; the records
    // pair by handle.
    {"written_apart", "text styles added 1, text styles deleted 1, blocks added 1, blocks deleted 1", {}},
    // Another arrowhead under the same handle: the style names another
    // block; the dimension's block draws it.
    {"arrowhead", "entities modified 1, dimension styles modified 1, blocks modified 2",
     {{"DIMENSION", kNewYellow, kOldMagenta}}},
    // Entities pair by handle: one under another handle is another entity.
    {"handle_only", "entities added 1, entities deleted 1", {{"POINT", -1, kDeletedBlue}, {"POINT", kAddedRed, -1}}},
    // An arc in the millions written with fifteen digits is unchanged;
    // moved by 1e-6 it is modified.
    {"far_noise", "", {}},
    {"far_move", "entities modified 1", {{"ARC", kNewYellow, kOldMagenta}}},
    // Contents are compared as spelt, and vertices in their order.
    {"mtext_spelling", "entities modified 1", {{"MTEXT", kNewYellow, kOldMagenta}}},
    {"polyline_start", "entities modified 1", {{"LWPOLYLINE", kNewYellow, kOldMagenta}}},
};

// The colours list_marking.py prints of one side of a pair.
std::string expectedColours(const ChangeCase& test, bool newSide) {
  std::ostringstream out;
  auto colourOf = [&](const Marked& marked) { return newSide ? marked.newColour : marked.oldColour; };
  std::vector<const Marked*> extra;
  for (const Marked& marked : test.marked)
    extra.push_back(&marked);
  for (const char* entity : kEntities) {
    int colour = std::string(entity) == "  ATTRIB TAG" ? 0 : 3;  // an equal attribute turns ByBlock
    for (auto it = extra.begin(); it != extra.end(); ++it) {
      // An added entity comes after those of the old drawing.
      if ((*it)->oldColour >= 0 && std::string((*it)->entity) == entity) {
        colour = colourOf(**it);
        extra.erase(it);
        break;
      }
    }
    if (colour >= 0)
      out << entity << " " << colour << "\n";
    for (auto it = extra.begin(); it != extra.end(); ++it) {
      if ((*it)->handleOf && std::string((*it)->handleOf) == entity) {
        if (colourOf(**it) >= 0)
          out << (*it)->entity << " " << colourOf(**it) << "\n";
        extra.erase(it);
        break;
      }
    }
  }
  for (const Marked* added : extra)
    if (colourOf(*added) >= 0)
      out << added->entity << " " << colourOf(*added) << "\n";
  return out.str();
}

std::string countsOf(const DwgCompareStatistics& statistics) {
  static const char* const kGroups[] = {"entities", "layers",           "text styles", "linetypes",
                                        "dimension styles", "multiline styles", "nothing", "blocks"};
  static const char* const kStates[] = {"added", "deleted", "modified"};
  std::string out;
  for (int group = 0; group < 8; ++group)
    for (int state = 0; state < 3; ++state)
      if (const int32_t count = statistics.counters[4 * group + state])
        out += (out.empty() ? "" : ", ") + std::string(kGroups[group]) + " " + kStates[state] + " " +
               std::to_string(count);
  return out;
}

std::vector<std::tuple<const char*, ChangeCase>> changePairs();

class MarkingListTest : public DrawingPairTest {
 protected:
  struct Compared {
    std::string file;      // the file the comparison read
    std::string compared;  // the drawing as the comparison saved it
  };
  // list_marking.py of each drawing as the comparison saved it against a
  // plain save of the file it read, all in one run: the listings in order.
  // What the script wrote to its error stream goes to `errors`; the run
  // failed when the result is false.
  static bool listMarkings(const std::vector<Compared>& drawings, const std::string& errors,
                           std::vector<std::string>& listings) {
    std::string command = ztesting::python3() + " '" + kListMarking + "'";
    for (const Compared& drawing : drawings)
      command += " '" + plainSave(drawing.file) + "' '" + drawing.compared + "' '" + drawing.compared + ".marking'";
    command += " 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    listings.clear();
    for (const Compared& drawing : drawings)
      listings.push_back(zarnReadFile(drawing.compared + ".marking"));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::vector<std::string> listMarkings(const std::vector<Compared>& drawings) {
    std::vector<std::string> listings;
    EXPECT_TRUE(listMarkings(drawings, path("list_marking.err"), listings)) << zarnReadFile(path("list_marking.err"));
    return listings;
  }

 private:
  // A plain save of a file, made once for all the tests that read the same
  // text: the old drawing of a release is compared in many of them.
  static std::string plainSave(const std::string& file) {
    static std::map<std::string, std::pair<std::string, std::string>> saves;  // file: its text, its save
    const std::string text = zarnReadFile(file);
    auto found = saves.find(file);
    if (found != saves.end() && found->second.first == text)
      return found->second.second;
    const std::string folder = zarnTestTempDir() + "/PlainSaves";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string plain = folder + "/" + std::to_string(saves.size()) + "-" + std::to_string(text.size()) + ".dxf";
    {
      OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
      read->writeFile(wide(plain));
    }
    saves[file] = {text, plain};
    return plain;
  }
};

class ChangePairCompareTest : public MarkingListTest,
                              public ::testing::WithParamInterface<std::tuple<const char*, ChangeCase>> {
 protected:
  static void SetUpTestSuite() {
    s_folder = zarnTestTempDir() + "/ChangePairs";
    std::error_code error;
    std::filesystem::remove_all(s_folder, error);
    std::filesystem::create_directories(s_folder, error);
    // Each release with the changes its tests compare.
    std::map<std::string, std::string> changes;
    for (const auto& [release, test] : changePairs())
      if (std::string(test.change) != "later_release")
        changes[release] += (changes[release].empty() ? ":" : ",") + std::string(test.change);
    std::string command = ztesting::python3() + " '" + kPairsWriter + "' '" + s_folder + "'";
    for (const auto& [release, named] : changes)
      command += " " + release + named;
    command += " >/dev/null 2>'" + s_folder + "/writer.err'";
    const int status = std::system(command.c_str());
    s_written = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (s_written)
      compareAll();
  }
  static void TearDownTestSuite() { s_outcomes.clear(); }

  // What comparing one pair gave.
  struct Outcome {
    bool read = false;  // both drawings
    int32_t result = 0;
    std::string counts;
    int leftOpen = 0;  // objects of both drawings
    std::vector<std::string> listings;  // the new drawing's, the old one's
  };

  // Every pair of the tests that run is compared here, each with an object
  // of its own, and the saved drawings are listed by one run of the
  // script: a run for each test cost more than its comparison.
  static void compareAll() {
    std::set<std::string> running;
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    for (int i = 0; suite && i < suite->total_test_count(); ++i)
      if (suite->GetTestInfo(i)->should_run())
        running.insert(suite->GetTestInfo(i)->name());
    std::vector<Compared> saved;
    std::vector<Outcome*> listed;
    for (const auto& [release, test] : changePairs()) {
      const std::string name = pairName(release, test);
      if (!running.count("CountsColoursAndSavesOnlyTheMarking/" + name))
        continue;
      Outcome& outcome = s_outcomes[name];
      const std::string folder = s_folder + "/" + name;
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      const std::string oldFile = pairFile(release, "old");
      const std::string newFile = std::string(test.change) == "later_release" ? pairFile("R2018", "old")
                                                                             : pairFile(release, test.change);
      if (!zarnWriteFile(folder + "/old.dxf", zarnReadFile(oldFile)) ||
          !zarnWriteFile(folder + "/new.dxf", zarnReadFile(newFile)))
        continue;
      auto* comparison = static_cast<CDwgCompareImpl*>(GetDwgCompareJet());
      comparison->OpenDwgA(wide(folder + "/old.dxf").c_str());
      comparison->OpenDwgC(wide(folder + "/new.dxf").c_str());
      outcome.read = comparison->GetDatabaseA() && comparison->GetDatabaseC();
      if (outcome.read) {
        const DwgCompareOptions options = allOptions();
        const DwgCompareColors colors = hostColors();
        outcome.result = comparison->Compare(&options, &colors, 0, 0);
        DwgCompareStatistics statistics;
        comparison->GetStatistics(&statistics);
        outcome.counts = countsOf(statistics);
      }
      for (OdDbDatabase* database : {comparison->GetDatabaseA(), comparison->GetDatabaseC()}) {
        if (database)
          outcome.leftOpen += database->numOpenObjects();
        delete database;
      }
      FreeDwgCompareJet(comparison);
      if (outcome.result == 1) {
        saved.push_back({newFile, folder + "/new.dxf"});
        saved.push_back({oldFile, folder + "/old.dxf"});
        listed.push_back(&outcome);
      }
    }
    if (saved.empty())
      return;
    std::vector<std::string> listings;
    s_listed = listMarkings(saved, s_folder + "/list_marking.err", listings);
    for (size_t i = 0; i < listed.size(); ++i)
      listed[i]->listings = {listings[2 * i], listings[2 * i + 1]};
  }

  static std::string pairName(const char* release, const ChangeCase& test) {
    return std::string(release) + "_" + test.change;
  }
  static std::string pairFile(const char* release, const std::string& name) {
    std::string lower = release;
    for (char& ch : lower)
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s_folder + "/" + lower + "_" + name + ".dxf";
  }

  static std::string s_folder;
  static bool s_written;
  static bool s_listed;
  static std::map<std::string, Outcome> s_outcomes;
};

std::string ChangePairCompareTest::s_folder;
bool ChangePairCompareTest::s_written = false;
bool ChangePairCompareTest::s_listed = false;
std::map<std::string, ChangePairCompareTest::Outcome> ChangePairCompareTest::s_outcomes;

TEST_P(ChangePairCompareTest, CountsColoursAndSavesOnlyTheMarking) {
  const auto& [release, test] = GetParam();
  ASSERT_TRUE(s_written) << zarnReadFile(s_folder + "/writer.err");
  const auto found = s_outcomes.find(pairName(release, test));
  ASSERT_NE(found, s_outcomes.end()) << "the pair was not compared";
  const Outcome& outcome = found->second;
  ASSERT_TRUE(outcome.read) << "a drawing of the pair was not read";
  EXPECT_EQ(outcome.leftOpen, 0) << "an object was left open";
  ASSERT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.counts, test.counts);
  // Both saved in place: the colours ezdxf reads, and nothing else changed.
  ASSERT_EQ(outcome.listings.size(), 2u);
  EXPECT_TRUE(s_listed) << zarnReadFile(s_folder + "/list_marking.err");
  EXPECT_EQ(outcome.listings[0], expectedColours(test, true));
  EXPECT_EQ(outcome.listings[1], expectedColours(test, false));
}

// Every change in the release ezdxf writes the most of; in the others, the
// changes of what each release writes its own way.
std::vector<std::tuple<const char*, ChangeCase>> changePairs() {
  std::vector<std::tuple<const char*, ChangeCase>> pairs;
  for (const char* release : kReleases)
    for (const ChangeCase& test : kChanges)
      if (std::string(test.change) == "later_release" ? std::string(release) != "R2018"
                                                        : std::string(release) == "R2018" ||
              std::string(" same attribute dimension_override multileader written_apart ").find(
                  " " + std::string(test.change) + " ") != std::string::npos)
        pairs.emplace_back(release, test);
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(Ezdxf, ChangePairCompareTest, ::testing::ValuesIn(changePairs()),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, ChangeCase>>& info) {
                           return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).change;
                         });

// Release 12 drawings hold no records of blocks: the reader numbers them
// from the drawing's seed, so a drawing with an object more numbers every
// block apart from the other's. The blocks, and the references and
// dimensions that name them, pair by name.
struct Release12Pair {
  const char* change;
  const char* counts;
  const char* newColours;
  const char* oldColours;
};

const Release12Pair kRelease12Pairs[] = {
    {"same", "", "LINE 3\nCIRCLE 3\nINSERT PART 3\n  ATTRIB TAG 0\nDIMENSION 3\nPOINT 3\n",
     "LINE 3\nCIRCLE 3\nINSERT PART 3\n  ATTRIB TAG 0\nDIMENSION 3\nPOINT 3\n"},
    {"add", "entities added 1", "LINE 3\nCIRCLE 3\nINSERT PART 3\n  ATTRIB TAG 0\nDIMENSION 3\nPOINT 3\nCIRCLE 1\n",
     "LINE 3\nCIRCLE 3\nINSERT PART 3\n  ATTRIB TAG 0\nDIMENSION 3\nPOINT 3\n"},
    {"block_definition", "entities modified 1, blocks modified 1",
     "LINE 3\nCIRCLE 3\nINSERT PART 2\n  ATTRIB TAG 0\nDIMENSION 3\nPOINT 3\n",
     "LINE 3\nCIRCLE 3\nINSERT PART 6\n  ATTRIB TAG 0\nDIMENSION 3\nPOINT 3\n"},
};

typedef MarkingListTest Release12PairTest;

TEST_F(Release12PairTest, BlocksPairByNameWhateverTheirNumbers) {
  std::string command = ztesting::python3() + " '" + kPairsWriter + "' '" + path("") + "' R12:";
  for (const Release12Pair& pair : kRelease12Pairs)
    command += std::string(&pair == kRelease12Pairs ? "" : ",") + pair.change;
  ASSERT_EQ(std::system((command + " >/dev/null 2>'" + path("writer.err") + "'").c_str()), 0)
      << zarnReadFile(path("writer.err"));
  std::vector<Compared> saved;
  for (const Release12Pair& pair : kRelease12Pairs) {
    SCOPED_TRACE(pair.change);
    const std::string oldCopy = path(std::string(pair.change) + " old.dxf");
    const std::string newFile = path(std::string("r12_") + pair.change + ".dxf");
    ASSERT_TRUE(zarnWriteFile(oldCopy, zarnReadFile(path("r12_old.dxf"))));
    compare->OpenDwgA(wide(oldCopy).c_str());
    compare->OpenDwgC(wide(newFile).c_str());
    ASSERT_NE(compare->GetDatabaseA(), nullptr);
    ASSERT_NE(compare->GetDatabaseC(), nullptr);
    const DwgCompareStatistics before = statistics();
    ASSERT_EQ(run(), 1);
    DwgCompareStatistics counted = statistics();
    for (int i = 0; i < 32; ++i)
      counted.counters[i] -= before.counters[i];
    EXPECT_EQ(countsOf(counted), pair.counts);
    saved.push_back({path(std::string("r12_") + pair.change + ".bak"), newFile});
    saved.push_back({path("r12_old.dxf"), oldCopy});
    for (OdDbDatabase* drawing : {compare->GetDatabaseA(), compare->GetDatabaseC()})
      EXPECT_EQ(drawing->numOpenObjects(), 0);
  }
  const std::vector<std::string> listings = listMarkings(saved);
  for (size_t i = 0; i < std::size(kRelease12Pairs); ++i) {
    SCOPED_TRACE(kRelease12Pairs[i].change);
    EXPECT_EQ(listings[2 * i], kRelease12Pairs[i].newColours);
    EXPECT_EQ(listings[2 * i + 1], kRelease12Pairs[i].oldColours);
  }
}

// Drawings written by hand in the forms of the DXF reference: the same
// drawing with its entities and their groups in another order and its
// handles spelt in lower case or with leading zeros; the same with every
// optional group written out; a release 12 drawing without handles; one
// changed and one erased entity; a line hidden and one made transparent;
// records written under other handles.
struct HandWrittenPair {
  const char* name;
  const char* oldFile;
  const char* newFile;
  const char* counts;
  const char* newColours;
  const char* oldColours;
};

const HandWrittenPair kHandWritten[] = {
    {"OrderAndHandleSpelling", "hand_old.dxf", "hand_reordered.dxf", "", "LINE 3\nCIRCLE 3\nLINE 3\nTEXT 3\n",
     "LINE 3\nCIRCLE 3\nLINE 3\nTEXT 3\n"},
    {"Release12WithoutHandles", "hand_r12_old.dxf", "hand_r12_reordered.dxf", "", "LINE 3\nCIRCLE 3\nTEXT 3\n",
     "LINE 3\nCIRCLE 3\nTEXT 3\n"},
    {"ChangedAndErased", "hand_old.dxf", "hand_changed.dxf", "entities deleted 1, entities modified 2",
     "CIRCLE 2\nLINE 3\nTEXT 2\n", "LINE 5\nCIRCLE 6\nLINE 3\nTEXT 6\n"},
    // Every entity with the groups a writer may leave out written out at
    // their defaults ("ByLayer" linetype, colour 256, extrusion ...).
    {"OptionalGroupsWrittenOut", "hand_old.dxf", "hand_defaults.dxf", "", "LINE 3\nCIRCLE 3\nLINE 3\nTEXT 3\n",
     "LINE 3\nCIRCLE 3\nLINE 3\nTEXT 3\n"},
    // One line made invisible (60), the other seen through (440).
    {"HiddenAndSeenThrough", "hand_old.dxf", "hand_hidden.dxf", "entities modified 2", "LINE 2\nCIRCLE 3\nLINE 2\nTEXT 3\n",
     "LINE 6\nCIRCLE 3\nLINE 6\nTEXT 3\n"},
    // The arrowhead block, the inserted block and the text style a
    // dimension style names under other handles (lower case, the style's
    // groups in another order): the style and the reference are unchanged.
    {"ReferencesWrittenApart", "hand_refs_old.dxf", "hand_refs_apart.dxf", "text styles added 1, text styles deleted 1",
     "LINE 3\nINSERT PART 3\nTEXT 3\n", "LINE 3\nINSERT PART 3\nTEXT 3\n"},
};

typedef MarkingListTest HandWrittenPairTest;

TEST_F(HandWrittenPairTest, CountsColoursAndSavesOnlyTheMarking) {
  // The saved drawings are listed together once all pairs are compared.
  std::vector<Compared> saved;
  for (const HandWrittenPair& pair : kHandWritten) {
    SCOPED_TRACE(pair.name);
    const std::string oldFile = DRAWDIFF_TEST_DATA "/" + std::string(pair.oldFile);
    const std::string newFile = DRAWDIFF_TEST_DATA "/" + std::string(pair.newFile);
    const std::string oldCopy = path(std::string(pair.name) + " old.dxf");
    const std::string newCopy = path(std::string(pair.name) + " new.dxf");
    ASSERT_TRUE(zarnWriteFile(oldCopy, zarnReadFile(oldFile)));
    ASSERT_TRUE(zarnWriteFile(newCopy, zarnReadFile(newFile)));
    compare->OpenDwgA(wide(oldCopy).c_str());
    compare->OpenDwgC(wide(newCopy).c_str());
    ASSERT_NE(compare->GetDatabaseA(), nullptr);
    ASSERT_NE(compare->GetDatabaseC(), nullptr);
    const DwgCompareStatistics before = statistics();
    ASSERT_EQ(run(), 1);
    DwgCompareStatistics counted = statistics();
    for (int i = 0; i < 32; ++i)
      counted.counters[i] -= before.counters[i];  // the counters add up over comparisons
    EXPECT_EQ(countsOf(counted), pair.counts);
    saved.push_back({newFile, newCopy});
    saved.push_back({oldFile, oldCopy});
    // The object deletes the drawings of its slots when they are opened
    // again; they go here, all their objects closed.
    for (OdDbDatabase* drawing : {compare->GetDatabaseA(), compare->GetDatabaseC()})
      EXPECT_EQ(drawing->numOpenObjects(), 0);
  }
  ASSERT_EQ(saved.size(), 2 * std::size(kHandWritten));
  const std::vector<std::string> listings = listMarkings(saved);
  for (size_t i = 0; i < std::size(kHandWritten); ++i) {
    SCOPED_TRACE(kHandWritten[i].name);
    EXPECT_EQ(listings[2 * i], kHandWritten[i].newColours);
    EXPECT_EQ(listings[2 * i + 1], kHandWritten[i].oldColours);
  }
}

}  // namespace
