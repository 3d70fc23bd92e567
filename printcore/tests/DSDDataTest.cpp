// Publish job data: a new job's values, the unrecognized data, sharing of
// the sheet and preset arrays, and copies of presets.
#include "PrintcoreTestSupport.h"

#include <printcore/publish/DSDData.h>

#include <drawing/OdError.h>

#include <vector>

namespace {

// Exercises a publish job purely in memory: each test builds its own job, passes values in through
// the setters and reads them back through the getters. Keys and values travel as two parallel
// arrays and come back sorted by key, which a helper turns into "key=value" strings so that a
// whole set can be compared at once. The array tests change one holder of a sheet or preset and
// then read the others, to show that the change stays where it was made.
class DSDData : public PrintcoreTest {};

// Joins the two arrays index by index, so key B and value 1 become "B=1". The loop runs to the
// number of keys, so it relies on the getter filling both arrays to the same length.
std::vector<std::wstring> pairs(const KvPlDSDData& job) {
  OdArray<OdString> keys, values;
  job.getUnrecognizedData(keys, values);
  std::vector<std::wstring> out;
  for (unsigned i = 0; i < keys.length(); ++i) out.push_back(std::wstring(keys[i].c_str()) + L"=" + values[i].c_str());
  return out;
}

TEST_F(DSDData, ANewJobPromptsForTheDwfNameAndHasMajorVersionOne) {
  KvPlDSDData job;
  EXPECT_EQ(job.majorVersion(), 1u);
  EXPECT_EQ(job.minorVersion(), 0u);
  EXPECT_EQ(job.noOfCopies(), 0u);
  EXPECT_EQ(job.sheetType(), KvPlDSDData::kSingleDWF);
  EXPECT_TRUE(job.promptForDwfName());
  for (bool flag : {job.isSheetSet(), job.isHomogeneous(), job.plotStampOn(), job.viewFile(), job.includeLayerInfo(),
                    job.lineMerge(), job.pwdProtectPublishedDWF(), job.promptForPassword()})
    EXPECT_FALSE(flag);
  for (const OdString& text : {job.projectPath(), job.destinationName(), job.password(), job.sheetSetName(),
                               job.selectionSetName(), job.categoryName(), job.logFilePath(), job.currentPrecision()})
    EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(job.numberOfDSDEntries(), 0);
  // True comes back even for a path that does not exist, so the result is no sign that a file was
  // read or written.
  EXPECT_TRUE(job.readDSD(L"/no/such/file.dsd"));
  EXPECT_TRUE(job.writeDSD(L"/no/such/file.dsd"));
  EXPECT_EQ(job.numberOfDSDEntries(), 0) << "reading does nothing";
}

TEST_F(DSDData, UnrecognizedDataKeepsTheFirstValueOfAKeyInUtf16Order) {
  KvPlDSDData job;
  OdArray<OdString> keys, values;
  for (const wchar_t* key : {L"B", L"a", L"B"}) keys.append(OdString(key));
  for (const wchar_t* value : {L"1", L"2", L"3"}) values.append(OdString(value));
  // The input is B=1, a=2, B=3. The second B is dropped instead of overwriting the first, and B
  // (0x42) comes before a (0x61) because code units are compared, not letters regardless of case.
  job.setUnrecognizedData(keys, values);
  EXPECT_EQ(pairs(job), (std::vector<std::wstring>{L"B=1", L"a=2"}));

  // The overload for a single pair does replace the value of a key already present: B goes from 1
  // to 4, and a stays.
  job.setUnrecognizedData(L"B", L"4");
  EXPECT_EQ(pairs(job), (std::vector<std::wstring>{L"B=4", L"a=2"}));

  OdArray<const wchar_t*> threeKeys, twoValues;
  for (const wchar_t* key : {L"x", L"y", L"z"}) threeKeys.append(key);
  for (const wchar_t* value : {L"1", L"2"}) twoValues.append(value);
  // The array form replaces the whole set, so B and a are gone afterwards. Key z has no value at
  // index 2 and is left out.
  job.setUnrecognizedData(threeKeys, twoValues);
  EXPECT_EQ(pairs(job), (std::vector<std::wstring>{L"x=1", L"y=2"})) << "up to the shorter array";

  OdArray<wchar_t*> copiedKeys, copiedValues;
  job.getUnrecognizedData(copiedKeys, copiedValues);
  ASSERT_EQ(copiedKeys.length(), 2u);
  EXPECT_EQ(std::wstring(copiedKeys[1]), L"y");
  // This overload hands out strings that the caller owns, so each element of both arrays has to be
  // released with delete[].
  for (wchar_t* text : copiedKeys) delete[] text;
  for (wchar_t* text : copiedValues) delete[] text;
}

TEST_F(DSDData, CodeUnitsAboveTheSurrogatesSortAfterThem) {
  KvPlDSDData job;
  job.setUnrecognizedData(L"\uFF21", L"wide A");      // U+FF21, one UTF-16 unit above 0xD800
  job.setUnrecognizedData(L"\U0001F600", L"emoji");  // a surrogate pair, 0xD83D first
  EXPECT_EQ(pairs(job), (std::vector<std::wstring>{L"\U0001F600=emoji", L"\uFF21=wide A"}));
}

TEST_F(DSDData, SheetsAreSharedUntilOneSideChanges) {
  KvPlDSDData job;
  // The 2 is room reserved, not a length: after one append the job counts one sheet.
  OdArray<KvPlDSDEntry> sheets(2);
  KvPlDSDEntry sheet;
  sheet.setDwgName(L"a.dwg");
  sheet.setLayout(L"Layout1");
  sheets.append(sheet);
  job.setDSDEntries(sheets);
  EXPECT_EQ(job.numberOfDSDEntries(), 1);

  OdArray<KvPlDSDEntry> local;
  job.getDSDEntries(local);
  // DSDEntryAt gives access to the job's own entry, so this writes into the job. The array has to
  // be separated from the other holders first, or "Changed" would show up in local and sheets too.
  job.DSDEntryAt(0).setLayout(L"Changed");
  EXPECT_EQ(local[0].layout(), L"Layout1") << "the local array keeps its sheet";
  EXPECT_EQ(job.DSDEntryAt(0).layout(), L"Changed");
  EXPECT_EQ(sheets[0].layout(), L"Layout1");

  KvPlDSDData copy(job);
  copy.DSDEntryAt(0).setTitle(L"Copy");
  EXPECT_TRUE(job.DSDEntryAt(0).title().isEmpty());

  try {
    // The job holds one sheet, so 0 is the only valid index and 1 is the first one that must
    // throw.
    job.DSDEntryAt(1);
    ADD_FAILURE() << "no exception";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), OdError_InvalidIndex().code());
  }
}

TEST_F(DSDData, PresetsAreCopiedWhole) {
  KvPlPrecisionEntry preset;
  preset.setTitle(L"Fine");
  preset.setDescription(L"For detail");
  preset.setUnitType(L"Metric");
  preset.setUnitScale(L"Millimeters");
  preset.setDesiredPrecision(0.01);
  // The three resolutions differ from one another, so a copy that swapped or skipped one would be
  // noticed.
  preset.setGradientResolution(72);
  preset.setColorResolution(300);
  preset.setMonoResolution(600);
  KvPlPrecisionEntry copy(preset);
  EXPECT_EQ(copy.title(), L"Fine");
  EXPECT_EQ(copy.description(), L"For detail");
  EXPECT_EQ(copy.unitType(), L"Metric");
  EXPECT_EQ(copy.unitScale(), L"Millimeters");
  EXPECT_EQ(copy.desiredPrecision(), 0.01);
  EXPECT_EQ(copy.gradientResolution(), 72);
  EXPECT_EQ(copy.colorResolution(), 300);
  EXPECT_EQ(copy.monoResolution(), 600);
  copy.setTitle(L"Coarse");
  copy.setMonoResolution(100);
  EXPECT_EQ(preset.title(), L"Fine");
  EXPECT_EQ(preset.monoResolution(), 600);

  KvPlDSDData job;
  OdArray<KvPlPrecisionEntry> presets;
  presets.append(preset);
  job.setPrecisionEntries(presets);
  // Goes through assignment to an existing job, where the sheet test used the copy constructor;
  // the presets have to come along this way as well.
  KvPlDSDData assigned;
  assigned = job;
  OdArray<KvPlPrecisionEntry> read;
  assigned.getPrecisionEntries(read);
  ASSERT_EQ(read.length(), 1u);
  EXPECT_EQ(read[0].colorResolution(), 300);
}

}  // namespace
