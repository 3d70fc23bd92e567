// The drivers' dialogs as a user works them: the properties dialogs on a
// driver's settings block, the custom paper size dialog on the paper file
// of the test's own folder, penraster's advanced options, and a plot with
// the settings a dialog wrote, read by hp2xx.
#include "DriverFixture.h"

#include <DriverEntry.h>

#include <mfc/Controls.h>
#include <mfc/Dialog.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>

#include <testing/TestLanguage.h>

#include <win32/Files.h>
#include <win32/Gdi.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>

#include <cstring>

namespace driverstest {
namespace {

// Offsets of penraster's private fields the dialogs write.
constexpr size_t kRasterMargins = 648;
constexpr size_t kRasterClipper = 692;
// The tests read this field as a single byte, block[kRasterRenderMode], while the neighbouring
// private fields are read as 32-bit integers.
constexpr size_t kRasterRenderMode = 696;
constexpr size_t kRasterHeaderMask = 700;
constexpr size_t kRasterColour = 708;
constexpr size_t kRasterMode = 712;
constexpr size_t kRasterMemory = 716;
constexpr size_t kRasterCompression = 720;
constexpr size_t kRasterDataChoice = 724;
constexpr size_t kRasterInked = 732;
constexpr size_t kRasterUpsideDown = 736;
constexpr size_t kRasterOwnHeader = 740;
// Start of a UTF-16 text, two bytes a unit: unit i lies at 744 + 2 * i. The longest header the
// tests write, 500 units, fills 744 to 1743 and its terminating zero lies at 1744.
constexpr size_t kRasterHeaderText = 744;
// DEVMODEW fields.
constexpr size_t kOrientation = 76;
// The number of a paper as the paper file's Id gives it: 9 for ISO A4, 8 for ISO A3, 650 and up
// for the papers the custom dialog adds.
constexpr size_t kPaperSizeField = 78;
constexpr size_t kPrintQuality = 90;
constexpr size_t kYResolution = 96;

// Shared base of the dialog tests. A test builds one driver from a settings file, queues what the
// user does, then calls ShowProperties, which runs the queued handler or script lines while the
// dialog is open. Afterwards the test checks the recorded dialogs and messages, the settings block
// and the paper file. The queue must be filled before ShowProperties, since that call returns only
// when the dialog has closed.
class DriverDialogs : public DriverModule {
 protected:
  void SetUp() override {
    DriverModule::SetUp();
    // The tests count records from zero (size 2, index 0), so whatever an earlier test left must
    // be gone before the first dialog opens.
    clearRecords();
  }
  void TearDown() override {
    // Done again at the end, so that script lines or handlers a failed test never used do not
    // answer a dialog of a later one.
    clearRecords();
    DriverModule::TearDown();
  }
  // Empties both sides of the dialog harness: the input still queued (script lines, modal
  // handlers, message box answers) and the results kept (modal and message box records).
  static void clearRecords() {
    zarnClearScriptLines();
    zarnClearModalHandlers();
    zarnClearModalRecords();
    zarnClearMessageBoxAnswers();
    zarnClearMessageBoxRecords();
  }

  // Writes hpgl2.ini with one device section and registers the module, which must report exactly
  // one driver. The keys are appended as they are, so a caller ends its own lines with \r\n:
  // "CLIPPER=9\r\n" becomes the first line under the section. The checks are EXPECT, because
  // ASSERT cannot be used in a function that returns a value.
  HT_Driver* penraster(const std::string& section = "HPGL-2 1.0", const std::string& keys = "") {
    writeApp("hpgl2.ini", "[HPPG2Base]\r\n[" + section + "]\r\n" + keys);
    EXPECT_EQ(registerWith(L"HPGL2.hdi"), 1);
    return driver();
  }
  // The same for penline, whose section name is fixed; the keys again need their own line ends.
  HT_Driver* penline(const std::string& keys = "") {
    writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\n" + keys);
    EXPECT_EQ(registerWith(L"HPGL.hdi"), 1);
    return driver();
  }

  // The block the driver hands out (penline: its DEVMODEW only).
  static std::vector<BYTE> settingsOf(HT_Driver* driver) {
    // The buffer for GetSettings takes its size and first contents from the defaults. Bytes that
    // GetSettings does not write therefore hold the defaults and not zeros, and two blocks read
    // this way can be compared whole.
    HGLOBAL defaults = driver->GetDefaultSettings();
    const size_t size = GlobalSize(defaults);
    // GHND gives movable memory, so the handle is no pointer: its bytes are reached through
    // GlobalLock, and the pointer is good only until the matching unlock.
    HGLOBAL handle = GlobalAlloc(GHND, size);
    std::memcpy(GlobalLock(handle), GlobalLock(defaults), size);
    GlobalUnlock(defaults);
    GlobalUnlock(handle);
    EXPECT_EQ(driver->GetSettings(handle), 1);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(handle));
    // Copied out before the unlock and the free, after which the pointer must not be used.
    std::vector<BYTE> block(bytes, bytes + size);
    GlobalUnlock(handle);
    GlobalFree(handle);
    return block;
  }
  // Hands the driver a whole block. The handle is made and freed here; a test that wants to know
  // what the driver now holds reads it back with settingsOf.
  static void putSettings(HT_Driver* driver, const std::vector<BYTE>& block) {
    HGLOBAL handle = GlobalAlloc(GHND, block.size());
    std::memcpy(GlobalLock(handle), block.data(), block.size());
    GlobalUnlock(handle);
    EXPECT_EQ(driver->SetSettings(handle), 1);
    GlobalFree(handle);
  }
  // The driver's block with DEVMODEW fields changed.
  static void setDevmodeShorts(HT_Driver* driver, std::vector<std::pair<size_t, int16_t>> fields) {
    // Reads the whole block, changes the named fields and writes it back, so the fields that are
    // not named keep their values.
    std::vector<BYTE> block = settingsOf(driver);
    for (const auto& [offset, value] : fields) putShort(block, offset, value);
    putSettings(driver, block);
  }

  // The driver's capability as a job asks it (paper applied first).
  static int capability(HT_Driver* driver, int index) {
    // A job is started just for the question, because the capability callback is reached through
    // the job, and it is ended before the answer is returned. Indexes 8 and 10 are the ones the
    // tests use, for the printable width and height in pixels.
    HT_Job job;
    job.driver = driver;
    EXPECT_EQ(driver->StartJob(&job), 1);
    const int answer = job.callbacks->capability(&job, index);
    driver->EndJob(&job);
    return answer;
  }

  // Read from the disk at each call, so the result is what a dialog really wrote and not a list
  // held in memory.
  std::vector<PaperSize> papers() const { return HT_ReadPaperFile(zarnFromUtf8(dataFile("HPGLpaper.ini")).c_str()); }

  // The texts of the message boxes in the order they were shown. Comparing the whole vector also
  // proves that no further box appeared.
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }
  // Records are added as dialogs close, so the last one is the outermost, the properties dialog.
  // -99 stands for no dialog at all: it equals neither IDOK nor IDCANCEL, so a comparison fails
  // cleanly where back() on an empty list would be undefined.
  static INT_PTR lastResult() { return zarnModalRecords().empty() ? -99 : zarnModalRecords().back().result; }

  // As a member it is set before SetUp runs and lasts for the whole test. A test in Chinese puts
  // its own ScopedLanguage on top of it.
  ScopedLanguage english_{"en"};
};

// ---------------------------------------------------------------- properties

struct OpeningCase {
  // GoogleTest finds this by argument lookup and prints the case by its name instead of dumping
  // the bytes of the struct.
  friend void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  int16_t printQuality;
  // In bytes, as the block stores it; memoryText is the same amount as the dialog words it.
  int32_t memory;
  const wchar_t* resolutionItem;
  const wchar_t* customText;
  // The free resolution field can be edited only while the list stands on Custom; for a listed
  // resolution it shows the number but is disabled.
  bool customEnabled;
  const wchar_t* memoryText;
};

class PropertiesOpening : public DriverDialogs, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(PropertiesOpening, ShowsTheBlocksResolutionAndMemory) {
  const OpeningCase& c = GetParam();
  HT_Driver* raster = penraster();
  // Starting from the driver's own block keeps the other fields valid; three are changed and the
  // block is put back before the dialog opens.
  std::vector<BYTE> block = settingsOf(raster);
  putShort(block, kPrintQuality, c.printQuality);
  putInt(block, kRasterMemory, c.memory);
  // Without mode 2 the check below that the memory list is visible would have nothing to rest on.
  putInt(block, kRasterMode, 2);
  putSettings(raster, block);
  // Counted right before the dialog, so a difference afterwards can come only from the dialog,
  // such as a picture that was not released.
  const int gdiObjects = zarnGdiObjectCount();
  // The handler may hold the case by reference because it runs inside ShowProperties, while this
  // test body is still active.
  zarnQueueModalHandler([&c](CDialog& dialog) {
    ZarnDialogDriver hands(dialog);
    const int selected = hands.selection(3000);
    // An ASSERT here leaves the handler and not the test. It comes first because the index is
    // passed on to CB_GETLBTEXT, where -1 would name no item.
    ASSERT_GE(selected, 0);
    wchar_t item[64] = {};
    ::SendMessageW(hands.item(3000), CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(std::wstring(item), c.resolutionItem);
    EXPECT_EQ(std::wstring(hands.text(3001)), c.customText);
    EXPECT_EQ(hands.enabled(3001), c.customEnabled);
    EXPECT_TRUE(hands.visible(1013));  // processing mode 2 shows the memory list
    EXPECT_EQ(hands.checkState(1012), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(std::wstring(hands.text(1013)), c.memoryText);
    EXPECT_NE(::SendMessageW(hands.item(1020), STM_GETIMAGE, IMAGE_BITMAP, 0), 0);  // the plotter's picture
    hands.cancel();
  });
  EXPECT_EQ(raster->ShowProperties(nullptr), 1);
  EXPECT_EQ(lastResult(), IDCANCEL);
  // Compares the complete block, so a change in a field this test never names would show as well.
  EXPECT_EQ(settingsOf(raster), block);  // Cancel changes nothing
  EXPECT_EQ(zarnGdiObjectCount(), gdiObjects);  // the picture went with the dialog
}

// The memory wording, by the numbers: 524288 is 512 * 1024 and reads 512KB, 1048576 reads 1MB, but
// 2097152 reads 2048KB and not 2MB. 1000000 is no multiple of 1024 and appears as plain bytes.
// 1000 and 450 are not in the resolution list and open as Custom.
INSTANTIATE_TEST_SUITE_P(Cases, PropertiesOpening,
                         ::testing::Values(OpeningCase{"Custom1000", 1000, 524288, L"Custom", L"1000", true, L"512KB"},
                                           OpeningCase{"Custom450", 450, 1048576, L"Custom", L"450", true, L"1MB"},
                                           OpeningCase{"Listed600", 600, 2097152, L"600  dpi", L"600", false,
                                                       L"2048KB"},
                                           OpeningCase{"OddMemory", 300, 1000000, L"300  dpi", L"300", false,
                                                       L"1000000"}));

// Every choice of the dialog, and of its advanced dialog, lands in the block on OK.
TEST_F(DriverDialogs, PenrasterOkWritesEveryChoice) {
  HT_Driver* raster = penraster();
  // One script serves two dialogs. The lines up to "click 1019" go to the properties dialog; that
  // click opens the advanced dialog, which takes the lines up to the first "ok", and the second
  // "ok" closes the properties. Control numbers repeat between the two: 1013 is the memory list in
  // the first dialog and the list with Gray in the second.
  zarnQueueScriptLines(
      L"pick 1003 ISO A3\n"
      L"pick 3000 600  dpi\n"
      L"check 1016 1\n"
      L"click 1012\n"
      L"type 1013 5mb\n"
      L"click 1019\n"
      L"check 1021 1\n"
      L"check 1028 1\n"
      L"pick 1013 Gray\n"
      L"pick 1016 Model 3\n"
      L"check 1030 1\n"
      L"check 1031 0\n"
      L"check 1035 1\n"
      L"type 1034 @PJL SET RESOLUTION=600\n"
      L"ok\n"
      L"ok\n");
  const int gdiObjects = zarnGdiObjectCount();
  EXPECT_EQ(raster->ShowProperties(nullptr), 1);
  EXPECT_EQ(zarnGdiObjectCount(), gdiObjects);
  // A report means a script line that could not be carried out as written. front() is evaluated
  // only when the check fails, thus only when there is a report to print.
  EXPECT_TRUE(zarnScriptLineReports().empty()) << std::string(zarnToUtf8(zarnScriptLineReports().front()));
  // The inner dialog closes first and so has the first record: 105 is the advanced dialog, 103 the
  // properties.
  ASSERT_EQ(zarnModalRecords().size(), 2u);
  EXPECT_EQ(zarnModalRecords()[0].templateId, 105u);
  EXPECT_EQ(zarnModalRecords()[1].templateId, 103u);
  EXPECT_EQ(zarnModalRecords()[1].caption, L"ZARN HP Plotter Driver");
  EXPECT_EQ(lastResult(), IDOK);

  const std::vector<BYTE> block = settingsOf(raster);
  EXPECT_EQ(shortAt(block, kPaperSizeField), 8);
  EXPECT_EQ(shortAt(block, kOrientation), 1);
  EXPECT_EQ(shortAt(block, kPrintQuality), 600);
  EXPECT_EQ(shortAt(block, kYResolution), 600);
  // The paper was applied: its size and margins, the DEVMODE kept as applied.
  EXPECT_EQ(intAt(block, 508), 8);
  // Tenths of a millimetre: ISO A3 is 2970 by 4200, upright because the orientation is 1.
  EXPECT_EQ(intAt(block, 512), 2970);
  EXPECT_EQ(intAt(block, 516), 4200);
  // The block keeps the margins as left, top, right, bottom, while the paper file lists top,
  // bottom, left, right. ISO A3 has left 30, top 100, right 40 and bottom 200.
  EXPECT_EQ(std::vector<int32_t>({intAt(block, kRasterMargins), intAt(block, kRasterMargins + 4),
                                  intAt(block, kRasterMargins + 8), intAt(block, kRasterMargins + 12)}),
            std::vector<int32_t>({30, 100, 40, 200}));
  // A DEVMODEW is 220 bytes, and the block holds two in a row: the current one and the one the
  // paper was last applied with. They must be equal after OK.
  EXPECT_TRUE(std::equal(block.begin(), block.begin() + 220, block.begin() + 220));
  EXPECT_EQ(intAt(block, kRasterColour), 2);
  EXPECT_EQ(intAt(block, kRasterMode), 2);
  // "5mb" was typed in small letters: 5 * 1024 * 1024 = 5242880.
  EXPECT_EQ(intAt(block, kRasterMemory), 5242880);
  // The compression buttons run from 1021 for value 0; the next test finds 1024 checked for value
  // 3.
  EXPECT_EQ(intAt(block, kRasterCompression), 0);
  EXPECT_EQ(intAt(block, kRasterDataChoice), 3);
  EXPECT_EQ(block[kRasterRenderMode], 1);
  EXPECT_EQ(intAt(block, kRasterClipper), 3);
  EXPECT_EQ(intAt(block, kRasterInked), 1);
  EXPECT_EQ(intAt(block, kRasterUpsideDown), 0);
  EXPECT_EQ(intAt(block, kRasterOwnHeader), 1);
  EXPECT_EQ(intAt(block, kRasterHeaderMask), 0);
  const std::u16string header = u"@PJL SET RESOLUTION=600";
  // The loop runs one step past the text, to i == header.size(), in order to check the terminating
  // zero too.
  for (size_t i = 0; i <= header.size(); ++i)
    EXPECT_EQ(static_cast<char16_t>(shortAt(block, kRasterHeaderText + 2 * i)), i < header.size() ? header[i] : 0);
  // The printable area a job asks for follows: 2900 by 3900 tenths at 600 dpi.
  EXPECT_EQ(capability(raster, 8), 600 * 2900 / 254);
  // Tenths of a millimetre become pixels by dividing by 254, the tenths in an inch, with the
  // fraction dropped: 600 * 2900 / 254 is 6850 and 600 * 3900 / 254 is 9212.
  EXPECT_EQ(capability(raster, 10), 600 * 3900 / 254);
}

TEST_F(DriverDialogs, AdvancedDialogEnablesTheHeaderFieldThatPjlControlChoosesAndCancelKeepsTheValues) {
  HT_Driver* raster = penraster();
  std::vector<BYTE> block = settingsOf(raster);
  // Values that differ from what the other tests write, so the dialog can show them only by
  // reading the block.
  putInt(block, kRasterHeaderMask, 4095);
  putInt(block, kRasterClipper, 7);
  putSettings(raster, block);
  zarnQueueModalHandler([](CDialog& dialog) {
    ZarnDialogDriver hands(dialog);
    // Queued from inside the outer handler and before the click on 1019. That click does not
    // return until the advanced dialog has closed, so a handler queued after it would come too
    // late.
    zarnQueueModalHandler([](CDialog& advanced) {
      ZarnDialogDriver fields(advanced);
      EXPECT_EQ(advanced.GetTemplateId(), 105u);
      // From the block: compression 3, data 3, clip 7, upside down.
      EXPECT_EQ(fields.checkState(1024), static_cast<UINT>(BST_CHECKED));
      EXPECT_EQ(fields.checkState(1028), static_cast<UINT>(BST_CHECKED));
      EXPECT_EQ(fields.selection(1016), 7);
      EXPECT_EQ(fields.checkState(1031), static_cast<UINT>(BST_CHECKED));
      EXPECT_EQ(std::wstring(fields.text(1033)), L"4095");
      EXPECT_TRUE(fields.enabled(1033));
      EXPECT_FALSE(fields.enabled(1034));
      // The driver of the dialog refuses to type into a disabled control, as a user could not, and
      // reports that with false.
      EXPECT_FALSE(fields.type(1034, L"refused"));
      fields.check(1035, BST_CHECKED);
      EXPECT_FALSE(fields.enabled(1033));
      EXPECT_TRUE(fields.enabled(1034));
      // The field takes 500 characters; more put in otherwise are refused
      // and the dialog stays.
      fields.type(1034, std::wstring(501, L'y').c_str());
      EXPECT_EQ(fields.text(1034).GetLength(), 500);
      // Setting the text from the program goes round the length limit of the edit field, which
      // applies to typing only. This is how 501 characters reach the check made on OK.
      advanced.SetDlgItemText(1034, std::wstring(501, L'x').c_str());
      fields.ok();
      // ok() has returned and the window still exists, so the text was refused without closing the
      // dialog.
      EXPECT_TRUE(::IsWindow(advanced.m_hWnd));
      EXPECT_EQ(zarnMessageBoxRecords().size(), 1u);
      // Exactly 500 characters are accepted, which fixes the limit from both sides.
      fields.type(1034, std::wstring(500, L'x').c_str());
      fields.ok();
    });
    hands.click(1019);
    hands.ok();
  });
  raster->ShowProperties(nullptr);
  ASSERT_EQ(zarnModalRecords().size(), 2u);
  EXPECT_EQ(zarnModalRecords()[0].result, IDOK);
  const std::vector<BYTE> written = settingsOf(raster);
  EXPECT_EQ(intAt(written, kRasterOwnHeader), 1);
  EXPECT_EQ(intAt(written, kRasterHeaderMask), 4095);  // kept while it could not be edited
  // The last of the 500 characters is at index 499, and the zero follows at index 500.
  EXPECT_EQ(shortAt(written, kRasterHeaderText + 2 * 499), L'x');
  EXPECT_EQ(shortAt(written, kRasterHeaderText + 2 * 500), 0);
}

// Stored values that no button or list item shows are kept through the
// dialogs' OK, not turned into -1.
TEST_F(DriverDialogs, ValuesBeyondTheChoicesAreKept) {
  // Three odd values come in by way of the settings file; the compression is put straight into the
  // block.
  HT_Driver* raster = penraster("HPGL-2 1.0", "CLIPPER=9\r\nRENDERMODE=5\r\nCOLOR=4\r\n");
  std::vector<BYTE> block = settingsOf(raster);
  putInt(block, kRasterCompression, 6);
  putSettings(raster, block);
  // Inked is switched on as a check on the test itself: it proves that OK did write the block, so
  // the odd values were kept through a write and not merely left alone.
  zarnQueueScriptLines(L"click 1019\ncheck 1030 1\nok\nok\n");
  raster->ShowProperties(nullptr);
  ASSERT_EQ(lastResult(), IDOK);
  const std::vector<BYTE> written = settingsOf(raster);
  EXPECT_EQ(intAt(written, kRasterClipper), 9);
  EXPECT_EQ(written[kRasterRenderMode], 5);
  EXPECT_EQ(intAt(written, kRasterCompression), 6);
  EXPECT_EQ(intAt(written, kRasterColour), 4);
  EXPECT_EQ(intAt(written, kRasterInked), 1);
}

// A value the dialog refuses: its message, the dialog open, the block as it was.
struct RefusalCase {
  friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  // True runs the case on penraster, false on penline.
  bool raster;
  // The control that gets the bad text: 3001 is the resolution field, 1013 the memory list.
  int control;
  const wchar_t* text;
  const wchar_t* message;
};

class PropertiesRefusal : public DriverDialogs, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PropertiesRefusal, ShowsTheMessageAndKeepsTheBlock) {
  const RefusalCase& c = GetParam();
  // EMFSPOOLING=2 makes both drivers open in processing mode 2, the one in which the memory text
  // counts.
  HT_Driver* subject = c.raster ? penraster("HPGL-2 1.0", "EMFSPOOLING=2\r\n") : penline("EMFSPOOLING=2\r\n");
  const std::vector<BYTE> before = settingsOf(subject);
  zarnQueueModalHandler([&c](CDialog& dialog) {
    ZarnDialogDriver hands(dialog);
    // penline's memory list and a listed resolution's field are disabled:
    // the text goes in through the window.
    dialog.SetDlgItemText(c.control, c.text);
    // OK must leave the window open. The cancel after it then ends the modal loop, so that
    // ShowProperties can return.
    hands.ok();
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    hands.cancel();
  });
  subject->ShowProperties(nullptr);
  // Exactly one message is expected: the cancel must not bring up a second.
  EXPECT_EQ(messages(), std::vector<std::wstring>{c.message});
  EXPECT_EQ(lastResult(), IDCANCEL);
  EXPECT_EQ(settingsOf(subject), before);
}

const wchar_t kBadMemory[] = L"Please enter a positive integer or end with KB,MB!";
const wchar_t kBadResolution[] = L"Resolution only can be set between 10~5000";
// 9 and 5001 lie one step outside the range of 10 to 5000. "3000M" is well formed, but 3000 *
// 1048576 = 3145728000 exceeds 2147483647, the most the 32-bit memory field can hold. Two blanks
// count as empty and get the message for zero, whereas "0K" gets the one for a malformed value.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesRefusal,
    ::testing::Values(RefusalCase{"ResolutionBelow10", true, 3001, L"9", kBadResolution},
                      RefusalCase{"ResolutionAbove5000", true, 3001, L"5001", kBadResolution},
                      RefusalCase{"PenlineResolution", false, 3001, L"5001", kBadResolution},
                      RefusalCase{"ZeroKilobytes", true, 1013, L"0K", kBadMemory},
                      RefusalCase{"LetterFirst", true, 1013, L"K5", kBadMemory},
                      RefusalCase{"BlankInside", true, 1013, L"5 M", kBadMemory},
                      RefusalCase{"OtherSuffix", true, 1013, L"5GB", kBadMemory},
                      RefusalCase{"Empty", true, 1013, L"  ", L"Memory size can not be zero!"},
                      RefusalCase{"TwentyCharacters", true, 1013, L"12345678901234567890",
                                  L"Memory size can not too large"},
                      RefusalCase{"BeyondTheField", true, 1013, L"3000M", L"Memory size can not too large"},
                      RefusalCase{"PenlineBlankInside", false, 1013, L"5 M", kBadMemory},
                      RefusalCase{"PenlineEmpty", false, 1013, L"", L"Memory size can not be zero!"}));

// penline's memory list is disabled: a stored mode 2 brings its text
// through the window, and its lax check takes "0K".
TEST_F(DriverDialogs, PenlineTakesWhatItsLaxMemoryCheckAccepts) {
  HT_Driver* line = penline("EMFSPOOLING=2\r\n");
  zarnQueueModalHandler([](CDialog& dialog) {
    ZarnDialogDriver hands(dialog);
    EXPECT_FALSE(hands.enabled(1012));
    EXPECT_FALSE(hands.enabled(1015));
    // penline's dialog has no such controls at all, unlike the disabled ones above, so looking
    // them up gives null.
    EXPECT_EQ(dialog.GetDlgItem(1016), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(1019), nullptr);
    EXPECT_EQ(hands.checkState(1012), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(hands.checkState(1014), static_cast<UINT>(BST_CHECKED));  // stored 1: black and white
    dialog.SetDlgItemText(1013, L"0K");
    hands.ok();
  });
  line->ShowProperties(nullptr);
  EXPECT_EQ(lastResult(), IDOK);
  EXPECT_EQ(zarnModalRecords().back().caption, L"ZARN HPGL  Driver");
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

TEST_F(DriverDialogs, APaperNotInTheListOpensOnTheFirstAndOkWritesItPortrait) {
  HT_Driver* raster = penraster();
  // No paper in the file has the id 99. Landscape is stored as well, to show that the orientation
  // does not survive when the paper is not found.
  setDevmodeShorts(raster, {{kPaperSizeField, 99}, {kOrientation, 2}});
  zarnQueueModalHandler([](CDialog& dialog) {
    ZarnDialogDriver hands(dialog);
    EXPECT_EQ(hands.selection(1003), 0);
    EXPECT_EQ(std::wstring(hands.text(1005)), L"170");  // ISO A4's top margin
    hands.ok();
  });
  raster->ShowProperties(nullptr);
  const std::vector<BYTE> block = settingsOf(raster);
  // 9 is ISO A4, the first paper of the list; plain OK was enough to replace the 99.
  EXPECT_EQ(shortAt(block, kPaperSizeField), 9);
  EXPECT_EQ(shortAt(block, kOrientation), 1);
}

TEST_F(DriverDialogs, TheSelectedPapersMarginsAreShownAndWrittenLandscapeKept) {
  HT_Driver* raster = penraster();
  setDevmodeShorts(raster, {{kOrientation, 2}});
  zarnQueueModalHandler([](CDialog& dialog) {
    ZarnDialogDriver hands(dialog);
    hands.pickText(1003, L"ISO A3");
    // The four fields show top, bottom, left, right, the order of the paper file and not that of
    // the block.
    EXPECT_EQ(std::vector<std::wstring>({std::wstring(hands.text(1005)), std::wstring(hands.text(1006)),
                                         std::wstring(hands.text(1007)), std::wstring(hands.text(1008))}),
              std::vector<std::wstring>({L"100", L"200", L"30", L"40"}));
    hands.ok();
  });
  raster->ShowProperties(nullptr);
  const std::vector<BYTE> block = settingsOf(raster);
  EXPECT_EQ(shortAt(block, kPaperSizeField), 8);
  EXPECT_EQ(shortAt(block, kOrientation), 2);
  // Applied landscape: the sizes swapped, the margins turned.
  EXPECT_EQ(intAt(block, 512), 4200);
  EXPECT_EQ(intAt(block, 516), 2970);
  // A quarter turn of left 30, top 100, right 40, bottom 200: the old top becomes the left margin,
  // the right becomes the top, the bottom becomes the right and the left becomes the bottom.
  EXPECT_EQ(std::vector<int32_t>({intAt(block, kRasterMargins), intAt(block, kRasterMargins + 4),
                                  intAt(block, kRasterMargins + 8), intAt(block, kRasterMargins + 12)}),
            std::vector<int32_t>({100, 40, 200, 30}));
}

// Choosing a paper or a resolution shows what it changes and leaves the
// other choices on screen as the user left them.
TEST_F(DriverDialogs, ChoicesNotYetConfirmedSurviveOtherSelections) {
  HT_Driver* raster = penraster();
  // The paper is picked last on purpose of the test: if that selection reloaded the dialog from
  // the block, the typed 450 and the colour choice would be lost before OK.
  zarnQueueScriptLines(
      L"pick 3000 Custom\n"
      L"type 3001 450\n"
      L"check 1016 1\n"
      L"pick 1003 ISO A3\n"
      L"ok\n");
  raster->ShowProperties(nullptr);
  ASSERT_EQ(lastResult(), IDOK);
  const std::vector<BYTE> block = settingsOf(raster);
  EXPECT_EQ(shortAt(block, kPrintQuality), 450);
  EXPECT_EQ(intAt(block, kRasterColour), 2);
  EXPECT_EQ(shortAt(block, kPaperSizeField), 8);
}

struct TitleCase {
  friend void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* language;
  const char* device;
  const wchar_t* title;
};

class PropertiesTitle : public DriverDialogs, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(PropertiesTitle, FollowsTheDeviceNameAndLanguage) {
  const TitleCase& c = GetParam();
  // Replaces the fixture's English until the end of this test body.
  ScopedLanguage language(c.language);
  // The device name goes in twice, as the section and as its Name key.
  HT_Driver* raster = penraster(c.device, std::string("Name=") + c.device + "\r\n");
  raster->ShowProperties(nullptr);
  ASSERT_EQ(zarnModalRecords().size(), 1u);
  EXPECT_EQ(zarnModalRecords()[0].caption, c.title);
}

// The word in the device name is found in any place and case, as in "iPF canon 8000". In English
// the title stays the same whatever the device.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesTitle,
    ::testing::Values(TitleCase{"Hp", "zh-CN", "HPGL-2 1.0", L"Tessarix 惠普打印机驱动"},
                      TitleCase{"Oce", "zh-CN", "Oce TDS 700", L"Tessarix 奥西打印驱动"},
                      TitleCase{"Canon", "zh-CN", "iPF canon 8000", L"Tessarix 佳能打印驱动"},
                      TitleCase{"EnglishOceKeepsTheTemplates", "en", "OCE TDS 700", L"ZARN HP Plotter Driver"}));

// ---------------------------------------------------------------- custom papers

// The properties dialog's custom paper button, answered by `lines`, then OK.
class CustomPaper : public DriverDialogs {
 protected:
  // The lines must close the custom paper dialog themselves and end with a line break. The "ok"
  // added here is meant for the properties dialog; if the lines lacked their own, it would go to
  // the wrong one.
  void run(HT_Driver* subject, const std::wstring& lines) {
    zarnQueueScriptLines((L"click 1004\n" + lines + L"ok\n").c_str());
    subject->ShowProperties(nullptr);
  }
  // In the order of the file, so a comparison also shows that a new paper was added at the end.
  static std::vector<int> ids(const std::vector<PaperSize>& list) {
    std::vector<int> found;
    for (const PaperSize& paper : list) found.push_back(paper.id);
    return found;
  }
};

TEST_F(CustomPaper, ChangingAMarginMakesANewPrefixedPaperThatThePropertiesSelect) {
  HT_Driver* raster = penraster();
  run(raster, L"type 3010 6\nok\n");
  const std::vector<PaperSize> list = papers();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].left, 50);  // ISO A4 as it was
  EXPECT_EQ(list[2].name, L"Custom ISO A4");
  EXPECT_EQ(list[2].id, 650);
  // Fields 3008 and 3009 hold the printable size, not that of the sheet. ISO A4 prints 2100 - 50 -
  // 50 = 2000 wide; with the left margin raised to 60 the print width stays, and the sheet becomes
  // 2000 + 60 + 50 = 2110.
  EXPECT_EQ(std::vector<int>({list[2].width, list[2].length, list[2].top, list[2].bottom, list[2].left,
                              list[2].right}),
            std::vector<int>({2110, 2970, 170, 170, 60, 50}));
  ASSERT_EQ(zarnModalRecords().size(), 2u);
  EXPECT_EQ(zarnModalRecords()[0].templateId, 3002u);
  EXPECT_EQ(zarnModalRecords()[0].result, IDOK);
  const std::vector<BYTE> block = settingsOf(raster);
  // The new paper is selected in the properties without a pick, and the OK there writes its id.
  EXPECT_EQ(shortAt(block, kPaperSizeField), 650);
  EXPECT_EQ(intAt(block, kRasterMargins), 60);
  EXPECT_EQ(intAt(block, 512), 2110);
  // The file is written under this second name first; after a success nothing of it may remain.
  EXPECT_FALSE(std::filesystem::exists(dataFile("HPGLpaper.ini.new~")));
}

TEST_F(CustomPaper, ChineseTextsNameTheNewPaper) {
  ScopedLanguage chinese("zh-CN");
  HT_Driver* line = penline();
  run(line, L"type 3010 6\nok\n");
  ASSERT_EQ(papers().size(), 3u);
  EXPECT_EQ(papers()[2].name, L"自定义 ISO A4");
  EXPECT_EQ(zarnModalRecords()[0].caption, L"自定义纸张");
  EXPECT_EQ(zarnModalRecords()[1].caption, L"Tessarix HPGL  Driver");
}

TEST_F(CustomPaper, ANewNameWithTheSameSizesIsAPaperOfThatNameWithTheNextFreeId) {
  // Adds two papers that already hold 650 and 651, the first numbers the dialog would give out, so
  // the new one must get 652.
  zarnWriteFile(dataFile("HPGLpaper.ini"),
                std::string(kShippedPapers) +
                    "[Paper3]\r\nId=650\r\nName=Roll 1\r\nWidth=9000\r\nLength=9000\r\nTop=0\r\nBottom=0\r\nLeft=0\r\n"
                    "Right=0\r\n[Paper4]\r\nId=651\r\nName=Roll 2\r\nWidth=9000\r\nLength=9000\r\nTop=0\r\n"
                    "Bottom=0\r\nLeft=0\r\nRight=0\r\n");
  HT_Driver* line = penline();
  // The name has blanks on both sides and is stored without them. As the sizes are unchanged, it
  // also gets no "Custom" prefix.
  run(line, L"type 1003   Banner  \nok\n");
  const std::vector<PaperSize> list = papers();
  EXPECT_EQ(ids(list), std::vector<int>({9, 8, 650, 651, 652}));
  EXPECT_EQ(list[4].name, L"Banner");
  EXPECT_EQ(list[4].width, 2100);
  EXPECT_EQ(shortAt(settingsOf(line), kPaperSizeField), 652);
}

TEST_F(CustomPaper, AnExistingNameChangesThatPaperInPlace) {
  HT_Driver* raster = penraster();
  // "iso a3" names ISO A3 whatever the case; its width grows by 10 mm.
  run(raster, L"type 1003 iso a3\ntype 3008 300\nok\n");
  const std::vector<PaperSize> list = papers();
  // Changed sizes make the name "Custom iso a3", which is new.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].name, L"Custom iso a3");
  // Starts the records of the second run afresh; the paper file is left as the first run wrote it.
  zarnClearModalRecords();
  // The prefixed name found again, whatever its case after the prefix:
  // that paper changes, none is added.
  run(raster, L"type 1003 Custom ISO A3\ntype 3011 12.5\nok\n");
  const std::vector<PaperSize> again = papers();
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[2].name, L"Custom iso a3");
  // 12.5 mm is kept as 125 tenths, so one decimal survives.
  EXPECT_EQ(again[2].top, 125);
  EXPECT_EQ(again[2].id, 650);
  EXPECT_EQ(shortAt(settingsOf(raster), kPaperSizeField), 650);
}

struct PaperRefusal {
  friend void PrintTo(const PaperRefusal& c, std::ostream* out) { *out << c.name; }
  const char* name;
  // Script lines without the last line break; the test adds it together with the "ok".
  const wchar_t* lines;
  const wchar_t* message;  // null: accepted
};

class CustomPaperValues : public CustomPaper, public ::testing::WithParamInterface<PaperRefusal> {};

TEST_P(CustomPaperValues, AreRefusedWithTheirMessageOrTaken) {
  const PaperRefusal& c = GetParam();
  HT_Driver* raster = penraster();
  const std::string before = zarnReadFile(dataFile("HPGLpaper.ini"));
  // There is a single "ok", for the custom paper dialog. If that dialog refuses the value it is
  // still open when the lines run out and ends with IDCANCEL, which is how a refusal is told from
  // an acceptance below.
  zarnQueueScriptLines((std::wstring(L"click 1004\n") + c.lines + L"\nok\n").c_str());
  raster->ShowProperties(nullptr);
  ASSERT_FALSE(zarnModalRecords().empty());
  if (c.message) {
    EXPECT_EQ(messages(), std::vector<std::wstring>{c.message});
    EXPECT_EQ(zarnModalRecords()[0].result, IDCANCEL);
    // Compared byte for byte: a refused value must not cause even a rewrite of the same papers.
    EXPECT_EQ(zarnReadFile(dataFile("HPGLpaper.ini")), before);
  } else {
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(zarnModalRecords()[0].result, IDOK);
    // The two shipped papers and the new one.
    EXPECT_EQ(papers().size(), 3u);
  }
}

// The limits are tried from both sides: a margin of 200 is taken and 200.1 refused, a width of
// 32767 is taken while 0 and a length of 32768 are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomPaperValues,
    ::testing::Values(
        PaperRefusal{"Margin200", L"type 3011 200", nullptr},
        PaperRefusal{"Margin200Point1", L"type 3011 200.1", L"Please enter an positive integer between 0~200"},
        PaperRefusal{"NegativeMargin", L"type 1023 -1", L"Please enter an positive integer between 0~200"},
        PaperRefusal{"Width32767", L"type 3008 32767", nullptr},
        PaperRefusal{"WidthZero", L"type 3008 0", L"Please enter an positive integer between 1~32767"},
        PaperRefusal{"LengthAbove", L"type 3009 32768", L"Please enter an positive integer between 1~32767"},
        PaperRefusal{"NameOf51", L"type 1003 123456789012345678901234567890123456789012345678901",
                     L"Paper name can not be too long"},
        PaperRefusal{"BlankName", L"type 1003    ", L"Paper name can not be null"},
        // Two UTF-16 units each: 26 of them would not fit the record whole with the prefix.
        PaperRefusal{"NameOf26BeyondTheBasicPlane", L"type 1003 \U0001D538\U0001D538\U0001D538\U0001D538\U0001D538"
                     L"\U0001D538\U0001D538\U0001D538\U0001D538\U0001D538\U0001D538\U0001D538\U0001D538"
                     L"\U0001D538\U0001D538\U0001D538\U0001D538\U0001D538\U0001D538\U0001D538\U0001D538"
                     L"\U0001D538\U0001D538\U0001D538\U0001D538\U0001D538",
                     L"Paper name can not be too long"}));

TEST_F(CustomPaper, SpinsStepByOneWithinTheirRange) {
  HT_Driver* raster = penraster();
  zarnQueueModalHandler([](CDialog& dialog) {
    zarnQueueModalHandler([](CDialog& paper) {
      ZarnDialogDriver hands(paper);
      // Presses the mouse inside a spin control: the top row of pixels hits the upper arrow, the
      // bottom row the lower one.
      const auto step = [&paper](int spin, bool up) {
        RECT client{};
        ::GetClientRect(paper.GetDlgItem(spin)->m_hWnd, &client);
        zarnMouse(paper.GetDlgItem(spin)->m_hWnd, WM_LBUTTONDOWN, POINT{1, up ? 0 : client.bottom - 1});
      };
      EXPECT_EQ(std::wstring(hands.text(3011)), L"17");
      step(1015, true);
      EXPECT_EQ(std::wstring(hands.text(3011)), L"18");
      // 199.5 + 1 would be 200.5, above the margin limit of 200.
      hands.type(3013, L"199.5");
      step(1021, true);
      EXPECT_EQ(std::wstring(hands.text(3013)), L"200");  // clamped at the top
      hands.type(3010, L"0.4");
      // 0.4 - 1 would be -0.6, so the field stops at 0.
      step(1010, false);
      EXPECT_EQ(std::wstring(hands.text(3010)), L"0");
      EXPECT_EQ(std::wstring(hands.text(3008)), L"200");  // 2100 - 50 - 50 tenths
      step(1012, true);
      EXPECT_EQ(std::wstring(hands.text(3008)), L"201");
      hands.cancel();
    });
    ZarnDialogDriver(dialog).click(1004);
    ZarnDialogDriver(dialog).cancel();
  });
  raster->ShowProperties(nullptr);
  EXPECT_EQ(papers().size(), 2u);  // Cancel writes nothing
}

TEST_F(CustomPaper, DeletingTheLastPaperSelectsTheOneBeforeAndTheListFollows) {
  HT_Driver* raster = penraster();
  zarnQueueModalHandler([](CDialog& dialog) {
    zarnQueueModalHandler([](CDialog& paper) {
      ZarnDialogDriver hands(paper);
      hands.pickText(1003, L"ISO A3");
      // Control 3 is the delete button; it works on the paper named in 1003.
      hands.click(3);
      EXPECT_EQ(hands.selection(1003), 0);
      EXPECT_EQ(std::wstring(hands.text(1003)), L"ISO A4");
      EXPECT_EQ(std::wstring(hands.text(3011)), L"17");
      // The deletion is already in the file, as the last check shows although the properties are
      // cancelled too. Cancel could not take it back and is therefore disabled.
      EXPECT_FALSE(hands.enabled(IDCANCEL));
      zarnCloseWindow(paper.m_hWnd);  // the close box still leaves
    });
    ZarnDialogDriver hands(dialog);
    hands.click(1004);
    // The paper is gone from the properties' list too.
    EXPECT_EQ(::SendMessageW(hands.item(1003), CB_GETCOUNT, 0, 0), 1);
    hands.cancel();
  });
  raster->ShowProperties(nullptr);
  EXPECT_EQ(ids(papers()), std::vector<int>({9}));
}

TEST_F(CustomPaper, DeletingAMissingNameTellsAndStillDisablesCancel) {
  HT_Driver* raster = penraster();
  zarnQueueModalHandler([](CDialog& dialog) {
    zarnQueueModalHandler([](CDialog& paper) {
      ZarnDialogDriver hands(paper);
      // Typed and not picked, since the name is in no list.
      hands.type(1003, L"Nowhere");
      hands.click(3);
      EXPECT_FALSE(hands.enabled(IDCANCEL));
      // Cancel is disabled even though nothing was deleted, so the window is closed by its close
      // box here too.
      zarnCloseWindow(paper.m_hWnd);
    });
    ZarnDialogDriver(dialog).click(1004);
    ZarnDialogDriver(dialog).cancel();
  });
  raster->ShowProperties(nullptr);
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"Specified paper is not existing, can not be deleted"});
  EXPECT_EQ(papers().size(), 2u);
}

// A paper file edited by hand to the ends of the number range opens
// without overflow (the sanitizers stop the test on one) and shows the
// printable width it works out.
TEST_F(CustomPaper, APaperOfExtremeSizesOpens) {
  // The printable width is width - left - right, here 2147483647 + 2 * 2147483648 = 6442450943
  // tenths. Neither this sum nor the length, at -6442450943, fits in 32 bits.
  zarnWriteFile(dataFile("HPGLpaper.ini"),
                "[Paper1]\r\nId=9\r\nName=Odd\r\nWidth=2147483647\r\nLength=-2147483648\r\n"
                "Top=2147483647\r\nBottom=2147483647\r\nLeft=-2147483648\r\nRight=-2147483648\r\n");
  HT_Driver* raster = penraster();
  zarnQueueModalHandler([](CDialog& dialog) {
    zarnQueueModalHandler([](CDialog& paper) {
      ZarnDialogDriver hands(paper);
      EXPECT_EQ(std::wstring(hands.text(1003)), L"Odd");
      EXPECT_EQ(std::wstring(hands.text(3008)), L"644245094.3");  // (2^31 - 1 + 2^32) tenths
      hands.cancel();
    });
    ZarnDialogDriver(dialog).click(1004);
    ZarnDialogDriver(dialog).cancel();
  });
  raster->ShowProperties(nullptr);
}

TEST_F(CustomPaper, AFailedWriteLeavesTheOldFileWhole) {
  HT_Driver* raster = penraster();
  const std::string before = zarnReadFile(dataFile("HPGLpaper.ini"));
  zarnQueueModalHandler([](CDialog& dialog) {
    zarnQueueModalHandler([](CDialog& paper) {
      ZarnDialogDriver hands(paper);
      hands.type(1003, L"Banner");
      // Set immediately before OK, so that the write which fails is the one of the paper file.
      zarnFailNextFileWrite();
      hands.ok();
    });
    ZarnDialogDriver(dialog).click(1004);
    ZarnDialogDriver(dialog).cancel();
  });
  raster->ShowProperties(nullptr);
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"Fail to Modify paper config information"});
  ASSERT_EQ(zarnModalRecords().size(), 2u);
  // A failed write must not report success to the properties dialog.
  EXPECT_EQ(zarnModalRecords()[0].result, IDCANCEL);
  EXPECT_EQ(zarnReadFile(dataFile("HPGLpaper.ini")), before);
  EXPECT_FALSE(std::filesystem::exists(dataFile("HPGLpaper.ini.new~")));
}

// ---------------------------------------------------------------- plot

// A plot after the dialog chose another paper and resolution: the page is
// the new paper's, and hp2xx reads the stream whole.
TEST_F(DriverDialogs, APenlinePlotFollowsTheDialogsPaperAndResolution) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  HT_Driver* line = penline();
  zarnQueueScriptLines(L"pick 1003 ISO A3\npick 3000 Custom\ntype 3001 508\nok\n");
  line->ShowProperties(nullptr);
  ASSERT_EQ(lastResult(), IDOK);

  HT_Job job;
  job.driver = line;
  // Collects the plot stream in memory, where the test can search it and hand it on to hp2xx.
  MemoryPortWriter writer;
  ASSERT_EQ(line->StartJob(&job), 1);
  HT_DocumentInfo info;
  info.documentName = L"C:\\drawings\\Site.dwg";
  info.outputName = L"plot";
  ASSERT_EQ(job.callbacks->startDocument(&job, &info, &writer), 1);
  // A3 less its margins at 508 dpi: 2900 by 3900 tenths of a millimetre.
  EXPECT_EQ(job.callbacks->capability(&job, 8), 508 * 2900 / 254);
  // At 508 dpi the divisions come out even: 508 * 2900 / 254 = 5800 and 508 * 3900 / 254 = 7800
  // pixels.
  EXPECT_EQ(job.callbacks->capability(&job, 10), 508 * 3900 / 254);
  // In pixels with y running down. With 7800 pixels of height, (0, 0) becomes 0, 7800 * 2 = 15600,
  // and (5000, 7000) becomes 10000, (7800 - 7000) * 2 = 1600, the numbers searched for below.
  const POINT points[] = {{0, 0}, {5000, 7000}};
  ASSERT_EQ(job.callbacks->polyline(&job, points, 2), 1);
  ASSERT_EQ(job.callbacks->endDocument(&job), 1);
  line->EndJob(&job);
  // One pixel is two plotter units; y runs up from the printable area's foot.
  EXPECT_NE(writer.bytes.find("PA0,15600;PDPA0,15600,10000,1600;"), std::string::npos) << writer.bytes;
  const ZarnHp2xxRun read = zarnHp2xxOnStream(folder_, writer.bytes);
  // No command may be skipped by hp2xx; the range it then finds must be that of the one line
  // drawn.
  EXPECT_EQ(read.ignored, 0) << read.log;
  ASSERT_TRUE(read.rangeFound) << read.log;
  EXPECT_EQ(read.xmax, 10000);
  EXPECT_EQ(read.ymax, 15600);
}

// ---------------------------------------------------------------- resources

// Every text and dialog of both modules is there in English and in Chinese.
TEST_F(DriverDialogs, BothModulesCarryTheirTextsAndDialogsInBothLanguages) {
  struct Module {
    const wchar_t* file;
    std::vector<UINT> texts;
    std::vector<UINT> dialogs;
  };
  // The ids each module must carry. A text or dialog added to a module is covered only once its id
  // is entered here.
  const Module modules[] = {
      {L"HPGL.hdi", {103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}, {101, 3002, 3014}},
      {L"HPGL2.hdi",
       {104, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 119, 120, 140, 141, 150, 151, 152, 153, 154, 155,
        156, 157},
       {103, 104, 105, 3002, 3014}},
  };
  for (const Module& module : modules) {
    // The modules are taken from the Drivers folder beside the test program, not from the folder
    // of the test.
    const std::wstring path = zarnFromUtf8(zarnExecutableFolder()) + L"\\Drivers\\" + module.file;
    HMODULE handle = LoadLibraryW(path.c_str());
    ASSERT_NE(handle, nullptr);
    using TableFunction = const ZarnResourceTable* (*)();
    // The function is exported by the module itself, so the table is used only while the library
    // is loaded.
    const auto table = reinterpret_cast<TableFunction>(GetProcAddress(handle, "zarnResourceTable"))();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->languageCount, 2u);
    for (size_t l = 0; l < table->languageCount; ++l) {
      const ZarnLanguageTable& language = *table->languages[l];
      for (UINT id : module.texts) {
        bool found = false;
        // Ids are searched one by one, so the check does not depend on the order of the table.
        for (size_t i = 0; i < language.stringCount; ++i) found = found || (language.strings[i].id == id);
        EXPECT_TRUE(found) << "text " << id << " in language " << language.language;
      }
      for (UINT id : module.dialogs) {
        bool found = false;
        for (size_t i = 0; i < language.dialogCount; ++i) found = found || (language.dialogs[i]->id == id);
        EXPECT_TRUE(found) << "dialog " << id << " in language " << language.language;
      }
    }
    // Released after the last look at the table, which came from this module.
    FreeLibrary(handle);
  }
}

// ---------------------------------------------------------------- list names

TEST(DriverListNames, StepToTheNextNameUntilTheEmptyOne) {
  // The names stand one after another, each closed by a zero. The literal's own terminator follows
  // the last \0 and forms the empty name that ends the list.
  const wchar_t list[] = L"HPPG2Base\0HPGL-2 1.0\0OCE\0";
  const wchar_t* name = list;
  std::vector<std::wstring> names;
  // The first name is the list pointer itself; nextListName moves past the current name and gives
  // null at the empty one, which ends the loop after three names.
  for (; name; name = drivers::nextListName(name)) names.push_back(name);
  EXPECT_EQ(names, std::vector<std::wstring>({L"HPPG2Base", L"HPGL-2 1.0", L"OCE"}));
  // Null and an empty name both give null, so a loop can start from either without a test of its
  // own.
  EXPECT_EQ(drivers::nextListName(nullptr), nullptr);
  EXPECT_EQ(drivers::nextListName(L""), nullptr);
}

}  // namespace
}  // namespace driverstest
