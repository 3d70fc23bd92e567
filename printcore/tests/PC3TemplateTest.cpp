// The driver list template: its versions and headers, the order of a
// record's fields, files that are empty, missing, short or lying about
// their counts, and saving.
#include "ArchiveBytes.h"
#include "PlotFileTestSupport.h"

#include <printcore/devices/PC3Template.h>

#include <chrono>
#include <functional>
#include <ostream>

namespace {

// The members stand in the order the initialisers in twoMakers use, with the version last. That is
// not the file's order, where the version follows the name directly; templateBytes does the
// reordering.
struct Model {
  std::wstring name, second, data, port, inner, description, extension;
  int32_t version;
};

// A template as the file holds it: per record the driver data, port and
// inner driver name come in this order.
std::string templateBytes(int32_t version, const std::wstring& header,
                          const std::vector<std::pair<std::wstring, std::vector<Model>>>& makers) {
  ArchiveBytes out;
  // A file opens with the version, the header text and the number of makers. Each maker is then
  // its name, its number of models and the models themselves.
  out.i32(version).str(header).i32(static_cast<int32_t>(makers.size()));
  for (const auto& [maker, models] : makers) {
    out.str(maker).i32(static_cast<int32_t>(models.size()));
    for (const Model& m : models) {
      out.str(m.name).i32(m.version).str(m.second).str(m.data).str(m.port).str(m.inner).str(m.description);
      // The extension ends a record in versions above 4096. A reader that expected it in a 4096
      // file would take the next record's name for it and lose its place.
      if (version > 4096) out.str(m.extension);
    }
  }
  return out.bytes();
}

// The header that saving writes, whichever accepted header the file was loaded with.
const std::wstring kHeader = L"ZARN HDI Driver List;Draft by Tolvex";

std::vector<std::pair<std::wstring, std::vector<Model>>> twoMakers() {
  // Two models for the first maker and one for the second, so counts and nesting both matter. The
  // strings include empty ones, Chinese and accented text, and driver data of 12 + 440 = 452
  // characters.
  return {{L"惠普", {{L"DesignJet 500", L"x", L"ZARN HDI PC3" + std::wstring(440, L'0'), L"LPT1:", L"ZarnHPGL",
                       L"大幅面", L"plt", 2},
                      {L"DesignJet 800", L"", L"", L"COM1:", L"ZarnHPGL2", L"", L"plt", 3}}},
          {L"Océ", {{L"TDS 400", L"", L"", L"FILE:", L"ZarnOce", L"roll", L"hpg", 1}}}};
}

class DriverListTemplate : public PlotFileTest {
 protected:
  // Writes the bytes to a file and returns LoadFromFile's own answer, 1 for a template that was
  // read and 0 for a failure.
  int load(CPC3Template& list, const std::string& bytes) {
    zarnWriteFile(native("in.ptm"), bytes);
    return list.LoadFromFile(path("in.ptm").c_str());
  }
  // Exactly one box counts, so a loader that complained twice about the same file would fail too.
  static bool saidInvalid() {
    const auto boxes = zarnMessageBoxRecords();
    return boxes.size() == 1 && boxes[0].text == L"Invalid Format!";
  }
};

TEST_F(DriverListTemplate, AVersion4097FileWithTwoMakersComesBackByteForByte) {
  const std::string bytes = templateBytes(4097, kHeader, twoMakers());
  CPC3Template list;
  ASSERT_EQ(load(list, bytes), 1);
  ASSERT_EQ(list.companies.size(), 2u);
  EXPECT_EQ(list.companies[0].name, CString(L"惠普"));
  ASSERT_EQ(list.companies[0].drivers.size(), 2u);
  const DriverData& model = list.companies[0].drivers[0];
  EXPECT_EQ(model.modelName, CString(L"DesignJet 500"));
  EXPECT_EQ(model.driverVersion, 2);
  EXPECT_EQ(model.secondText, CString(L"x"));
  // The first 12 characters are enough here; the byte comparison after saving covers the 440 zeros
  // behind them.
  EXPECT_EQ(model.driverData.Left(12), CString(L"ZARN HDI PC3"));
  EXPECT_EQ(model.port, CString(L"LPT1:"));
  EXPECT_EQ(model.innerDriver, CString(L"ZarnHPGL"));
  EXPECT_EQ(model.description, CString(L"大幅面"));
  EXPECT_EQ(model.defaultExtension, CString(L"plt"));
  EXPECT_EQ(list.companies[1].drivers[0].defaultExtension, CString(L"hpg"));
  ASSERT_EQ(list.Save2File(path("out.ptm").c_str()), 1);
  EXPECT_EQ(zarnReadFile(native("out.ptm")), bytes);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

TEST_F(DriverListTemplate, AVersion4096FileHasNoExtensionsAndIsSavedAs4097) {
  CPC3Template list;
  ASSERT_EQ(load(list, templateBytes(4096, kHeader, twoMakers())), 1);
  EXPECT_TRUE(list.companies[0].drivers[1].defaultExtension.IsEmpty());
  EXPECT_EQ(list.companies[0].drivers[1].port, CString(L"COM1:"));
  ASSERT_EQ(list.Save2File(path("out.ptm").c_str()), 1);
  auto saved = twoMakers();
  // A 4096 file never held the extensions, so the saved 4097 file has an empty string in each
  // record where one belongs.
  for (auto& maker : saved)
    for (Model& m : maker.second) m.extension.clear();
  EXPECT_EQ(zarnReadFile(native("out.ptm")), templateBytes(4097, kHeader, saved));
}

TEST_F(DriverListTemplate, TheOlderHeaderLoadsAndIsSavedAsTheCurrentOne) {
  CPC3Template list;
  // The version and records are the usual ones, so the different header is all that could make
  // this load fail.
  ASSERT_EQ(load(list, templateBytes(4097, L"QOVA HDI Driver List;Draft by Tolvex", twoMakers())), 1);
  ASSERT_EQ(list.Save2File(path("out.ptm").c_str()), 1);
  EXPECT_EQ(zarnReadFile(native("out.ptm")), templateBytes(4097, kHeader, twoMakers()));
}

TEST_F(DriverListTemplate, NoGroupsSaveAsVersionHeaderAndZero) {
  CPC3Template list;
  ASSERT_EQ(list.Save2File(path("out.ptm").c_str()), 1);
  EXPECT_EQ(zarnReadFile(native("out.ptm")), templateBytes(4097, kHeader, {}));
  CPC3Template back;
  // Three stale entries show that loading replaces the list instead of adding to it, even when the
  // file holds no makers.
  back.companies.resize(3);
  ASSERT_EQ(back.LoadFromFile(path("out.ptm").c_str()), 1);
  EXPECT_TRUE(back.companies.empty());
}

TEST_F(DriverListTemplate, AMissingFileAnswers0WithoutAWord) {
  CPC3Template list;
  // One entry is there beforehand to show that a file which cannot be opened leaves the list as it
  // was.
  list.companies.resize(1);
  EXPECT_EQ(list.LoadFromFile(path("missing.ptm").c_str()), 0);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(list.companies.size(), 1u);
}

// Files that are no template or break off: "Invalid Format!" and 0, quickly.
struct BadTemplateCase {
  const char* name;
  // A function rather than a string, so the bytes are built when the case runs and not when the
  // suite is registered.
  std::function<std::string()> bytes;
  size_t companiesAfter;  // 1: the template kept what it had
  // GoogleTest uses this to print the parameter; without it a failure would show the raw bytes of
  // the struct.
  friend void PrintTo(const BadTemplateCase& c, std::ostream* out) { *out << c.name; }
};

class BadTemplates : public DriverListTemplate, public ::testing::WithParamInterface<BadTemplateCase> {};

TEST_P(BadTemplates, SayInvalidFormat) {
  CPC3Template list;
  list.companies.resize(1);
  // A loader that reserved or looped over a count of 0x7FFFFFFF, over two thousand million, before
  // noticing that the file had ended would overrun the two seconds.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(load(list, GetParam().bytes()), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(saidInvalid());
  EXPECT_EQ(list.companies.size(), GetParam().companiesAfter);
}

// The counts show how far loading got. An empty file or a wrong header leaves the old entry, 1.
// After HugeGroupCount the old entry is gone and no maker was read, 0. The cut file still yields
// both makers, 2.
INSTANTIATE_TEST_SUITE_P(
    Files, BadTemplates,
    ::testing::Values(
        BadTemplateCase{"Empty", [] { return std::string(); }, 1},
        BadTemplateCase{"HeaderInOtherCase",
                        [] { return templateBytes(4097, L"zarn hdi driver list;draft by tolvex", twoMakers()); }, 1},
        BadTemplateCase{"HugeGroupCount", [] { return ArchiveBytes().i32(4097).str(kHeader).i32(0x7FFFFFFF).bytes(); }, 0},
        BadTemplateCase{"HugeRecordCount",
                        [] { return ArchiveBytes().i32(4097).str(kHeader).i32(1).str(L"m").i32(0x7FFFFFFF).bytes(); }, 1},
        BadTemplateCase{"HugeStringLength",
                        [] { return ArchiveBytes().i32(4097).str(kHeader).i32(1).strLength(0x7FFFFFFF).bytes(); }, 1},
        BadTemplateCase{"CutInsideTheSecondMaker",
                        [] {
                          const std::string whole = templateBytes(4097, kHeader, twoMakers());
                          // The last 8 bytes belong to the only model of the second maker, so the
                          // file breaks off after that maker's name and count were read.
                          return whole.substr(0, whole.size() - 8);
                        },
                        2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverListTemplate, WhatWasReadBeforeABreakStays) {
  const std::string whole = templateBytes(4097, kHeader, twoMakers());
  CPC3Template list;
  // The answer is 0 although much was read, so a caller cannot take 0 to mean that the list is
  // unchanged.
  EXPECT_EQ(load(list, whole.substr(0, whole.size() - 8)), 0);
  ASSERT_EQ(list.companies.size(), 2u);
  EXPECT_EQ(list.companies[0].drivers.size(), 2u);
  EXPECT_EQ(list.companies[1].name, CString(L"Océ"));
}

TEST_F(DriverListTemplate, AFailedSaveLeavesTheOldFileAndAnswers0) {
  zarnWriteFile(native("old.ptm"), "old list");
  CPC3Template list;
  list.companies.resize(1);
  // Three hundred records, each a version and seven strings, give the save plenty to write, so
  // that it runs into the failure set below.
  list.companies[0].drivers.resize(300);
  zarnFailFileWriteAfter(1);
  EXPECT_EQ(list.Save2File(path("old.ptm").c_str()), 0);
  // The old content is still whole, so a save that breaks off must not have begun to overwrite it.
  EXPECT_EQ(zarnReadFile(native("old.ptm")), "old list");
  // Here the folder does not exist, so the save fails at the start instead of midway; the answer
  // is the same 0.
  EXPECT_EQ(list.Save2File(path("no-folder\\x.ptm").c_str()), 0);
}

}  // namespace
