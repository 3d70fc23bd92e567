// zarn on the tour and on one short script per command family, as a user
// runs it, in each language: under English no line of the command line or
// of standard error holds a Chinese character; under Chinese no line is
// English prose (the host's own lines included) and none holds an English
// text of the resource libraries.
#include <res/ResourceTable.h>
#include <testing/PromptForm.h>
#include <testing/TestSupport.h>
#include <win32/Module.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A file a script reads, written beside it.
struct ScriptFile {
  const char* name;
  const char* text;
};

struct Family {
  const char* name;
  const char* script;  // null: the tour
  std::vector<ScriptFile> files = {};
};

// A drawing of another program that lacks its tables and handles and has
// a line outside every section: reading it repairs and drops.
const char* const kDamagedDrawing =
    "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nWalls\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n10\n"
    " 31\n0\n  0\nENDSEC\n  0\nLINE\n  0\nEOF\n";

// Files no drawing can be read from, and one whose line holds a word
// where a number belongs, which costs the line.
const ScriptFile kNotADrawing = {"notes.dxf", "Walls and doors of the north wing\n"};
const ScriptFile kNoSection = {"loose.dxf", "  0\nLINE\n  8\n0\n  0\nEOF\n"};
const ScriptFile kEmptyDrawing = {"empty.dxf", ""};
const ScriptFile kCutShortDrawing = {"cut.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n"};
const ScriptFile kWordForNumber = {"word.dxf",
                                   "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n"
                                   " 11\nten\n 21\n10\n 31\n0\n  0\nENDSEC\n  0\nEOF\n"};
// A registry whose line names no key: zarn skips it and says so.
const ScriptFile kDamagedRegistry = {"registry.reg", "this line names no key\n"};

const Family kFamilies[] = {
    {"Tour", nullptr},
    {"Plot",
     "LINE 0,0 10,10\n\nSETVAR FILEDIA 0\n"
     "-PLOT\nYes\n\nPNG.pc3\n?\n\n\n\nExtents\nFit\nCenter\nNo\n.\nNo\n\n./family.png\nNo\n\n"
     "-PLOT\nN\n\n\n\n"
     "ZARNXOUT\n\n\n\n"},
    {"Hyperlink",
     "CIRCLE 0,0 5\n"
     "-HYPERLINK\nInsert\nObject\nL\n\nhttp://www.example.com/site plan.html\nSheet 2,Layout1\nThe site\n"
     "-HYPERLINK\n\nArea\n10,10\n20,30\nplans\\north.dwg\n\nNorth wing\n"
     "-HYPERLINK\nRemove\nALL\n\n1\n-HYPERLINK\nRemove\nALL\n\n*\n"},
    {"Primitives",
     "BOX 0,0,0 C 10\nCONE 20,0,0 3 12\nCYLINDER 40,0,0 3 10\nSPHERE 60,0,0 5\nWEDGE 80,0,0 L 10 20 30\n"
     "TORUS 0,40,0 10 2\nPYRAMID 40,40,0 5 12\nHELIX 80,40,0 5\n\nT 4 H 2.5\nLIST ALL\n\n"},
    {"Profiles",
     "PLINE 0,40 10,40 10,50 0,50 C\nEXTRUDE L\n\n5\nCIRCLE 30,45 5\nEXTRUDE L\n\nT 5 10\n"
     "CIRCLE 160,60 2\nEXTRUDE L\n\nT 30 5\n"},
    {"Booleans",
     "BOX 200,0,0 210,10,10\nBOX 205,0,0 220,10,10\nUNION W 199,-1 221,11\n\n"
     "BOX 200,30,0 210,40,10\nBOX 205,30,0 220,40,5\nSUBTRACT 200,35\n\nL\n\n"
     "BOX 200,60,0 210,70,10\nBOX 205,65,0 215,75,10\nINTERSECT 200,65 L\n\n"
     "SETVAR FILEDIA 0\nMASSPROP ALL\n\nN\n"},
    {"Transforms",
     "BOX 0,0,0 10,20,30\nROTATE3D L\n\n2\n0,0,0\n1,0,0\n90\nMIRROR3D L\n\n3\n0,0,0\n1,0,0\n0,1,0\n\n"
     "3DMOVE L\n\n\n0,50,0\n3DSCALE L\n\n0,0,0 2\nROTATE3D L\n\nQ\nZ\n\n90\n-VPOINT 1,-1,1\n-VPOINT\n\n"},
    // The host's own commands, its refusals and -LAYER.
    {"Host",
     "LINE 0,0 10,10\n\nFOO\nZOOM E\n-VIEW S v1\nGETENV ACADDRV\nUNDO 1\nREDO\n"
     "NETLOAD missing.dll\nNETLOAD family.scr\nERASE L\n\nSAVEAS ./a.dxf\n"
     "-LAYER N red,blue C 1 red LT Continuous red LW 0.3 red ? *\n\n-LAYER M green\n\nVPLAYER\nLIST L\n\n"},
    // A drawing read with repairs, and windows given lines they cannot take.
    {"Files",
     "OPEN damaged.dxf\nCIRCLE 0,0 5\nHYPERLINK\nL\n\nfrob 12\nclick 4711\npick 1007 2\nokay\nok\n"
     "CONVERTPSTYLES\nyes\n",
     {{"damaged.dxf", kDamagedDrawing}}},
    // Drawings that cannot be read or lose a line, a registry line skipped,
    // and a run that fails: an unknown command and the input running out
    // at a prompt.
    // Answers refused: a selection given a word, a plot to a folder that
    // does not exist, a read-only drawing, sheet lists and files not there,
    // folders given for a program or a drawing.
    {"Refusals",
     "LINE 0,0 10,10\n\nSETVAR FILEDIA 0\nLIST what\nL\n\n"
     "-PLOT\nYes\n\nPNG.pc3\n\n\n\nExtents\nFit\nCenter\nNo\n.\nNo\n\n./nofolder/family.png\n./family.png\nNo\n\n"
     "SAVEAS ./nofolder/out.dxf\n-PUBLISH\nnothing.dsd\nbroken.dsd\n"
     "NETLOAD adir.dll\n-PSETUPIN plans.dwg\n-PSETUPIN sheets\nDXBIN missing.dxb\nPOINTCLOUDATTACH missing.pcd\n\n",
     {{"broken.dsd", "garbage in a sheet list\n"}, {"adir.dll/", ""}, {"plans.dwg/", ""}, {"sheets/", ""}}},
    // Files that cannot be written: a folder that is a file, a question
    // about a file there; FLATSHOT takes full paths in Windows form
    // ("@DIR@" is the run's folder).
    {"WriteFailures",
     "BOX 0,0,0 10,10,10\nSETVAR FILEDIA 0\nSAVEAS ./afile/x.dxf\nSAVEAS ./adir.dxf\n-PLOTSTAMP\nLog\nYes\n./afile/s.log\n\n\n"
     "FLATSHOT\nclick 2803\ntype 2809 @DIR@\\afile\\x.dwg\nclick 1\nok\ncancel\n"
     "FLATSHOT\nclick 2803\ntype 2809 @DIR@\\good.dwg\nclick 1\nno\ncancel\n",
     {{"afile", "a file, not a folder\n"}, {"good.dwg", "kept\n"}, {"adir.dxf/", ""}}},
    // Modeling commands that end without doing what was asked: a fillet
    // and a chamfer the solid cannot take, a report file name refused, a
    // word -PLOTSTAMP does not know, a shell thicker than the solid, a
    // circle revolved about an axis across it.
    {"ModelRefusals",
     "BOX 0,0,0 10,10,10\nSETVAR FILEDIA 0\nFILLETEDGE R 20\n10,5,10\n\n\nMASSPROP L\n\nY\nbad|name\n"
     "-PLOTSTAMP\nFrobnicate\nCHAMFEREDGE D 20 20\n10,5,10\n\n\nSOLIDEDIT B S L\n10,5,10\n\n8\n\nX\n"
     "CIRCLE 0,50 5\nREVOLVE L\n\n0,48 1,48\n"},
    {"FileFailures", "OPEN notes.dxf\nOPEN loose.dxf\nOPEN empty.dxf\nOPEN cut.dxf\nOPEN word.dxf\nFOO\nCIRCLE\n",
     {kNotADrawing, kNoSection, kEmptyDrawing, kCutShortDrawing, kWordForNumber, kDamagedRegistry}},
};

const Family* familyNamed(const char* name) {
  for (const Family& family : kFamilies)
    if (std::string(family.name) == name) return &family;
  return nullptr;
}

struct FamilyRun {
  const Family* family;
  const char* language;
};

std::vector<FamilyRun> runs() {
  std::vector<FamilyRun> all;
  for (const Family& family : kFamilies)
    for (const char* language : {"en", "zh-CN"})
      // The tour test runs the tour in English and looks for Chinese lines there.
      if (family.script || language[0] != 'e') all.push_back({&family, language});
  return all;
}

void PrintTo(const FamilyRun& run, std::ostream* out) { *out << run.family->name << " in " << run.language; }

std::string runName(const ::testing::TestParamInfo<FamilyRun>& info) {
  return std::string(info.param.family->name) + (info.param.language[0] == 'e' ? "English" : "Chinese");
}

// What zarn wrote on standard error, without the sanitizers' report of the
// test build at its end (the managed runtime leaves blocks behind), which
// is no text of zarn's.
std::string zarnOwnErrors(const std::string& errors) {
  static const std::regex report("(^|\n)(=+\n|==[0-9]+==)");
  std::smatch found;
  return std::regex_search(errors, found, report) ? errors.substr(0, found.position(0)) : errors;
}

// zarn's command line (standard output) on the family's script in a folder
// of its own, and what it wrote on standard error.
std::string runTranscript(const FamilyRun& run, std::string& errors) {
  const std::string dir = zarnTestTempDir() + "/language_" + runName(::testing::TestParamInfo<FamilyRun>(run, 0));
  EXPECT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  std::string script = ZARN_TOUR_SCRIPT;
  if (run.family->script) {
    script = dir + "/family.scr";
    std::string text = run.family->script;
    std::string windowsDir = dir;
    std::replace(windowsDir.begin(), windowsDir.end(), '/', '\\');
    for (size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, windowsDir);
    EXPECT_TRUE(zarnWriteFile(script, text));
  }
  // A name ending in "/" is a folder.
  for (const ScriptFile& file : run.family->files)
    if (std::string(file.name).back() == '/')
      EXPECT_TRUE(std::filesystem::create_directory(dir + "/" + file.name));
    else
      EXPECT_TRUE(zarnWriteFile(dir + "/" + file.name, file.text));
  const std::string command = "cd '" + dir + "' && ZARN_LANGUAGE=" + run.language + " ZARN_REGISTRY='" + dir +
                              "/registry.reg' '" ZARN_EXECUTABLE "' '" + script + "' >stdout 2>stderr";
  std::system(command.c_str());
  errors = zarnOwnErrors(zarnReadFile(dir + "/stderr"));
  return zarnReadFile(dir + "/stdout");
}

// zarn's command line (standard output) on the family's script in a folder
// of its own, and what it wrote on standard error. A family's run in one
// language is the same whichever test asks for it: zarn runs it once.
std::string transcript(const FamilyRun& run, std::string* errors = nullptr) {
  struct Run {
    std::string out;
    std::string errors;
  };
  static std::map<std::pair<const Family*, std::string>, Run> done;
  const auto key = std::make_pair(run.family, std::string(run.language));
  auto found = done.find(key);
  if (found == done.end()) {
    Run fresh;
    fresh.out = runTranscript(run, fresh.errors);
    found = done.emplace(key, fresh).first;
  }
  if (errors) *errors = found->second.errors;
  return found->second.out;
}

std::wstring widened(const std::string& text) {
  std::wstring wide;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    unsigned code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
    wide += static_cast<wchar_t>(code);
    i += extra + 1;
  }
  return wide;
}

std::string narrowed(const std::wstring& text) {
  std::string bytes;
  for (wchar_t c : text) {
    const unsigned code = static_cast<unsigned>(c);
    if (code < 0x80) {
      bytes += static_cast<char>(code);
    } else if (code < 0x800) {
      bytes += static_cast<char>(0xC0 | code >> 6);
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes += static_cast<char>(0xE0 | code >> 12);
      bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return bytes;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

bool isChinese(wchar_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool inList(const ZarnStringEntry* strings, size_t count, unsigned id, const wchar_t** text) {
  for (size_t i = 0; i < count; ++i)
    if (strings[i].id == id) return *text = strings[i].text, true;
  return false;
}

const wchar_t* ownText(const ZarnResourceTable& table, unsigned id, unsigned language) {
  const wchar_t* text = nullptr;
  for (size_t i = 0; i < table.languageCount; ++i)
    if (table.languages[i]->language == language &&
        inList(table.languages[i]->strings, table.languages[i]->stringCount, id, &text))
      return text;
  return nullptr;
}

// The pieces of the libraries' English texts that differ from their
// Chinese texts, cut at format fields and line ends: each long enough to
// be a prompt's or a message's own words.
const std::vector<std::wstring>& englishPieces() {
  static const std::vector<std::wstring> all = [] {
    std::vector<std::wstring> pieces;
    const std::wregex cut(L"%[-+ #0]*[0-9*]*(\\.[0-9*]+)?(l|ll|h|I64)?[a-zA-Z%]|[\\n\\t]");
    for (const wchar_t* name :
         {L"kitbaseres", L"printdeskres", L"hyperlinkres", L"stratares", L"sculptorres", L"materialres", L"zarnres"}) {
      HMODULE library = LoadLibraryW(name);
      if (!library) continue;
      auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
      const ZarnResourceTable& table = *tableOf();
      for (size_t i = 0; i < table.languageCount; ++i) {
        const ZarnLanguageTable& english = *table.languages[i];
        if (english.language != ZARN_LANGUAGE_ENGLISH) continue;
        for (size_t e = 0; e < english.stringCount; ++e) {
          const wchar_t* chinese = ownText(table, english.strings[e].id, ZARN_LANGUAGE_CHINESE);
          if (!chinese || std::wstring(chinese) == english.strings[e].text) continue;
          const std::wstring text = english.strings[e].text;
          for (std::wsregex_token_iterator piece(text.begin(), text.end(), cut, -1), end; piece != end; ++piece) {
            std::wstring words = *piece;
            while (!words.empty() && words.back() == L' ') words.pop_back();
            while (!words.empty() && words.front() == L' ') words.erase(0, 1);
            if (words.size() >= 12 && words.find(L' ') != std::wstring::npos)
              pieces.push_back(words);
          }
        }
      }
    }
    return pieces;
  }();
  return all;
}

// The words the script typed outside its comments: the names it gives
// (layers, views, page setups, a light's) come back on lines of their own.
std::set<std::wstring> typedWords(const FamilyRun& run) {
  const std::string script = run.family->script ? run.family->script : zarnReadFile(ZARN_TOUR_SCRIPT);
  std::set<std::wstring> words;
  static const std::wregex word(L"[A-Za-z]+");
  for (const std::string& line : linesOf(script)) {
    if (!line.empty() && line[0] == ';') continue;
    const std::wstring wide = widened(line);
    for (std::wsregex_iterator it(wide.begin(), wide.end(), word), end; it != end; ++it) words.insert(it->str());
  }
  return words;
}

// Whether a line of the command line is English prose: a line without a
// Chinese character that holds a word of prose (two letters or more, the
// rest after the first small: "found", "Handle"), or a Chinese line with
// two such words in a row ("Connect adjacent edges = 否"). Names stay as
// they are: words in capitals or with capitals inside ("PDF", "ByLayer"),
// quoted names, paths and file names, units and the words the script typed.
// The managed program's own exception, which the runtime reports with its
// stack, is that program's text.
bool isEnglishProseLine(const std::wstring& line, const std::set<std::wstring>& typed) {
  static const std::wregex runtimeReport(L"^\\s*(at \\S+ \\(|[\\w.]+Exception: ).*");
  if (std::regex_match(line, runtimeReport)) return false;
  static const std::wregex quoted(L"\"[^\"]*\"|\u201C[^\u201D]*\u201D");
  static const std::wregex path(L"\\S*[\\\\/]\\S*|[\\w*?.-]*\\.[A-Za-z0-9*?]+");
  std::wstring rest = std::regex_replace(line, quoted, L" ");
  rest = std::regex_replace(rest, path, L" ");
  bool chinese = false;
  for (wchar_t c : rest) chinese = chinese || isChinese(c);
  static const std::wregex token(L"[A-Za-z]+|[^A-Za-z\\s]+");
  static const std::wregex proseWord(L"[A-Za-z][a-z]+");
  bool previousProse = false;
  for (std::wsregex_iterator it(rest.begin(), rest.end(), token), end; it != end; ++it) {
    const std::wstring found = it->str();
    const bool prose = std::regex_match(found, proseWord) && !typed.count(found) && found != L"mm" && found != L"in";
    if (prose && (!chinese || previousProse)) return true;
    // Punctuation between words parts them only in a Chinese line.
    if (!prose && !(chinese && (found == L"," || found == L"."))) previousProse = false;
    else previousProse = prose;
  }
  return false;
}

TEST(EnglishProseLine, IsToldFromNamesAndTypedWords) {
  const std::set<std::wstring> typed = {L"Tour", L"lamp", L"Ink"};
  for (const wchar_t* line : {L"Command: LINE", L"Select objects: ", L"4 found", L"                   Handle = 3D",
                              L"\nConnect adjacent edges = 否", L"Unknown command \"FOO\".",
                              L"   Smoothness level: 0"})
    EXPECT_TRUE(isEnglishProseLine(line, typed)) << narrowed(line);
  for (const wchar_t* line : {L"命令: LINE", L"找到 4 个", L"ByBlock", L"Ink", L"输入光源名称 <点光源1>: Tour lamp",
                              L"PICKADD = 2", L"    “HPGL.pc3”", L"PrinterConfigDir = /tmp/a/appdata/plot/",
                              L"图形已写入 /tmp/a/tour-before.dxf。", L"按 Enter 键接受圆角或 [半径(R)]:",
                              L"  at NetTour.TourCommands.Fail () [0x00000] in <c38f>:0 ",
                              L"System.InvalidOperationException: NETFAIL failed at 100% %s, as it should",
                              L"\"NETLAYER 3\"", L"YZ: 287500.0000"})
    EXPECT_FALSE(isEnglishProseLine(line, typed)) << narrowed(line);
}

// The text with the test's own folders (its sandbox, the checkout) named by
// a word-free stand-in: their names are the user's, in any language, and
// may hold spaces, which the check of paths would take for prose.
std::string foldersHidden(std::string text) {
  std::string checkout = ZARN_TOUR_SCRIPT;
  checkout.erase(checkout.rfind("/examples/"));
  for (std::string folder : {zarnTestTempDir(), checkout}) {
    for (int form = 0; form < 2; ++form) {
      if (form == 1) std::replace(folder.begin(), folder.end(), '/', '\\');
      for (size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "/d");
    }
  }
  return text;
}

class TranscriptLanguage : public ::testing::TestWithParam<FamilyRun> {};

TEST_P(TranscriptLanguage, SpeaksOneLanguage) {
  const FamilyRun& run = GetParam();
  std::string errors;
  const std::string out = transcript(run, &errors);
  ASSERT_NE(out.find(run.language[0] == 'e' ? "Command:" : "命令:"), std::string::npos) << out;
  for (const std::string& fault : zarnPromptFormFaults(out)) ADD_FAILURE() << "prompt form: " << fault;
  if (run.language[0] == 'e') {
    for (const std::string& line : linesOf(out + "\n" + errors))
      for (wchar_t c : widened(line))
        if (isChinese(c)) {
          ADD_FAILURE() << "a Chinese line: " << line;
          break;
        }
    return;
  }
  const std::set<std::wstring> typed = typedWords(run);
  std::set<std::string> reported;
  for (const std::string& line : linesOf(foldersHidden(out + "\n" + errors)))
    if (isEnglishProseLine(widened(line), typed) && reported.insert(line).second)
      ADD_FAILURE() << "an English line: " << line;
  const std::wstring wide = widened(out + "\n" + errors);
  for (const std::wstring& piece : englishPieces())
    EXPECT_EQ(wide.find(piece), std::wstring::npos) << "an English text: " << narrowed(piece);
}

INSTANTIATE_TEST_SUITE_P(Families, TranscriptLanguage, ::testing::ValuesIn(runs()), runName);

// Why each file could not be read, why a line was dropped and why the run
// failed are told, in the user's language; the texts above find no prose
// only when there is something to find.
TEST(FileFailures, AreToldInTheUsersLanguage) {
  const Family* failures = familyNamed("FileFailures");
  ASSERT_NE(failures, nullptr);
  struct Expected {
    const char* language;
    std::vector<const char*> lines;  // on the command line
    const char* registryLine;        // the end of the first line on standard error
    const char* exitLine;            // the last line on standard error, before
    const char* exitLineEnd;         // and after the folder of the drawing not opened
  };
  const Expected cases[] = {
      {"en",
       {"Drawing file \"notes.dxf\", line 1: \"Walls and doors of the north wing\" is no group code.",
        "Drawing file \"loose.dxf\", line 1: the file does not begin with a SECTION: it is no DXF file.",
        "Drawing file \"empty.dxf\": the file is empty.",
        "Drawing file \"cut.dxf\", line 9: the file ends before its end (EOF): it is cut short.",
        "Dropped the LINE without a handle at line 15: \"ten\" is no number (group 11)."},
       "/registry.reg: 1 lines could not be read and were skipped",
       "zarn: exit status 1: the drawing /", "/notes.dxf could not be opened (line 1) and 5 more."},
      {"zh-CN",
       {"图形文件 \"notes.dxf\" 第 1 行：\"Walls and doors of the north wing\" 不是组码。",
        "图形文件 \"loose.dxf\" 第 1 行：文件不以 SECTION 开头：不是 DXF 文件。",
        "图形文件 \"empty.dxf\"：文件为空。",
        "图形文件 \"cut.dxf\" 第 9 行：文件在结尾标记（EOF）之前结束：文件不完整。",
        "已舍弃无句柄的 LINE（第 15 行）：\"ten\" 不是数值（组码 11）。"},
       "/registry.reg：有 1 行无法读取，已跳过",
       "zarn: 退出状态 1：无法打开图形 /", "/notes.dxf（第 1 行），另有 5 处失败。"},
  };
  for (const Expected& expected : cases) {
    std::string errors;
    const std::string out = transcript({failures, expected.language}, &errors);
    for (const char* line : expected.lines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    const std::vector<std::string> errorLines = linesOf(errors);
    ASSERT_GE(errorLines.size(), 3u) << errors;
    const std::string& first = errorLines.front();
    EXPECT_TRUE(first.size() >= std::strlen(expected.registryLine) &&
                first.compare(first.size() - std::strlen(expected.registryLine), std::string::npos,
                              expected.registryLine) == 0)
        << errors;
    const std::string& exitLine = errorLines[errorLines.size() - 2];
    EXPECT_EQ(exitLine.rfind(expected.exitLine, 0), 0u) << errors;
    EXPECT_TRUE(exitLine.size() >= std::strlen(expected.exitLineEnd) &&
                exitLine.compare(exitLine.size() - std::strlen(expected.exitLineEnd), std::string::npos,
                                 expected.exitLineEnd) == 0)
        << errors;
  }
}

// A command that ends without doing what the script asked says why in the
// user's language and fails the run, each failure counted; the solid stays.
TEST(ModelRefusals, AreToldAndFailTheRun) {
  const Family* refusals = familyNamed("ModelRefusals");
  ASSERT_NE(refusals, nullptr);
  struct Expected {
    const char* language;
    std::vector<const char*> lines;
    const char* exitLine;
  };
  const Expected cases[] = {
      {"en",
       {"\nFillet failed.\n", "\"bad|name\":  Invalid file name.\n", "Frobnicate\nInvalid option keyword.\n",
        "\nChamfer failed.\n", "\nThe solid could not take this change; it is left as it was.\n",
        "\nCannot revolve the selected object.\n"},
       "zarn: exit status 1: FILLETEDGE failed on the selected edges; the solid is unchanged (line 5) and 5 more."},
      {"zh-CN",
       {"\n圆角失败。\n", "\"bad|name\":  无效文件名。\n", "Frobnicate\n无效的选项关键字。\n", "\n未能倒角。\n",
        "\n实体无法进行此修改，保持原样。\n", "\n无法旋转选定的对象。\n"},
       "zarn: 退出状态 1：FILLETEDGE 对选定的边失败，实体保持不变（第 5 行），另有 5 处失败。"},
  };
  for (const Expected& expected : cases) {
    std::string errors;
    const std::string out = transcript({refusals, expected.language}, &errors);
    for (const char* line : expected.lines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    const std::vector<std::string> errorLines = linesOf(errors);
    ASSERT_GE(errorLines.size(), 2u) << errors;
    EXPECT_EQ(errorLines[errorLines.size() - 2], expected.exitLine) << errors;
  }
}

// What each refusal says, in each language.
TEST(Refusals, AreToldInTheUsersLanguage) {
  const Family* refusals = familyNamed("Refusals");
  ASSERT_NE(refusals, nullptr);
  struct Expected {
    const char* language;
    std::vector<const char*> lines;
  };
  const Expected cases[] = {
      {"en",
       {"*Invalid selection*\nExpects a point or Window/Last/Crossing/BOX/ALL/Fence/WPolygon/CPolygon/Add/Remove/"
        "Previous/Undo\n",
        "The folder ./nofolder does not exist.\n",
        "Cannot save the drawing as \"./nofolder/out.dxf\": No such file or directory.\n",
        "Sheet list file not found.\n", "Invalid file.\nMake sure the path given is correct.\n",
        "\"missing.dxb\": file not found on the search path:\n",
        "Assembly file name: adir.dll\nadir.dll is a folder, not a .NET assembly.\n",
        "Enter file name: plans.dwg\n\"plans.dwg\": A folder, not a drawing file.\n",
        "Enter file name: sheets\n\"sheets\": A folder, not a drawing file.\n"}},
      {"zh-CN",
       {"*无效选择*\n需要点或窗口(W)/上一个(L)/窗交(C)/框(BOX)/全部(ALL)/栏选(F)/圈围(WP)/圈交(CP)/添加(A)/删除(R)/"
        "前一个(P)/放弃(U)\n",
        "文件夹 ./nofolder 不存在。\n", "无法将图形另存为 \"./nofolder/out.dxf\"：没有那个文件或目录。\n",
        "找不到图纸列表文件。\n", "无效文件。\n请确定给出了正确的路径。\n",
        "\"missing.dxb\": 在搜索路径中未找到文件:\n",
        "程序集文件名: adir.dll\nadir.dll 是文件夹，不是 .NET 程序集。\n",
        "输入文件名: plans.dwg\n\"plans.dwg\"：是文件夹，不是图形文件。\n",
        "输入文件名: sheets\n\"sheets\"：是文件夹，不是图形文件。\n"}},
  };
  for (const Expected& expected : cases) {
    const std::string out = transcript({refusals, expected.language});
    for (const char* line : expected.lines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
}

// Each file that cannot be written is told in the user's language, its
// path in this system's form (a Chinese line puts it straight after a
// full-width colon), and the file that was there is kept.
TEST(WriteFailures, AreToldInTheUsersLanguageWithTheirPaths) {
  const Family* failures = familyNamed("WriteFailures");
  ASSERT_NE(failures, nullptr);
  struct Expected {
    const char* language;
    const char* folder;
    std::vector<const char*> lines;
    const char* replace;  // the question about the file there, after its path
  };
  const Expected cases[] = {
      {"en", "language_WriteFailuresEnglish",
       {"Cannot save the drawing as \"./afile/x.dxf\": Not a directory.\n",
        "Cannot save the drawing as \"./adir.dxf\": Is a directory.\n",
        "Enter log file path <plot.log>: ./afile/s.log\nError: Invalid path or filename specified.\n",
        "Message box: The system cannot find the specified path. [OK]\n"},
       "/good.dwg already exists.\nReplace it? [No]\n"},
      {"zh-CN", "language_WriteFailuresChinese",
       {"无法将图形另存为 \"./afile/x.dxf\"：不是目录。\n", "无法将图形另存为 \"./adir.dxf\"：是一个目录。\n",
        "输入日志文件路径 <plot.log>: ./afile/s.log\n错误：指定的路径或文件名无效。\n",
        "消息框：系统找不到指定的路径。 [确定]\n"},
       "/good.dwg 已存在。\n是否替换？ [否]\n"},
  };
  for (const Expected& expected : cases) {
    const std::string out = transcript({failures, expected.language});
    for (const char* line : expected.lines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    const std::string dir = zarnTestTempDir() + "/" + expected.folder;
    const std::string shownBox = std::string(expected.language[0] == 'e' ? "Message box: " : "消息框：") + dir;
    EXPECT_NE(out.find(shownBox + expected.replace), std::string::npos) << out;
    EXPECT_EQ(out.find('\\'), std::string::npos) << "a path in Windows form: " << out;
    EXPECT_EQ(zarnReadFile(dir + "/good.dwg"), "kept\n");
    EXPECT_EQ(zarnReadFile(dir + "/afile"), "a file, not a folder\n");
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"adir.dxf", "afile", "family.scr", "good.dwg", "registry.reg", "stderr",
                                           "stdout"}))
        << "no file half-written or begun";
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/adir.dxf"));
  }
}

// A keyword is typed as the Chinese prompt shows it, or as its global name:
// each is taken, none refused.
TEST(ChineseKeywords, AreTakenAsThePromptShowsThem) {
  static const Family keywords = {
      "Keywords",
      "BOX 0,0,0 立方体 10\nBOX 20,0,0 _Cube 5\nSETVAR FILEDIA 0\nMASSPROP ALL\n\n否\nVSCURRENT 概念\n"
      "-LAYER 新建 k1\n关 k1\n\nLOFT 模式\n曲面\n\n"};
  const std::string out = transcript({&keywords, "zh-CN"});
  EXPECT_EQ(out.find("无效的选项关键字"), std::string::npos) << out;
  EXPECT_NE(out.find("[立方体(C)/长度(L)]: 立方体\n指定长度: 10"), std::string::npos) << out;
  EXPECT_NE(out.find("[立方体(C)/长度(L)]: _Cube\n指定长度"), std::string::npos) << out;
  EXPECT_NE(out.find("<否>: 否\n命令: VSCURRENT"), std::string::npos) << out;
  EXPECT_NE(out.find("概念\n命令: -LAYER"), std::string::npos) << out;
  EXPECT_NE(out.find("关\n输入要关闭的图层的名称列表: k1"), std::string::npos) << out;
  EXPECT_NE(out.find("[模式(MO)]: 模式\n闭合轮廓创建模式 [实体(SO)/曲面(SU)]<实体>: 曲面\n"), std::string::npos) << out;
}

}  // namespace

// The columns the command line counts a character of, a Chinese one taking two.
size_t columnsOf(const std::wstring& text) {
  size_t columns = 0;
  for (wchar_t c : text) columns += isChinese(c) ? 2 : 1;
  return columns;
}

// The character that covers a column of the line (a wide one covers two); a
// space past its end.
wchar_t atColumn(const std::wstring& line, size_t column) {
  size_t at = 0;
  for (wchar_t c : line) {
    at += isChinese(c) ? 2 : 1;
    if (at > column) return c;
  }
  return L' ';
}

// Listings that line up their columns keep them lined up in Chinese, where
// names and words take two columns a character: each value of -LAYER's list
// starts under its heading, and LIST's labels end at one column. A list
// of names in a Chinese line is parted by "、", its prose by full-width marks.
TEST(ChineseListings, KeepTheirColumns) {
  static const Family listings = {
      "Listings", "-LAYER N 墙体,门窗 C 1 墙体 ? *\n\nLINE 0,0 10,10\n\nLIST L\n\nLAYOUT ?\n"};
  const std::vector<std::string> lines = linesOf(transcript({&listings, "zh-CN"}));
  size_t heading = 0;
  while (heading < lines.size() && lines[heading].rfind("图层名", 0) != 0) ++heading;
  ASSERT_LT(heading, lines.size()) << "no -LAYER list";
  // Where each heading but the last (the description, often empty) begins.
  const std::wstring headings = widened(lines[heading]);
  std::vector<size_t> starts;
  for (size_t column = 1, end = columnsOf(headings); column < end; ++column)
    if (atColumn(headings, column - 1) == L' ' && atColumn(headings, column) != L' ') starts.push_back(column);
  ASSERT_EQ(starts.size(), 9u) << lines[heading];
  starts.pop_back();
  std::vector<std::string> names;
  for (size_t row = heading + 1; row < lines.size() && lines[row].rfind("输入选项", 0) != 0; ++row) {
    const std::wstring line = widened(lines[row]);
    names.push_back(narrowed(line.substr(0, line.find(L' '))));
    for (size_t column : starts)
      EXPECT_TRUE(atColumn(line, column - 1) == L' ' && atColumn(line, column) != L' ')
          << "column " << column << " of\n" << lines[heading] << "\n" << lines[row];
  }
  EXPECT_EQ(names, (std::vector<std::string>{"0", "墙体", "门窗"}));
  size_t labels = 0;
  for (const std::string& line : lines) {
    const std::wstring wide = widened(line);
    const size_t value = wide.find(L" X=");
    if (value == std::wstring::npos || wide.rfind(L"  ", 0) != 0) continue;
    ++labels;
    EXPECT_EQ(columnsOf(wide.substr(0, value)), 20u) << line;
  }
  EXPECT_EQ(labels, 4u) << "the line's extents and its two points";
  // LIST's head: the space's label and the handle's value stand in the
  // layer's column.
  std::vector<size_t> headColumns;
  const struct {
    const wchar_t* label;
    bool valueColumn;
  } head[] = {{L"图层：", false}, {L"空间：", false}, {L"句柄 = ", true}};
  for (const auto& each : head)
    for (const std::string& line : lines) {
      const std::wstring wide = widened(line);
      const size_t at = wide.find(each.label);
      if (at == std::wstring::npos) continue;
      headColumns.push_back(columnsOf(wide.substr(0, at)) + (each.valueColumn ? columnsOf(each.label) : 0));
      break;
    }
  ASSERT_EQ(headColumns.size(), 3u);
  EXPECT_EQ(headColumns, (std::vector<size_t>(3, headColumns[0])));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "按选项卡顺序的布局：Model、Layout1；当前：Model。"), lines.end());
}
