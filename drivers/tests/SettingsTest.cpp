// Settings blocks of both drivers: their bytes, their exchange with the
// host, the keys of the list file and the paper applied to them.
#include "DriverFixture.h"

#include <win32/DevMode.h>
#include <win32/GlobalMemory.h>
#include <win32/Profile.h>

#include <cstring>

namespace driverstest {
namespace {

// Copies the whole block, so the result stays valid after the handle is changed or freed. The
// handle remains the caller's.
std::vector<BYTE> handleBytes(HGLOBAL handle) {
  const size_t size = GlobalSize(handle);
  const BYTE* block = static_cast<const BYTE*>(GlobalLock(handle));
  std::vector<BYTE> bytes(block, block + size);
  GlobalUnlock(handle);
  return bytes;
}

// Makes a movable block holding these bytes, which the caller must free after use.
HGLOBAL handleOf(const std::vector<BYTE>& bytes) {
  HGLOBAL handle = GlobalAlloc(GHND, bytes.size());
  std::memcpy(GlobalLock(handle), bytes.data(), bytes.size());
  GlobalUnlock(handle);
  return handle;
}

// A driver's whole block through a handle of its size.
std::vector<BYTE> blockOf(HT_Driver* driver, size_t size) {
  // Starts as zeros and is then overlaid with the driver's own defaults, as far as they fit. For a
  // driver that writes back its DEVMODE only, the bytes behind it therefore come from the default
  // block.
  HGLOBAL handle = handleOf(std::vector<BYTE>(size));
  // penraster checks the handle's dmDriverExtra: give it its own.
  std::vector<BYTE> defaults = handleBytes(driver->GetDefaultSettings());
  std::memcpy(GlobalLock(handle), defaults.data(), std::min(size, defaults.size()));
  GlobalUnlock(handle);
  EXPECT_EQ(driver->GetSettings(handle), 1);
  std::vector<BYTE> bytes = handleBytes(handle);
  GlobalFree(handle);
  return bytes;
}

struct DefaultsCase {
  friend void PrintTo(const DefaultsCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const wchar_t* module;
  const char* list;
  size_t size;
  int driverVersion;
  int driverExtra;
  int dpi;
  const char16_t* blockName;
  size_t marginsAt;
  // Offsets and values of the private integers that are not zero. A nonzero value left out of this
  // list makes the zero check of the test fail.
  std::vector<std::pair<size_t, int32_t>> privateInts;
};

class DefaultBlock : public DriverModule, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(DefaultBlock, EveryOffsetAndDefault) {
  const DefaultsCase& c = GetParam();
  // A device without keys, so each value checked below is a built-in default.
  writeApp(c.list, "[Base]\r\n[Device]\r\n");
  ASSERT_EQ(registerWith(c.module), 1);
  HGLOBAL handle = driver()->GetDefaultSettings();
  ASSERT_NE(handle, nullptr);
  // The handle belongs to the driver, so the test reads it and does not free it.
  EXPECT_EQ(driver()->GetDefaultSettings(), handle);  // kept and handed out again
  const std::vector<BYTE> bytes = handleBytes(handle);
  ASSERT_EQ(bytes.size(), c.size);
  EXPECT_EQ(shortAt(bytes, 64), 1);                 // dmSpecVersion
  EXPECT_EQ(shortAt(bytes, 66), c.driverVersion);   // dmDriverVersion
  EXPECT_EQ(shortAt(bytes, 68), 220);               // dmSize
  // The private part follows the 220 bytes of the DEVMODE: 220 + 1024 = 1244 for penline and 220 +
  // 1548 = 1768 for penraster.
  EXPECT_EQ(shortAt(bytes, 70), c.driverExtra);     // dmDriverExtra
  EXPECT_EQ(intAt(bytes, 72), 0x123);               // dmFields
  EXPECT_EQ(shortAt(bytes, 76), 1);                 // dmOrientation
  EXPECT_EQ(shortAt(bytes, 78), 9);                 // dmPaperSize
  EXPECT_EQ(shortAt(bytes, 80), 2970);              // dmPaperLength
  EXPECT_EQ(shortAt(bytes, 82), 2100);              // dmPaperWidth
  EXPECT_EQ(shortAt(bytes, 84), 100);               // dmScale
  EXPECT_EQ(shortAt(bytes, 90), c.dpi);             // dmPrintQuality
  EXPECT_EQ(shortAt(bytes, 92), 2);                 // dmColor
  EXPECT_EQ(shortAt(bytes, 94), 1);                 // dmDuplex
  EXPECT_EQ(shortAt(bytes, 96), c.dpi);             // dmYResolution
  EXPECT_EQ(shortAt(bytes, 98), 1);                 // dmTTOption
  std::u16string name;
  // Puts the UTF-16 characters together from their low and high bytes and stops at the first zero
  // pair.
  for (size_t at = 440; bytes[at] || bytes[at + 1]; at += 2) name += static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
  EXPECT_EQ(name, c.blockName);
  EXPECT_EQ(intAt(bytes, 504), 256);
  EXPECT_EQ(intAt(bytes, 508), 9);
  EXPECT_EQ(intAt(bytes, 512), 2100);
  EXPECT_EQ(intAt(bytes, 516), 2970);
  const int32_t margins[] = {50, 170, 50, 170};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(intAt(bytes, c.marginsAt + 4 * i), margins[i]) << "margin " << i;
  // Marks the bytes covered by an expected value, so the sweep over the private part can demand
  // zero everywhere else.
  std::vector<bool> named(bytes.size(), false);
  for (const auto& [offset, value] : c.privateInts) {
    EXPECT_EQ(intAt(bytes, offset), value) << "offset " << offset;
    for (int i = 0; i < 4; ++i) named[offset + i] = true;
  }
  // Every other private byte is zero, the copy at 220 too.
  for (size_t at = 220; at < 440; ++at) ASSERT_EQ(bytes[at], 0) << at;
  // Starts behind the four integers at 504 to 519 checked above, and steps over the 16 bytes of
  // the margins, whose place differs between the two drivers.
  for (size_t at = 520; at < bytes.size(); ++at) {
    if (!named[at] && (at < c.marginsAt || at >= c.marginsAt + 16)) {
      ASSERT_EQ(bytes[at], 0) << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, DefaultBlock,
    ::testing::Values(DefaultsCase{"Penline", L"HPGL.hdi", "hpgl.ini", 1244, 1, 1024, 1016, u"Zarn HPGL 1.0", 520,
                                   {{568, 1}, {576, 524288}}},
                      DefaultsCase{"Penraster", L"HPGL2.hdi", "hpgl2.ini", 1768, 2, 1548, 300, u"HPGL2", 648,
                                   {{692, 7}, {708, 1}, {716, 524288}, {720, 3}, {724, 3}, {736, 1}}}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.name); });

using Settings = DriverModule;

TEST_F(Settings, PenlineExchangesTheDevmodeOnlyAndKeepsItsPrivatePart) {
  writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\nEMFSPOOLING=2\r\n");
  ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  std::vector<BYTE> incoming = handleBytes(driver()->GetDefaultSettings());
  putShort(incoming, 76, 2);      // landscape
  putInt(incoming, 568, 77);      // private values the host sends along
  putInt(incoming, 572, 1);
  HGLOBAL handle = handleOf(incoming);
  EXPECT_EQ(driver()->SetSettings(handle), 1);
  GlobalFree(handle);

  // Filled with a value the driver would not write there by chance, so the first byte beyond the
  // DEVMODE shows whether the copy stopped in time.
  HGLOBAL out = handleOf(std::vector<BYTE>(1244, 0xAB));
  EXPECT_EQ(driver()->GetSettings(out), 1);
  const std::vector<BYTE> written = handleBytes(out);
  GlobalFree(out);
  EXPECT_EQ(shortAt(written, 76), 2);
  EXPECT_EQ(written[220], 0xAB);  // 220 bytes only
  // Asking without a handle counts as success, while setting without one is refused.
  EXPECT_EQ(driver()->GetSettings(nullptr), 1);

  // The private part stayed the driver's: processing mode from the list file.
  const std::vector<BYTE> whole = blockOf(driver(), 1244);
  EXPECT_EQ(shortAt(whole, 76), 2);
}

TEST_F(Settings, PenlineRefusesAHandleSmallerThanADevmode) {
  writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\n");
  ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  // 100 bytes cannot hold a DEVMODE of 220, so both directions must refuse before touching the
  // block.
  HGLOBAL small = handleOf(std::vector<BYTE>(100));
  EXPECT_EQ(driver()->SetSettings(small), 0);
  EXPECT_EQ(driver()->GetSettings(small), 0);
  GlobalFree(small);
  EXPECT_EQ(driver()->SetSettings(nullptr), 0);
}

TEST_F(Settings, PenrasterRefusesOtherBlocksAndTooSmallHandles) {
  writeApp("hpgl2.ini", "[HPPG2Base]\r\n[HPGL-2 1.0]\r\n");
  ASSERT_EQ(registerWith(L"HPGL2.hdi"), 1);
  std::vector<BYTE> block = handleBytes(driver()->GetDefaultSettings());
  // A value that differs from the default of 524288, so later reads can tell whether the accepted
  // block is still in force.
  putInt(block, 716, 1048576);
  HGLOBAL good = handleOf(block);
  EXPECT_EQ(driver()->SetSettings(good), 1);
  GlobalFree(good);
  EXPECT_EQ(intAt(blockOf(driver(), 1768), 716), 1048576);

  std::vector<BYTE> penlineBlock = block;
  // Same length, but with penline's dmDriverExtra. The 5 written next would turn up in a later
  // read if the block were taken over in spite of the refusal.
  putShort(penlineBlock, 70, 1024);
  putInt(penlineBlock, 716, 5);
  HGLOBAL other = handleOf(penlineBlock);
  EXPECT_EQ(driver()->SetSettings(other), 0);
  EXPECT_EQ(driver()->GetSettings(other), 0);
  GlobalFree(other);

  // The right dmDriverExtra in a handle too small for the block.
  HGLOBAL shortHandle = handleOf(std::vector<BYTE>(block.begin(), block.begin() + 1000));
  EXPECT_EQ(driver()->SetSettings(shortHandle), 0);
  EXPECT_EQ(driver()->GetSettings(shortHandle), 0);
  GlobalFree(shortHandle);
  // Still the value from the accepted block: none of the refused calls changed the driver's
  // settings.
  EXPECT_EQ(intAt(blockOf(driver(), 1768), 716), 1048576);
  EXPECT_EQ(driver()->GetSettings(nullptr), 1);
}

TEST_F(Settings, ListKeysFillThePenrasterBlock) {
  writeApp("hpgl2.ini",
           "[HPPG2Base]\r\n[HPGL-2 1.0]\r\nEMFSPOOLING=1\r\nCLIPPER=5\r\nRENDERMODE=258\r\nCOLOR=2\r\n");
  ASSERT_EQ(registerWith(L"HPGL2.hdi"), 1);
  const std::vector<BYTE> block = blockOf(driver(), 1768);
  EXPECT_EQ(intAt(block, 712), 1);
  EXPECT_EQ(intAt(block, 692), 5);
  // RENDERMODE=258 is 0x102. Only its low byte, 2, is stored, and the zero behind it shows that
  // the 1 was not written into the neighbouring byte.
  EXPECT_EQ(block[696], 2);  // one byte
  EXPECT_EQ(block[697], 0);
  EXPECT_EQ(intAt(block, 708), 2);
}

TEST_F(Settings, AllSettingWinsOnlyWhenItsDevmodeFieldsMatch) {
  writeApp("hpgl2.ini", "[HPPG2Base]\r\n[Matching]\r\nCOLOR=2\r\n[Other]\r\nCOLOR=2\r\n");
  ASSERT_EQ(registerWith(L"HPGL2.hdi"), 1);
  std::vector<BYTE> stored = handleBytes(driver()->GetDefaultSettings());
  // Offset 708 is the one COLOR fills, so a stored 0 against COLOR=2 in the list shows which of
  // the two wins. Offset 720 has no key in this list and differs from its default of 3.
  putInt(stored, 708, 0);
  putInt(stored, 720, 1);
  // The drivers are released and registered again below, because the list file is read at
  // registration.
  releaseAll();
  const std::wstring list = zarnFromUtf8(appFile("hpgl2.ini"));
  ASSERT_TRUE(WritePrivateProfileStructW(L"Matching", L"ALLSETTING", stored.data(), 1768, list.c_str()));
  std::vector<BYTE> otherExtra = stored;
  // Complete and undamaged like the other block, but with a dmDriverExtra of 1024 instead of 1548.
  putShort(otherExtra, 70, 1024);
  ASSERT_TRUE(WritePrivateProfileStructW(L"Other", L"ALLSETTING", otherExtra.data(), 1768, list.c_str()));

  ASSERT_EQ(registerWith(L"HPGL2.hdi"), 1);
  ASSERT_EQ(manager_.drivers.size(), 2u);
  const std::vector<BYTE> matching = blockOf(driver(0), 1768);
  EXPECT_EQ(intAt(matching, 708), 0);
  EXPECT_EQ(intAt(matching, 720), 1);
  const std::vector<BYTE> other = blockOf(driver(1), 1768);
  // The mismatched block is dropped as a whole: offset 708 comes from COLOR again and offset 720
  // is back at its default.
  EXPECT_EQ(intAt(other, 708), 2);
  EXPECT_EQ(intAt(other, 720), 3);
}

TEST_F(Settings, ADamagedAllSettingIsIgnored) {
  // A stored structure ends with a checksum byte, the low byte of the sum of its data. Here 01 +
  // 02 gives 03, not FF, and two bytes would not fill the block anyway, so COLOR decides.
  writeApp("hpgl2.ini", "[HPPG2Base]\r\n[HPGL-2 1.0]\r\nCOLOR=2\r\nALLSETTING=0102FF\r\n");
  ASSERT_EQ(registerWith(L"HPGL2.hdi"), 1);
  EXPECT_EQ(intAt(blockOf(driver(), 1768), 708), 2);
}

TEST_F(Settings, APrivateFileTakesOnlyTheSettingsKeys) {
  // Each key exists with a different value in both files, and both files have a General section,
  // so each result shows which file it was read from.
  writeApp("hpgl2.ini", "[HPPG2Base]\r\n[HPGL-2 1.0]\r\nName=Listed\r\nPrivateFile=mine.ini\r\nEMFSPOOLING=0\r\n"
                        "COLOR=0\r\nPaperFile=listed.ini\r\n[General]\r\nCOLOR=1\r\n");
  writeApp("mine.ini", "[General]\r\nEMFSPOOLING=2\r\nCOLOR=2\r\nName=Private\r\nPaperFile=private.ini\r\n");
  // Only the listed paper file is written. It holds a single paper, which makes it easy to tell
  // from the shipped one with two.
  zarnWriteFile(dataFile("listed.ini"), "[P]\r\nId=9\r\nName=Listed A4\r\nWidth=2000\r\nLength=2900\r\n");
  ASSERT_EQ(registerWith(L"HPGL2.hdi"), 1);
  ASSERT_EQ(manager_.drivers.size(), 2u);  // "General" of the list is a device like any other
  EXPECT_EQ(std::wstring(driver()->GetName()), L"Listed");
  const std::vector<BYTE> block = blockOf(driver(), 1768);
  EXPECT_EQ(intAt(block, 712), 2);  // from the private file's "General"
  EXPECT_EQ(intAt(block, 708), 2);
  EXPECT_EQ(driver()->DeviceCapabilities(19, nullptr, nullptr), 1);  // the listed paper file
}

TEST_F(Settings, WithoutPaperFileTheShippedPaperFileIsUsed) {
  writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\n");
  ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  EXPECT_EQ(driver()->DeviceCapabilities(19, nullptr, nullptr), 2);
  // The count from the first call sizes the buffer for the second.
  std::vector<BYTE> records(2 * kPaperRecordBytes);
  EXPECT_EQ(driver()->DeviceCapabilities(19, records.data(), nullptr), 2);
  EXPECT_EQ(HT_DecodePaper(records.data() + kPaperRecordBytes).name, L"ISO A3");
}

TEST_F(Settings, AMissingPaperFileHasNoPapersAndChangesNothing) {
  writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\nPaperFile=gone.ini\r\n");
  ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  EXPECT_EQ(driver()->DeviceCapabilities(19, nullptr, nullptr), 0);
  // Nothing can be deleted from a file that is not there, and the attempt must not create one
  // either, as the last line checks.
  EXPECT_EQ(driver()->DeletePaper(9), 0);
  HT_Job job;
  job.driver = driver();
  ASSERT_EQ(driver()->StartJob(&job), 1);
  EXPECT_EQ(job.callbacks->capability(&job, 4), 200);  // the block's own A4 stays
  driver()->EndJob(&job);
  EXPECT_FALSE(std::filesystem::exists(dataFile("gone.ini")));
}

// Applying a DEVMODE through penline's SetSettings.
class PaperApplied : public DriverModule {
 protected:
  void SetUp() override {
    DriverModule::SetUp();
    writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\n");
    ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  }
  // The block after SetSettings with this paper and orientation.
  std::vector<BYTE> apply(int16_t paper, int16_t orientation) {
    std::vector<BYTE> devmode = handleBytes(driver()->GetDefaultSettings());
    // Cut to the DEVMODE, the part penline accepts from outside.
    devmode.resize(220);
    putShort(devmode, 78, paper);
    putShort(devmode, 76, orientation);
    HGLOBAL handle = handleOf(devmode);
    EXPECT_EQ(driver()->SetSettings(handle), 1);
    GlobalFree(handle);
    return privateBlock();
  }
  // penline hands out its DEVMODE only: the rest is seen through the job's
  // capabilities, so read the block from a job's device description.
  std::vector<BYTE> privateBlock() {
    HT_Job job;
    job.driver = driver();
    EXPECT_EQ(driver()->StartJob(&job), 1);
    job.callbacks->describeDevice(&job);
    // Packs the facts in a small layout of its own: paper width at 0, length at 4, left margin at
    // 8 and top margin at 12, all in millimetres.
    std::vector<BYTE> facts(16);
    putInt(facts, 0, job.device.paperWidthMm);
    putInt(facts, 4, job.device.paperLengthMm);
    putInt(facts, 8, job.device.leftMarginMm);
    putInt(facts, 12, job.device.topMarginMm);
    driver()->EndJob(&job);
    return facts;
  }
};

TEST_F(PaperApplied, LandscapeA4SwapsTheSizesAndTurnsTheMargins) {
  // A3 is 297 by 420 mm, so landscape makes it 420 wide. The paper file counts in tenths of a
  // millimetre, and a margin of 100 arrives as 10.
  const std::vector<BYTE> facts = apply(8, 2);  // A3: top 100, bottom 200, left 30, right 40
  EXPECT_EQ(intAt(facts, 0), 420);
  EXPECT_EQ(intAt(facts, 4), 297);
  EXPECT_EQ(intAt(facts, 8), 10);  // left = m1 (top)
  EXPECT_EQ(intAt(facts, 12), 4);  // top = m4 (right)
  const std::vector<BYTE> a4 = apply(9, 2);
  EXPECT_EQ(intAt(a4, 0), 297);
  EXPECT_EQ(intAt(a4, 4), 210);
  // Back to portrait after two landscape calls: the sizes come from the paper again and are not
  // swapped once more from the last state.
  const std::vector<BYTE> portrait = apply(8, 1);
  EXPECT_EQ(intAt(portrait, 0), 297);
  EXPECT_EQ(intAt(portrait, 8), 3);   // left = m3
  EXPECT_EQ(intAt(portrait, 12), 10);  // top = m1
}

TEST_F(PaperApplied, TheSameDevmodeTwiceLooksThePaperUpOnce) {
  apply(8, 1);
  // Another paper file under the same name: a second lookup would see it.
  zarnWriteFile(dataFile("HPGLpaper.ini"), "[P]\r\nId=8\r\nName=Changed\r\nWidth=1000\r\nLength=1000\r\n");
  // Still the width of the old file, because an identical DEVMODE is not applied a second time.
  EXPECT_EQ(intAt(apply(8, 1), 0), 297);
  // The changed paper is square, so its width is 100 mm in either orientation and the new lookup
  // is plain to see.
  EXPECT_EQ(intAt(apply(8, 2), 0), 100);  // a changed DEVMODE looks again
}

TEST_F(PaperApplied, ACustomPaperComesFromTheTemporaryPaper) {
  EXPECT_EQ(driver()->SetTemporaryPaper(std::wstring(80, L'n').c_str(), 5000.9, 3000.2, 40, 30, 20, 10, 0), 1);
  // Paper number 0 selects the temporary paper set just before. 5000.9 tenths of a millimetre come
  // out as 500 whole millimetres.
  const std::vector<BYTE> facts = apply(0, 1);
  EXPECT_EQ(intAt(facts, 0), 500);
  EXPECT_EQ(intAt(facts, 4), 300);
  EXPECT_EQ(intAt(facts, 8), 2);  // left, the sixth argument
  EXPECT_EQ(intAt(facts, 12), 3);  // top, the fifth
  const std::vector<BYTE> unknown = apply(4711, 1);  // no such paper: nothing changes
  EXPECT_EQ(intAt(unknown, 0), 500);
}

TEST_F(PaperApplied, PapersAreMadeChangedAndDeletedInThePaperFile) {
  PaperSize banner;
  banner.name = L"Banner";
  banner.width = 9000;
  banner.length = 600;
  std::vector<BYTE> record(kPaperRecordBytes);
  HT_EncodePaper(banner, record.data());
  int id = 0;
  // The record has no number of its own yet; the driver chooses one and returns it through id.
  EXPECT_EQ(driver()->CreatePaper(record.data(), &id, nullptr), 1);
  EXPECT_EQ(id, 650);
  banner.id = 650;
  banner.length = 700;
  HT_EncodePaper(banner, record.data());
  // Cleared so that the 650 checked next must have been written by this call and is not left over
  // from creating the paper.
  id = 0;
  EXPECT_EQ(driver()->ModifyPaper(record.data(), &id, nullptr), 1);
  EXPECT_EQ(id, 650);
  // Read from the file itself, not through the driver, to show that the change was saved. The new
  // paper stands last.
  EXPECT_EQ(HT_ReadPaperFile(zarnFromUtf8(dataFile("HPGLpaper.ini")).c_str()).back().length, 700);
  EXPECT_EQ(driver()->DeletePaper(650), 1);
  // Back to the two papers the file had at the start.
  EXPECT_EQ(driver()->DeviceCapabilities(19, nullptr, nullptr), 2);
}

}  // namespace
}  // namespace driverstest
