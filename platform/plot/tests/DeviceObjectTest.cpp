// The driver library's device objects, loaded from the Drivers folder as
// printcore loads the library: print info binding, the order of device
// calls, clip regions, the trace driver's record and its test switches,
// and that every object is released.
#include <plot/ZarnDeviceInterfaces.h>
#include <plot/ZarnPlotorDriver.h>

#include <win32/DevMode.h>
#include <win32/Gdi.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include <testing/DevNames.h>

#include "DriverLibraryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace device_object_test {

using driver_library_fixture::DriverLibraryFixture;
using driver_library_fixture::Held;

// A port writer that keeps what it is given.
class RecordingWriter : public IPortWriter {
 public:
  // Null names are kept as empty strings, so a test can compare them directly. The count of opens
  // lets a test prove that a refused document started no job.
  bool open(const wchar_t* name, const wchar_t* docName) override {
    ++opens;
    destination = name ? name : L"";
    document = docName ? docName : L"";
    return true;
  }
  int ready() override { return 1; }
  // Appends each write, so bytes holds the whole output in the order it was sent, however the
  // device splits it.
  bool write(const void* data, unsigned length) override {
    bytes.append(static_cast<const char*>(data), length);
    return true;
  }
  bool close() override {
    ++closes;
    return true;
  }
  void setProgress(IPortJobProgress*) override {}

  int opens = 0;
  int closes = 0;
  std::wstring destination;
  std::wstring document;
  std::string bytes;
};

class SheetProperty : public HI_Property {
 public:
  const wchar_t* name() override { return L"Author"; }
  const wchar_t* value() override { return L"Ann"; }
  const wchar_t* group() override { return L"Zarn Drawing"; }
};

class SheetInfo : public HI_DrawingInfo {
 public:
  const wchar_t* userName() override { return L"someone"; }
  const wchar_t* plotTime() override { return L"12/12/2026 10:00:00 PM"; }
  const wchar_t* plotTimeText() override { return plotTime(); }
  const wchar_t* title() override { return L"Sheet \"A\""; }
  int propertyCount() override { return 1; }
  // Hands out the address of the sheet's own member, so the sheet has to outlive the page that was
  // begun with it. An index other than 0 answers null, in step with the count of one.
  HI_Property* propertyAt(int index) override { return index == 0 ? &property : nullptr; }
  SheetProperty property;
};


// Common ground for the device tests: loads the library, looks up the entry points they need and
// offers helpers that bind a device, build a DOCINFO and unpack a region's record. The base
// fixture's make() and its count of live objects let the tests check that nothing is left over.
class DeviceLibrary : public DriverLibraryFixture {
 protected:
  void SetUp() override {
    loadLibrary();
    // A failed ASSERT inside loadLibrary leaves only that function, so the set-up has to look for
    // it here before it asks an unloaded library for entry points.
    if (HasFatalFailure()) return;
    regionData = entry<GetClipRgnDataFunc>("GetClipRgnData");
    deleteRegion = entry<DeleteRgnFunc>("DeleteRgn");
    setCapability = entry<ZarnTraceSetCapabilityFunc>("ZarnTraceSetCapability");
    refuseDocuments = entry<ZarnTraceRefuseDocumentsFunc>("ZarnTraceRefuseDocuments");
    ASSERT_TRUE(regionData && deleteRegion && setCapability && refuseDocuments);
  }
  void TearDown() override { unloadLibrary(); }

  // A print info bound to the driver and a device bound to it and enabled.
  struct Binding {
    Held<ZarnPrintInfo_Interface> info;
    // Members are destroyed in reverse order, so the device goes before the print info it was
    // bound through. One test below resets the print info first on purpose.
    Held<ZarnDC_Interface> device;
  };
  // Builds the names and settings blocks, lets the caller change the settings, binds them to a
  // print info and passes its handle to a new device, which is then enabled. The port and the
  // change are optional: by default the device plots to "FILE:" with the driver's own settings.
  Binding bind(const wchar_t* driverName, const wchar_t* port = L"FILE:",
               const std::function<void(DEVMODEW&)>& change = nullptr) {
    Binding binding{make<ZarnPrintInfo_Interface>(GUID_OF_PrintInfo), make<ZarnDC_Interface>(GUID_OF_ZarnDC)};
    HGLOBAL names = zarnTestDevNames(driverName, L"Trace plotter", port);
    HGLOBAL settings = driverDevMode(L"Zarn Trace 1.0");
    if (change) {
      // The change has to happen before BindDevice, while the block is locked, so that the print
      // info reads the changed settings.
      change(*static_cast<DEVMODEW*>(GlobalLock(settings)));
      GlobalUnlock(settings);
    }
    EXPECT_NE(binding.info->BindDevice(names, settings), 0);
    // Both blocks go right after the binding, so print info and device must work from what
    // BindDevice took out of them, not from the handles.
    GlobalFree(names);
    GlobalFree(settings);
    // If no handle can be made, the device is returned unbound and not enabled, without a failure
    // reported here.
    if (binding.info->CreateDeviceHandle()) {
      EXPECT_EQ(binding.device->SetDeviceHandle(binding.info->GetDeviceHandle()), 1);
      binding.device->Enable(1);
    }
    return binding;
  }

  static DOCINFOW docInfo(const wchar_t* name, const wchar_t* output = nullptr) {
    DOCINFOW info{};
    info.cbSize = 20;
    info.lpszDocName = name;
    info.lpszOutput = output;
    return info;
  }

  // The polygons of a region's record.
  std::vector<std::vector<POINT>> polygonsOf(HZARNRGN region) {
    // A call without a buffer answers the record's size, and the second call must write exactly
    // that many bytes.
    const int size = regionData(region, nullptr, 0);
    std::vector<BYTE> record(static_cast<size_t>(size));
    EXPECT_EQ(regionData(region, record.data(), size), size);
    // Copies four bytes and moves the position on. memcpy is used because the byte buffer promises
    // no int alignment and must not be read through an int pointer.
    auto readInt = [&record](size_t& at) {
      int32_t value;
      std::memcpy(&value, record.data() + at, 4);
      at += 4;
      return value;
    };
    size_t at = 0;
    // The record is a run of ints: the number of polygons, then for each polygon its point count
    // followed by that many x and y pairs. The order of the reads below is therefore the layout
    // itself.
    std::vector<std::vector<POINT>> polygons(static_cast<size_t>(readInt(at)));
    for (auto& polygon : polygons) {
      polygon.resize(static_cast<size_t>(readInt(at)));
      for (POINT& p : polygon) {
        p.x = readInt(at);
        p.y = readInt(at);
      }
    }
    return polygons;
  }

  GetClipRgnDataFunc regionData = nullptr;
  DeleteRgnFunc deleteRegion = nullptr;
  ZarnTraceSetCapabilityFunc setCapability = nullptr;
  ZarnTraceRefuseDocumentsFunc refuseDocuments = nullptr;
};

// ---------------------------------------------------------------- objects and references

TEST_F(DeviceLibrary, EveryObjectAndTextInterfaceIsCountedUntilItsLastRelease) {
  {
    Binding bound = bind(L"Zarn Trace 1.0");
    IZarnUnknown* text = nullptr;
    ASSERT_EQ(bound.device->QueryInterface(GUID_OF_ZarnDCText, reinterpret_cast<void**>(&text)), 0);
    ASSERT_NE(text, nullptr);
    auto buffer = make<ZarnDrawBuffer_Interface>(GUID_OF_ZarnDrawBuffer);
    // The four are the print info, the device, the text interface and the draw buffer. The text
    // interface counts as an object of its own and holds a reference to its device.
    EXPECT_EQ(liveObjects(), liveBefore + 4);
    bound.device.reset();
    EXPECT_EQ(liveObjects(), liveBefore + 4) << "the text interface keeps its device";
    // Dropping the last reference to the text interface also drops the device it kept alive, so
    // the count falls by two, leaving the print info and the buffer.
    EXPECT_EQ(text->Release(), 0u);
    EXPECT_EQ(liveObjects(), liveBefore + 2);
  }
  EXPECT_EQ(liveObjects(), liveBefore);
}

TEST_F(DeviceLibrary, ADeviceOffersItsOwnInterfaceAndTextOnlyWhenItsDriverTakesText) {
  auto loose = make<ZarnDC_Interface>(GUID_OF_ZarnDC);
  // Starts as a value that is not null, so the check below proves that a refused query clears the
  // caller's pointer.
  void* answer = reinterpret_cast<void*>(1);
  EXPECT_NE(loose->QueryInterface(GUID_OF_ZarnDCText, &answer), 0) << "no driver, no text";
  EXPECT_EQ(answer, nullptr);
  EXPECT_NE(loose->QueryInterface(GUID_OF_PreviewDC, &answer), 0);
  ASSERT_EQ(loose->QueryInterface(GUID_OF_ZarnDC, &answer), 0);
  EXPECT_EQ(answer, loose.get());
  // The answer is the number of references left: one for the holder, after the one added by the
  // successful query is given back.
  EXPECT_EQ(loose->Release(), 1u) << "the query's reference";

  Binding bound = bind(L"Zarn Trace 1.0");
  // The device is bound here, so a refusal can only come from the driver's answer about text. An
  // answer of 0 withdraws the interface, and 2 offers it again just as the driver's own answer
  // does.
  setCapability(kZarnCapsTextInterface, 0);
  EXPECT_NE(bound.device->QueryInterface(GUID_OF_ZarnDCText, &answer), 0);
  setCapability(kZarnCapsTextInterface, 2);
  ASSERT_EQ(bound.device->QueryInterface(GUID_OF_ZarnDCText, &answer), 0);
  static_cast<IZarnUnknown*>(answer)->Release();
}

// ---------------------------------------------------------------- print info

TEST_F(DeviceLibrary, PrintInfoBindsNamesAndSettingsAndMakesAHandleForADriverThatPlots) {
  auto info = make<ZarnPrintInfo_Interface>(GUID_OF_PrintInfo);
  EXPECT_EQ(info->GetMinPage(), 1u);
  EXPECT_EQ(info->GetFromPage(), 0u) << "below the minimum, so the plot code sets it";
  // The range starts with a first page of 0 and a minimum of 1. A caller has to set the page
  // itself; this is the step that the plot code takes.
  info->SetFromPage(info->GetMinPage());
  EXPECT_EQ(info->GetFromPage(), 1u);
  EXPECT_EQ(info->CreateDeviceHandle(), 0) << "nothing bound";
  EXPECT_EQ(info->GetDeviceHandle(), nullptr);
  EXPECT_FALSE(info->m_bDirect);
  info->m_bDirect = info->m_bContinuePrinting = TRUE;

  // The driver name is given in lower case. The print info must answer it back unchanged, while
  // the search for the driver has to ignore the case, so the two checks below go together.
  HGLOBAL names = zarnTestDevNames(L"zarn trace 1.0", L"My trace", L"LPT1:");
  HGLOBAL settings = driverDevMode(L"Zarn Trace 1.0");
  ASSERT_EQ(info->BindDevice(names, settings), 1);
  EXPECT_STREQ(info->GetPortName(), L"LPT1:");
  EXPECT_STREQ(info->GetDeviceName(), L"My trace");
  EXPECT_STREQ(info->GetDriverName(), L"zarn trace 1.0");
  ASSERT_EQ(info->CreateDeviceHandle(), 1) << "driver names ignore case";
  EXPECT_NE(info->GetDeviceHandle(), nullptr);
  GlobalFree(names);
  GlobalFree(settings);
}

struct RefusedBinding {
  const char* name;
  std::wstring driver;
  // Binding and making a handle are two separate steps. BindDevice accepts a well-formed name that
  // no plotting driver goes by, and CreateDeviceHandle then fails; an empty driver name is refused
  // at the binding already.
  bool bindAnswers;
};

class PrintInfoRefuses : public DeviceLibrary, public ::testing::WithParamInterface<RefusedBinding> {};

TEST_P(PrintInfoRefuses, AHandleForADriverItCannotPlotWith) {
  auto info = make<ZarnPrintInfo_Interface>(GUID_OF_PrintInfo);
  HGLOBAL names = zarnTestDevNames(GetParam().driver, L"device", L"FILE:");
  HGLOBAL settings = driverDevMode(L"Zarn Trace 1.0");
  EXPECT_EQ(info->BindDevice(names, settings) != 0, GetParam().bindAnswers);
  EXPECT_EQ(info->CreateDeviceHandle(), 0);
  EXPECT_EQ(info->GetDeviceHandle(), nullptr);
  GlobalFree(names);
  GlobalFree(settings);
}

INSTANTIATE_TEST_SUITE_P(Drivers, PrintInfoRefuses,
                         ::testing::Values(RefusedBinding{"UnknownDriver", L"No Such Driver 1.0", true},
                                           RefusedBinding{"DriverWithoutOutput", L"Zarn Raster 1.0", true},
                                           RefusedBinding{"EmptyDriverName", L"", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceLibrary, PrintInfoRefusesUnreadableBlocks) {
  auto info = make<ZarnPrintInfo_Interface>(GUID_OF_PrintInfo);
  HGLOBAL names = zarnTestDevNames(L"Zarn Trace 1.0", L"device", L"FILE:");
  HGLOBAL settings = driverDevMode(L"Zarn Trace 1.0");
  HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100);
  // The refusals are tried one by one against an otherwise good partner, so each 0 can be put down
  // to the one block that is bad.
  EXPECT_EQ(info->BindDevice(nullptr, settings), 0);
  EXPECT_EQ(info->BindDevice(names, nullptr), 0);
  EXPECT_EQ(info->BindDevice(names, tiny), 0) << "shorter than a DEVMODE";
  EXPECT_EQ(info->BindDevice(tiny, settings), 0) << "offsets into the header";
  auto* devmode = static_cast<DEVMODEW*>(GlobalLock(settings));
  // Claims 5000 private bytes behind the structure, more than the block was made with. Reading
  // them on trust would run past its end, so the claim has to be checked against the block's size.
  devmode->dmDriverExtra = 5000;
  GlobalUnlock(settings);
  EXPECT_EQ(info->BindDevice(names, settings), 0) << "private bytes past the block's end";
  // A name without its terminator inside the block.
  auto* block = static_cast<BYTE*>(GlobalLock(tiny));
  // The offsets of a DEVNAMES count characters, not bytes, so 8 points to byte 16. The letters
  // fill bytes 8 to 99, which leaves no terminator before the end of the 100-byte block, and a
  // plain string copy would read on past it.
  block[0] = 8;
  block[2] = 8;
  block[4] = 8;
  std::memset(block + 8, 'A', 92);
  GlobalUnlock(tiny);
  EXPECT_EQ(info->BindDevice(tiny, settings), 0);
  GlobalFree(names);
  GlobalFree(settings);
  GlobalFree(tiny);
}

TEST_F(DeviceLibrary, ADeviceKeepsItsBindingWhenThePrintInfoGoesFirst) {
  Binding bound = bind(L"Zarn Trace 1.0");
  // Kept as a bare value to be tried again after its print info is gone. The device bound earlier
  // must go on working, while a new device must be refused the old handle.
  HANDLE handle = bound.info->GetDeviceHandle();
  bound.info.reset();
  RecordingWriter writer;
  const DOCINFOW info = docInfo(L"Drawing1");
  EXPECT_GT(bound.device->StartDocument(&info, &writer), 0);
  EXPECT_EQ(bound.device->EndDocument(), 1);
  auto other = make<ZarnDC_Interface>(GUID_OF_ZarnDC);
  EXPECT_EQ(other->SetDeviceHandle(handle), 0) << "the handle went with its print info";
}

// ---------------------------------------------------------------- page geometry

struct PageCase {
  const char* name;
  std::function<void(DEVMODEW&)> change;
  // The printable size is the paper less its margins on both sides: for A4, 4961 - 2 * 118 = 4725
  // dots across. The size in millimetres belongs to the printable width, 4725 * 25.4 / 600 = 200,
  // and is rounded: 4488 dots come to 189.99 and answer 190.
  int horzRes, vertRes, physicalWidth, physicalHeight, offsetX, offsetY, horzSizeMm;
};

class DevicePageGeometry : public DeviceLibrary, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DevicePageGeometry, AnswersTheCapabilitiesOfItsPaper) {
  Binding bound = bind(L"Zarn Trace 1.0", L"FILE:", GetParam().change);
  ZarnDC_Interface& device = *bound.device;
  EXPECT_EQ(device.GetDeviceCaps(LOGPIXELSX), 600);
  EXPECT_EQ(device.GetDeviceCaps(LOGPIXELSY), 600);
  EXPECT_EQ(device.GetDeviceCaps(HORZRES), GetParam().horzRes);
  EXPECT_EQ(device.GetDeviceCaps(VERTRES), GetParam().vertRes);
  EXPECT_EQ(device.GetDeviceCaps(PHYSICALWIDTH), GetParam().physicalWidth);
  EXPECT_EQ(device.GetDeviceCaps(PHYSICALHEIGHT), GetParam().physicalHeight);
  EXPECT_EQ(device.GetDeviceCaps(PHYSICALOFFSETX), GetParam().offsetX);
  EXPECT_EQ(device.GetDeviceCaps(PHYSICALOFFSETY), GetParam().offsetY);
  EXPECT_EQ(device.GetDeviceCaps(HORZSIZE), GetParam().horzSizeMm);
  // An index the device does not know answers 0 and not an error value.
  EXPECT_EQ(device.GetDeviceCaps(12345), 0);
}

// A4 at 600 dots per inch: 4961 x 7016 dots, margins of 5 mm (118 dots).
INSTANTIATE_TEST_SUITE_P(
    Papers, DevicePageGeometry,
    ::testing::Values(PageCase{"A4", nullptr, 4725, 6780, 4961, 7016, 118, 118, 200},
                      PageCase{"A4Landscape",
                               [](DEVMODEW& d) {
                                 // In a DEVMODE a member counts when its bit in dmFields is set,
                                 // so the bit is added along with the value. Landscape swaps both
                                 // the paper and the printable sizes.
                                 d.dmFields |= DM_ORIENTATION;
                                 d.dmOrientation = DMORIENT_LANDSCAPE;
                               },
                               6780, 4725, 7016, 4961, 118, 118, 287},
                      PageCase{"ListedStrip", [](DEVMODEW& d) { d.dmPaperSize = 300; }, 4488, 2126, 4724, 2362,
                               118, 118, 190},
                      PageCase{"UnlistedSizeWithoutMargins",
                               [](DEVMODEW& d) {
                                 // Paper sizes are given in tenths of a millimetre: 1000 is 100
                                 // mm, which makes 100 / 25.4 * 600 = 2362 dots. The size is not
                                 // in the driver's list, so there are no margins to take off and
                                 // both widths are equal.
                                 d.dmPaperSize = 256;
                                 d.dmPaperWidth = 1000;
                                 d.dmPaperLength = 500;
                               },
                               2362, 1181, 2362, 1181, 0, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceLibrary, APageMayBringItsOwnPaper) {
  Binding bound = bind(L"Zarn Trace 1.0");
  RecordingWriter writer;
  const DOCINFOW info = docInfo(L"Sheets");
  ASSERT_GT(bound.device->StartDocument(&info, &writer), 0);
  HGLOBAL sheet = driverDevMode(L"Zarn Trace 1.0");
  // The block stays locked until the pages are done, because StartPage is given the pointer
  // itself.
  auto* devmode = static_cast<DEVMODEW*>(GlobalLock(sheet));
  devmode->dmPaperSize = 300;
  ASSERT_EQ(bound.device->StartPage(devmode, nullptr), 1);
  EXPECT_EQ(bound.device->GetDeviceCaps(HORZRES), 4488);
  EXPECT_EQ(bound.device->EndPage(nullptr), 1);
  // Null settings mean the document's own paper, so the strip of the page before must not carry
  // over to this one.
  ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
  EXPECT_EQ(bound.device->GetDeviceCaps(HORZRES), 4725) << "the document's paper again";
  GlobalUnlock(sheet);
  GlobalFree(sheet);
  EXPECT_EQ(bound.device->EndDocument(), 1);
}

// A paper as wide as an int (a damaged paper file's) at a high resolution:
// the page's sizes stay within int.
TEST_F(DeviceLibrary, APaperAsWideAsAnIntKeepsThePageWithinInt) {
  // One paper record built by hand in the library's packed layout: the id at 0, the name left
  // empty, and seven ints from byte 132 on.
  std::vector<BYTE> record(kDriverPaperRecordBytes, 0);
  const int32_t fields[] = {INT32_MAX, 1000, 0, 0, 0, 0, 1};  // width, height, top, bottom, left, right, unit
  // Writes the int with its lowest byte first. The shift is done on the unsigned value, so a
  // negative one would be split correctly too.
  auto put = [&record](size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) record[at + i] = static_cast<BYTE>(static_cast<uint32_t>(value) >> (8 * i));
  };
  put(0, 300);
  for (size_t i = 0; i < 7; ++i) put(132 + 4 * i, fields[i]);
  ASSERT_TRUE(entry<BOOL (*)(const wchar_t*, const BYTE*, int)>("ZarnPlotorDriverSetPapers")(L"Zarn Trace 1.0",
                                                                                                record.data(), 1));
  Binding bound = bind(L"Zarn Trace 1.0");
  RecordingWriter writer;
  const DOCINFOW info = docInfo(L"Wide");
  ASSERT_GT(bound.device->StartDocument(&info, &writer), 0);
  HGLOBAL sheet = driverDevMode(L"Zarn Trace 1.0");
  auto* devmode = static_cast<DEVMODEW*>(GlobalLock(sheet));
  devmode->dmPaperSize = 300;
  devmode->dmPrintQuality = 1200;
  ASSERT_EQ(bound.device->StartPage(devmode, nullptr), 1);
  // The width of 2147483647 tenths of a millimetre would make about 10 thousand million dots at
  // 1200 dpi, far past what an int holds, so the answer is held at the largest int.
  EXPECT_EQ(bound.device->GetDeviceCaps(PHYSICALWIDTH), INT32_MAX);
  // Worked from the limited number of dots: 2147483647 * 25.4 / 1200 = 45455070.53, rounded up to
  // 45455071. The product has to be formed in something wider than an int.
  EXPECT_EQ(bound.device->GetDeviceCaps(HORZSIZE), 45455071);  // INT_MAX dots at 1200 dpi, in millimetres
  EXPECT_EQ(bound.device->EndPage(nullptr), 1);
  GlobalUnlock(sheet);
  GlobalFree(sheet);
  EXPECT_EQ(bound.device->EndDocument(), 1);
}

// ---------------------------------------------------------------- order of calls

enum class Stage { Unbound, BoundNotEnabled, Enabled, InDocument };

// One call made at a stage where it is not allowed. The stage tells how far the test takes the
// device before it makes the call.
struct OrderCase {
  const char* name;
  Stage stage;
  std::function<int(ZarnDC_Interface&)> call;
};

class DeviceCallOrder : public DeviceLibrary, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DeviceCallOrder, AnswersFailureAndChangesNothing) {
  RecordingWriter writer;
  // The unbound case takes a fresh print info and device and skips bind() altogether, since that
  // would bind and enable the device.
  Binding bound = GetParam().stage == Stage::Unbound
                      ? Binding{make<ZarnPrintInfo_Interface>(GUID_OF_PrintInfo), make<ZarnDC_Interface>(GUID_OF_ZarnDC)}
                      : bind(L"Zarn Trace 1.0");
  ZarnDC_Interface& device = *bound.device;
  // bind() leaves the device enabled, so this stage is reached by switching it off again.
  if (GetParam().stage == Stage::BoundNotEnabled) device.Enable(0);
  const DOCINFOW info = docInfo(L"Order");
  if (GetParam().stage == Stage::InDocument) {
    ASSERT_GT(device.StartDocument(&info, &writer), 0);
  }
  // Zero or less, because the calls differ in how they report failure: a refused StartDocument can
  // answer a negative number, others answer 0.
  EXPECT_LE(GetParam().call(device), 0);
  if (GetParam().stage == Stage::InDocument) {
    // The document must still end normally after the refused call, which shows that its state was
    // not disturbed. The trace is searched because a drawing call that was refused must not leave
    // a line in it.
    ASSERT_EQ(device.EndDocument(), 1);
    EXPECT_EQ(writer.bytes.find("Polyline"), std::string::npos) << writer.bytes;
  }
}

const POINT kTwoPoints[] = {{0, 0}, {10, 10}};
const POINT kBezier[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};

std::vector<OrderCase> orderCases() {
  // Static, so that the lambdas can use it without a capture and its address stays good after this
  // function has returned the cases.
  static const DOCINFOW info{20, L"doc", nullptr, nullptr, 0};
  return {
      {"DocumentOnAnUnboundDevice", Stage::Unbound, [](ZarnDC_Interface& d) { return d.StartDocument(&info, nullptr); }},
      {"DocumentOnADisabledDevice", Stage::BoundNotEnabled,
       [](ZarnDC_Interface& d) {
         RecordingWriter writer;
         return d.StartDocument(&info, &writer);
       }},
      {"DocumentWithoutInfo", Stage::Enabled,
       [](ZarnDC_Interface& d) {
         RecordingWriter writer;
         return d.StartDocument(nullptr, &writer);
       }},
      {"DocumentWithoutWriter", Stage::Enabled, [](ZarnDC_Interface& d) { return d.StartDocument(&info, nullptr); }},
      {"SecondDocument", Stage::InDocument,
       [](ZarnDC_Interface& d) {
         RecordingWriter writer;
         // This document has a writer of its own, so a device that wrongly accepted the call would
         // not write into the open document's record.
         return d.StartDocument(&info, &writer);
       }},
      {"EndDocumentWithoutOne", Stage::Enabled, [](ZarnDC_Interface& d) { return d.EndDocument(); }},
      {"PageWithoutDocument", Stage::Enabled, [](ZarnDC_Interface& d) { return d.StartPage(nullptr, nullptr); }},
      {"EndPageWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.EndPage(nullptr); }},
      {"PolylineWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.Polyline(kTwoPoints, 2); }},
      {"PolylineUnbound", Stage::Unbound, [](ZarnDC_Interface& d) { return d.Polyline(kTwoPoints, 2); }},
      {"PolygonWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.Polygon(kTwoPoints, 2); }},
      {"BezierWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.PolyBezier(kBezier, 4); }},
      {"FillRectWithoutPage", Stage::InDocument,
       [](ZarnDC_Interface& d) {
         const RECT r{0, 0, 5, 5};
         return d.FillRect(&r, 0);
       }},
      {"PathWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.BeginPath(); }},
      {"ClipResetWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.ResetClip(); }},
      {"ClipBoxWithoutPage", Stage::InDocument,
       [](ZarnDC_Interface& d) {
         RECT box;
         return d.GetClipBox(&box);
       }},
      {"SaveWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.SaveState(); }},
      {"ImageWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.DrawImage(nullptr); }},
      {"LayerWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.SetLayer(3, L"0"); }},
      {"ObjectWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.BeginObject(); }},
      {"ScaleWithoutPage", Stage::InDocument, [](ZarnDC_Interface& d) { return d.SetDrawingScale(2.0, 1); }},
      {"PenWithoutDocument", Stage::Enabled,
       [](ZarnDC_Interface& d) {
         EXTLOGPEN pen{};
         return d.SetPen(&pen);
       }},
      {"RopWithoutDocument", Stage::Enabled, [](ZarnDC_Interface& d) { return d.SetRasterOperation(kZarnRopMerge); }},
      {"BindingDuringADocument", Stage::InDocument, [](ZarnDC_Interface& d) { return d.SetDeviceHandle(nullptr); }},
      {"UnknownHandle", Stage::Unbound,
       [](ZarnDC_Interface& d) { return d.SetDeviceHandle(reinterpret_cast<HANDLE>(0x1234)); }},
      {"CapabilityUnbound", Stage::Unbound, [](ZarnDC_Interface& d) { return d.GetDeviceCaps(HORZRES); }},
  };
}

INSTANTIATE_TEST_SUITE_P(Calls, DeviceCallOrder, ::testing::ValuesIn(orderCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Inside a page: arguments the device cannot take.
TEST_F(DeviceLibrary, RefusesMalformedDrawingCallsInsideAPage) {
  Binding bound = bind(L"Zarn Trace 1.0");
  ZarnDC_Interface& device = *bound.device;
  RecordingWriter writer;
  const DOCINFOW info = docInfo(L"Malformed");
  ASSERT_GT(device.StartDocument(&info, &writer), 0);
  ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
  EXPECT_EQ(device.Polyline(nullptr, 2), 0);
  // A polyline needs two points, so the count of 1 is the largest that must be refused. The Bezier
  // call after it has 3 points, one short of the smallest valid number, 1 + 3 = 4.
  EXPECT_EQ(device.Polyline(kTwoPoints, 1), 0);
  EXPECT_EQ(device.PolyBezier(kBezier, 3), 0) << "a start point and whole triples";
  EXPECT_EQ(device.EndPath(), 0) << "no path open";
  EXPECT_EQ(device.FillPath(), 0) << "no path ended";
  EXPECT_EQ(device.SetFillMode(3), 0);
  EXPECT_EQ(device.SetRasterOperation(0), 0);
  EXPECT_EQ(device.RestoreState(7), 0) << "never saved";
  EXPECT_EQ(device.EndObject(), 0) << "no object begun";
  // Infinity is refused at the call, before it can reach any calculation with the scale.
  EXPECT_EQ(device.SetDrawingScale(std::numeric_limits<double>::infinity(), 1), 0);
  // The buffer has room for more dashes than the pen claims, so a device that did read all 17
  // would stay inside it. What is tested is the limit on the number and not an access past the
  // end.
  std::vector<BYTE> record(sizeof(EXTLOGPEN) + 20 * sizeof(DWORD));
  auto* pen = reinterpret_cast<EXTLOGPEN*>(record.data());
  pen->elpPenStyle = PS_GEOMETRIC | PS_USERSTYLE;
  pen->elpNumEntries = 17;
  EXPECT_EQ(device.SetPen(pen), 0) << "more dashes than a pen has";
  EXPECT_EQ(device.SelectClipRegion(nullptr), 0);
  EXPECT_EQ(device.WantsDrawBuffer(), 0);
  // Only the document is ended here, though the page is still open. The device closes the page
  // first and marks it as left open in the trace, which the search below looks for.
  EXPECT_EQ(device.EndDocument(), 1) << "ends the page left open too";
  EXPECT_EQ(writer.closes, 1);
  const std::string& trace = writer.bytes;
  EXPECT_NE(trace.find("EndPage left-open\nEndDocument\n"), std::string::npos) << trace;
  // A refused pen must not be recorded, so the trace may not hold the word at all.
  EXPECT_EQ(trace.find("Pen"), std::string::npos) << trace;
}

// ---------------------------------------------------------------- clip regions

// A list of polygons as the plot code builds it: the nodes' kinds given.
struct ClipList {
  // The nodes point into these vectors, so the polygons have to stay unchanged as long as the list
  // is in use. A copy of the list would still point into the original's points and nodes.
  std::vector<std::vector<POINT>> polygons;
  std::vector<ZarnClipNode> nodes;
  ClipList(std::vector<std::vector<POINT>> given, std::vector<int> kinds) : polygons(std::move(given)) {
    // Sized before the loop, because the loop takes the addresses of later nodes, and a vector
    // that grew would move them.
    nodes.resize(polygons.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      nodes[i].kind = kinds[i];
      nodes[i].count = static_cast<int>(polygons[i].size());
      nodes[i].points = polygons[i].data();
      nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
    }
  }
  // An empty list answers null, the same as no list at all.
  const ZarnClipNode* head() const { return nodes.empty() ? nullptr : nodes.data(); }
};

// The four corners in the same turning direction for every square, so the direction in the input
// never tells a hole from an outline.
std::vector<POINT> square(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// The even-odd area of polygons.
double areaOf(const std::vector<std::vector<POINT>>& polygons) {
  // Adds up the signed areas by the shoelace formula and drops the sign at the end only. A hole is
  // therefore subtracted if the record gives it in the opposite direction to its outline: 10000 -
  // 2500 = 7500 for a square of 100 with a hole of 50.
  double total = 0;
  for (const auto& polygon : polygons) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const POINT& a = polygon[i];
      const POINT& b = polygon[(i + 1) % polygon.size()];
      // Worked in double, since the product of two large coordinates would not fit into an int.
      twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    total += twice / 2;
  }
  return total < 0 ? -total : total;
}

struct RegionCase {
  const char* name;
  std::vector<std::vector<POINT>> polygons;
  // One kind for each polygon: 4 says that the next polygon belongs to the same group, 0 that the
  // group ends here. Polygons of a group are joined by the even-odd rule, and the groups are then
  // intersected.
  std::vector<int> kinds;
  double area;
  // Checked only when some point is left, so the cases with an empty result give a blank one.
  RECT box;
};

class ClipRegionFromList : public DeviceLibrary, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(ClipRegionFromList, LimitsOutputToTheCommonPartOfItsGroups) {
  const ClipList list(GetParam().polygons, GetParam().kinds);
  HZARNRGN region = createRegion(list.head());
  ASSERT_NE(region, nullptr);
  const auto polygons = polygonsOf(region);
  // The area is compared, not the points, so the library may start a polygon at any corner or
  // split the region differently as long as the covered surface is the same.
  EXPECT_DOUBLE_EQ(areaOf(polygons), GetParam().area);
  RECT box{};
  bool any = false;
  for (const auto& polygon : polygons)
    for (const POINT& p : polygon) {
      box = any ? RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                       std::max(box.bottom, p.y)}
                : RECT{p.x, p.y, p.x, p.y};
      any = true;
    }
  if (any) {
    EXPECT_EQ(box.left, GetParam().box.left);
    EXPECT_EQ(box.top, GetParam().box.top);
    EXPECT_EQ(box.right, GetParam().box.right);
    EXPECT_EQ(box.bottom, GetParam().box.bottom);
  }
  deleteRegion(region);
}

// In the case with the old clip, the second group is two squares hanging over the corners of the
// first. Cut to 0..100 they leave 20 x 20 at one corner and 20 x 20 at the other, so 400 + 400 =
// 800, and the box still spans the whole old clip.
INSTANTIATE_TEST_SUITE_P(
    Lists, ClipRegionFromList,
    ::testing::Values(
        RegionCase{"OnePolygonReplaces", {square(0, 0, 100, 50)}, {0}, 5000, {0, 0, 100, 50}},
        RegionCase{"TwoGroupsIntersect", {square(0, 0, 100, 100), square(50, 50, 150, 150)}, {0, 0}, 2500,
                   {50, 50, 100, 100}},
        RegionCase{"AGroupOfTwoWithAHole", {square(0, 0, 100, 100), square(25, 25, 75, 75)}, {4, 0}, 7500,
                   {0, 0, 100, 100}},
        RegionCase{"OldClipThenANewGroupOfTwo",
                   {square(0, 0, 100, 100), square(-10, -10, 20, 20), square(80, 80, 120, 120)},
                   {0, 4, 0},
                   800,
                   {0, 0, 100, 100}},
        RegionCase{"DisjointGroupsLeaveNothing", {square(0, 0, 10, 10), square(20, 20, 30, 30)}, {0, 0}, 0, {}},
        RegionCase{"ALastNodeOfKind4EndsItsGroup", {square(0, 0, 10, 10)}, {4}, 100, {0, 0, 10, 10}},
        RegionCase{"APolygonWithoutAreaMakesItsGroupEmpty", {square(0, 0, 10, 10), {{1, 1}, {5, 5}}}, {0, 0}, 0,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceLibrary, RegionCallsTakeNullsAndReportTheirRecordSize) {
  EXPECT_EQ(createRegion(nullptr), nullptr);
  EXPECT_EQ(regionData(nullptr, nullptr, 0), 0);
  deleteRegion(nullptr);
  const ClipList list({square(0, 0, 10, 10)}, {0});
  HZARNRGN region = createRegion(list.head());
  // One int for the number of polygons, one for the point count and four points of two ints: 4 + 4
  // + 32 = 40 bytes.
  EXPECT_EQ(regionData(region, nullptr, 0), 4 + 4 + 4 * 8);
  BYTE small[8] = {0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB};
  // A buffer that is too small still gets the needed size as its answer, so a caller can make room
  // and ask again. The bytes are set to 0xAB beforehand to show a partial write.
  EXPECT_EQ(regionData(region, small, sizeof small), 40);
  EXPECT_EQ(small[0], 0xAB) << "nothing written into a buffer too small";
  deleteRegion(region);
}

// Crossing, degenerate and extreme polygons: the region stays within the
// box common to its groups, and nothing breaks.
TEST_F(DeviceLibrary, RegionsOfArbitraryPolygonsStayInsideTheirGroupsBoxes) {
  // A fixed seed makes every run build the same polygons, so a failure can be repeated by its
  // round number.
  std::mt19937 random(20261212);
  const int extremes[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0};
  for (int round = 0; round < 200; ++round) {
    std::vector<std::vector<POINT>> polygons;
    std::vector<int> kinds;
    const int count = 1 + static_cast<int>(random() % 5);
    for (int i = 0; i < count; ++i) {
      // Between 0 and 7 points, so empty polygons, single points and lines without area turn up
      // beside real shapes.
      std::vector<POINT> polygon(random() % 8);
      for (POINT& p : polygon) {
        const bool extreme = random() % 10 == 0;
        // About one coordinate in ten is the smallest int, the largest int or zero, and the rest
        // lie between -1000 and 1000. Differences between two extremes do not fit into an int,
        // which is what this is meant to stir up.
        p.x = extreme ? extremes[random() % 3] : static_cast<int>(random() % 2001) - 1000;
        p.y = extreme ? extremes[random() % 3] : static_cast<int>(random() % 2001) - 1000;
      }
      polygons.push_back(polygon);
      kinds.push_back(random() % 2 ? kZarnClipGroupEnd : kZarnClipGroupGoesOn);
    }
    // The box of each group; the region lies in all of them.
    RECT common{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                std::numeric_limits<int>::max()};
    RECT group{0, 0, 0, 0};
    bool groupHasPoints = false;
    for (size_t i = 0; i < polygons.size(); ++i) {
      for (const POINT& p : polygons[i]) {
        group = groupHasPoints ? RECT{std::min(group.left, p.x), std::min(group.top, p.y),
                                      std::max(group.right, p.x), std::max(group.bottom, p.y)}
                               : RECT{p.x, p.y, p.x, p.y};
        groupHasPoints = true;
      }
      // A polygon whose group goes on adds to the same box. The last polygon closes its group
      // whatever its kind says, as the table of lists above expects too.
      if (kinds[i] == kZarnClipGroupGoesOn && i + 1 < polygons.size()) continue;
      // A group without points leaves the common box as it is, which makes the check looser but
      // not wrong. Groups lying apart make left greater than right, and then no point could pass,
      // so the region has to be empty.
      if (groupHasPoints)
        common = RECT{std::max(common.left, group.left), std::max(common.top, group.top),
                      std::min(common.right, group.right), std::min(common.bottom, group.bottom)};
      groupHasPoints = false;
    }
    const ClipList list(polygons, kinds);
    HZARNRGN region = createRegion(list.head());
    ASSERT_NE(region, nullptr);
    for (const auto& polygon : polygonsOf(region))
      for (const POINT& p : polygon) {
        EXPECT_GE(p.x, common.left) << "round " << round;
        EXPECT_LE(p.x, common.right) << "round " << round;
        EXPECT_GE(p.y, common.top) << "round " << round;
        EXPECT_LE(p.y, common.bottom) << "round " << round;
      }
    deleteRegion(region);
  }
}

// The plot code's round: a replacing clip, then an intersecting one built
// from the device's current clip.
TEST_F(DeviceLibrary, ADeviceClipsToARegionAndAnswersItBackForIntersecting) {
  Binding bound = bind(L"Zarn Trace 1.0");
  ZarnDC_Interface& device = *bound.device;
  RecordingWriter writer;
  const DOCINFOW info = docInfo(L"Clip");
  ASSERT_GT(device.StartDocument(&info, &writer), 0);
  ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
  RECT box{};
  EXPECT_EQ(device.GetCurrentClip(), nullptr) << "nothing clipped";
  EXPECT_EQ(device.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4725) << "the whole page";

  const ClipList replace({square(100, 100, 1100, 600)}, {0});
  // The new region goes straight to the device. The test keeps no handle to it and does not delete
  // it, unlike the regions it creates for inspection.
  EXPECT_NE(device.SelectClipRegion(createRegion(replace.head())), 0);
  const ZarnClipNode* current = device.GetCurrentClip();
  ASSERT_NE(current, nullptr);
  std::vector<std::vector<POINT>> polygons;
  std::vector<int> kinds;
  // The current clip is copied node by node, kinds included, because the list comes from the
  // device and the next selection replaces the clip it describes.
  for (const ZarnClipNode* node = current; node; node = node->next) {
    polygons.emplace_back(node->points, node->points + node->count);
    kinds.push_back(node->kind);
  }
  polygons.push_back(square(600, 0, 2000, 400));
  // Kind 0 makes the added square a group of its own, so it is intersected with the old clip.
  // Across, 100..1100 and 600..2000 share 600..1100; down, 100..600 and 0..400 share 100..400.
  kinds.push_back(0);
  const ClipList intersect(polygons, kinds);
  EXPECT_NE(device.SelectClipRegion(createRegion(intersect.head())), 0);
  EXPECT_EQ(device.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box.left, 600);
  EXPECT_EQ(box.top, 100);
  EXPECT_EQ(box.right, 1100);
  EXPECT_EQ(box.bottom, 400);

  const int saved = device.SaveState();
  ASSERT_GT(saved, 0);
  // Two groups that do not touch, so their common part is empty. The device must then draw
  // nothing, which differs from having no clip: the list is one node with no points instead of
  // null.
  const ClipList apart({square(3000, 3000, 3100, 3100), square(5000, 5000, 5100, 5100)}, {0, 0});
  EXPECT_NE(device.SelectClipRegion(createRegion(apart.head())), 0);
  EXPECT_EQ(device.GetClipBox(&box), NULLREGION);
  ASSERT_NE(device.GetCurrentClip(), nullptr) << "an empty clip is not no clip";
  EXPECT_EQ(device.GetCurrentClip()->count, 0);
  // Brings back the clip that was in force at the save, so the box starts at 600 again.
  EXPECT_EQ(device.RestoreState(saved), 1);
  EXPECT_EQ(device.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box.left, 600);
  EXPECT_EQ(device.RestoreState(saved), 0) << "a restore uses up its save";
  EXPECT_EQ(device.ResetClip(), 1);
  EXPECT_EQ(device.GetCurrentClip(), nullptr);
  EXPECT_EQ(device.EndDocument(), 1);
}

// ---------------------------------------------------------------- the trace driver

std::string goldenTrace(const char* name) {
  // Opened as binary so that line ends are compared as they are stored. A file that cannot be read
  // gives an empty string, and the comparison with a real trace then fails.
  std::ifstream file(std::string(ZARN_PLOT_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// An 8 x 8 pattern bitmap as the plot code makes them.
HBITMAP patternBitmap() {
  // CreateBitmap takes rows padded to two bytes. Eight pixels of one bit fill one byte, so every
  // second byte is filler and 8 rows need 16 bytes.
  static const BYTE rows[16] = {0xFF, 0, 0xC1, 0, 0xDD, 0, 0xDD, 0, 0xDD, 0, 0xC1, 0, 0xFF, 0, 0xFF, 0};
  return CreateBitmap(8, 8, 1, 1, rows);
}

TEST_F(DeviceLibrary, TracesASmallDocumentLineByLine) {
  RecordingWriter writer;
  SheetInfo sheet;
  // Made outside the block below and deleted after it, because the brush carries only the handle
  // and the bitmap has to exist as long as the device may use it.
  HBITMAP pattern = patternBitmap();
  {
    Binding bound = bind(L"Zarn Trace 1.0", L"COM1:");
    ZarnDC_Interface& device = *bound.device;
    device.SetParentWindow(reinterpret_cast<HWND>(0x1234));
    const DOCINFOW info = docInfo(L"Drawing1-Model", L"C:\\plots\\Drawing1-Model.plt");
    ASSERT_GT(device.StartDocument(&info, &writer), 0);
    // The answer is the operation that was in force before, so a caller can put it back later.
    EXPECT_EQ(device.SetRasterOperation(kZarnRopMerge), kZarnRopCopy);
    ASSERT_EQ(device.StartPage(nullptr, &sheet), 1);
    device.ResetClip();
    const RECT page{0, 0, device.GetDeviceCaps(HORZRES), device.GetDeviceCaps(VERTRES)};
    device.FillRect(&page, 0xFFFFFF);
    device.BeginDrawing();
    const int saved = device.SaveState();
    device.SetDrawingScale(11.811023622047244, 1);
    const ClipList clip({square(0, 0, 4000, 3000)}, {0});
    device.SelectClipRegion(createRegion(clip.head()));
    device.BeginObject();
    device.SetLayer(42, L"Frame");
    // EXTLOGPEN has room for one dash length, and this pen has two, so the buffer is made one
    // DWORD longer for the second.
    std::vector<BYTE> record(sizeof(EXTLOGPEN) + sizeof(DWORD));
    auto* pen = reinterpret_cast<EXTLOGPEN*>(record.data());
    *pen = EXTLOGPEN{PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, BS_SOLID, 0x0000FF,
                     22u << 16, 2, {5}};
    pen->elpStyleEntry[1] = 10;
    device.SetPen(pen);
    const POINT line[] = {{10, 20}, {300, 20}, {300, 400}};
    device.Polyline(line, 3);
    device.EndObject();
    const LOGBRUSH hatched{BS_HATCHED | (1u << 16), 0x00FF00, reinterpret_cast<ULONG_PTR>(pattern)};
    device.SetBrush(&hatched);
    device.SetFillMode(WINDING);
    // Shapes drawn between BeginPath and EndPath are collected, and StrokeAndFillPath then draws
    // them together with the pen, brush and fill mode set before.
    device.BeginPath();
    const POINT triangle[] = {{0, 0}, {100, 0}, {50, 80}};
    device.Polygon(triangle, 3);
    device.PolyBezier(kBezier, 4);
    device.EndPath();
    device.StrokeAndFillPath();
    ZarnDCText_Interface* text = nullptr;
    ASSERT_EQ(bound.device->QueryInterface(GUID_OF_ZarnDCText, reinterpret_cast<void**>(&text)), 0);
    LOGFONTW font{};
    font.lfHeight = -40;
    // Both angles are in tenths of a degree, so -2699 is just short of three quarters of a turn.
    // They are set alike because the letters turn with the line.
    font.lfEscapement = font.lfOrientation = -2699;
    font.lfWeight = FW_NORMAL;
    std::wcscpy(font.lfFaceName, L"Arial");
    // One advance for each of the two characters, with fractions, so rounding them on the way
    // would show in the trace.
    const double advances[] = {20.7, 19.2};
    EXPECT_EQ(text->OutputText(&font, 500, 600, L"AB", 2, advances), 1);
    text->Release();
    device.RestoreState(saved);
    device.EndPage(&sheet);
    device.EndDocument();
  }
  DeleteObject(pattern);
  EXPECT_EQ(writer.opens, 1);
  EXPECT_EQ(writer.closes, 1);
  EXPECT_EQ(writer.destination, L"C:\\plots\\Drawing1-Model.plt") << "the DOCINFO's output before the port";
  EXPECT_EQ(writer.document, L"Drawing1-Model");
  EXPECT_EQ(writer.bytes, goldenTrace("small-document.trace"));
  // Counted after the block, when the binding is gone and the text interface has been released, so
  // nothing the document made may remain.
  EXPECT_EQ(liveObjects(), liveBefore);
}

TEST_F(DeviceLibrary, TheTraceWritesToTheBoundPortWithoutAnOutputName) {
  RecordingWriter writer;
  Binding bound = bind(L"Zarn Trace 1.0", L"LPT1:");
  const DOCINFOW info = docInfo(L"Drawing2");
  ASSERT_GT(bound.device->StartDocument(&info, &writer), 0);
  ASSERT_EQ(bound.device->EndDocument(), 1);
  // Without an output name in the DOCINFO the port from the names block is the destination,
  // although the trace itself still records the output as empty.
  EXPECT_EQ(writer.destination, L"LPT1:");
  // Searching backwards from position 0 can match at the very start only, so this tests how the
  // trace begins without looking at the rest of the line.
  EXPECT_EQ(writer.bytes.rfind("StartDocument name=\"Drawing2\" output=\"\"", 0), 0u) << writer.bytes;
}

TEST_F(DeviceLibrary, ATestMakesTheTraceRefuseDocumentsAndSetsItsCapabilities) {
  Binding bound = bind(L"Zarn Trace 1.0");
  ZarnDC_Interface& device = *bound.device;
  EXPECT_EQ(device.GetDeviceCaps(kZarnCapsTextInterface), 1) << "its own answer";
  EXPECT_EQ(device.GetDeviceCaps(kZarnCapsMultiPage), 0);
  setCapability(kZarnCapsMultiPage, 1);
  setCapability(kZarnCapsTextInterface, 2);
  EXPECT_EQ(device.GetDeviceCaps(kZarnCapsMultiPage), 1);
  EXPECT_EQ(device.GetDeviceCaps(kZarnCapsTextInterface), 2);
  // A value of -1 takes the override away and the driver's own answer, 0, comes back.
  setCapability(kZarnCapsMultiPage, -1);
  EXPECT_EQ(device.GetDeviceCaps(kZarnCapsMultiPage), 0);

  RecordingWriter writer;
  const DOCINFOW info = docInfo(L"Refused");
  refuseDocuments(TRUE);
  EXPECT_LT(device.StartDocument(&info, &writer), 0);
  EXPECT_EQ(writer.opens, 0) << "a refused document opens no job";
  // The refused document must not count as open, so a page cannot start either. Once the switch is
  // off, the same device takes the document, which shows that the refusal left no trace in its
  // state.
  EXPECT_EQ(device.StartPage(nullptr, nullptr), 0);
  refuseDocuments(FALSE);
  EXPECT_GT(device.StartDocument(&info, &writer), 0);
  EXPECT_EQ(device.EndDocument(), 1);
}

TEST_F(DeviceLibrary, TheTraceSendsLayersWhenItsDriverIsToldTo) {
  Binding bound = bind(L"Zarn Trace 1.0");
  EXPECT_EQ(bound.device->GetDeviceCaps(kZarnCapsLayers), 0);
  IDriverManagement* management = nullptr;
  entry<DoZarnGetDriverManagementFunc>("DoZarnGetDriverManagement")(&management);
  IZarnDriver* driver = management->GetDriver(L"Zarn Trace 1.0");
  // The option is set on the driver after the device was bound, and the device answers with the
  // new value at once, so it must ask its driver and not keep an early copy.
  driver->SetOption(kDriverOptionIncludeLayers, 1);
  EXPECT_EQ(bound.device->GetDeviceCaps(kZarnCapsLayers), 1);
  // The management object and the driver were both handed out with a reference, so both are
  // released here; otherwise they would outlive the test.
  driver->Release();
  management->Release();
}

TEST_F(DeviceLibrary, ADeviceReleasedInsideADocumentStillClosesItsJob) {
  // Declared outside the block, because the device still writes the closing lines and closes the
  // job while it is being released.
  RecordingWriter writer;
  {
    Binding bound = bind(L"Zarn Trace 1.0");
    const DOCINFOW info = docInfo(L"Abandoned");
    ASSERT_GT(bound.device->StartDocument(&info, &writer), 0);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
  }
  EXPECT_EQ(writer.closes, 1);
  EXPECT_NE(writer.bytes.find("EndPage left-open\nEndDocument\n"), std::string::npos) << writer.bytes;
  EXPECT_EQ(liveObjects(), liveBefore);
}

// A one-bit image whose light entry the plot code marked as not drawn.
class MarkedImage : public HT_RasterImage {
 public:
  // Counts references without ever deleting the object, since it lives on the test's stack. The
  // count starts at one for the test itself and has to be back at one after the drawing.
  long addRef() override { return ++references; }
  long release() override { return --references; }
  bool isTransparent() override { return true; }
  long width() const override { return 40; }
  long height() const override { return -20; }
  int bitsPerPixel() const override { return 1; }
  int paletteCount() const override { return 2; }
  int32_t colorFormat() const override { return 0; }
  RGBQUAD paletteEntry(int index) const override {
    // RGBQUAD lists blue, green, red and a reserved byte. The first entry is pure blue, which the
    // trace writes as FF0000 with blue on top; the second has 0xFF in the reserved byte, the mark
    // for not drawn, and is written as -1.
    return index == 0 ? RGBQUAD{0xFF, 0x00, 0x00, 0x00} : RGBQUAD{0xFF, 0xFF, 0xFF, 0xFF};
  }
  int64_t imageSize() const override { return 4 * 20; }
  bool isPagedOut() const override { return false; }
  void copyBits(void*, long, long) const override {}
  // No pixels are offered, and the drawing call still has to succeed, so the trace must describe
  // the image without reading its bits.
  const BYTE* bits() override { return nullptr; }
  void setPlacement(const HT_Point2d&, const HT_Point2d&, const HT_Point2d&) override {}
  void getPlacement(HT_Point2d& origin, HT_Point2d& u, HT_Point2d& v) const override {
    origin = {100.5, 200.25};
    u = {2, 0};
    v = {0, -2};
  }
  void setClipBoundary(const HT_Point2d*, int) override {}
  bool getClipBoundary(HT_Point2d*, int& count) const override {
    // Gives the number of boundary points and leaves the array alone, so only the count may be
    // relied on; the trace writes it as boundary=5.
    count = 5;
    return true;
  }
  void setDisplay(bool, double, double, double) override {}
  bool getDisplay(bool& transparency, double& brightness, double& contrast, double& fade) const override {
    transparency = true;
    brightness = 50;
    contrast = 50;
    fade = 0;
    return true;
  }
  void reserved(void*) override {}
  HT_RasterImage* deviceAligned(double, double, double, DWORD, DWORD) override { return nullptr; }
  int bitmapInfo(BITMAPINFO*) override { return 0; }
  bool save(const wchar_t*, DWORD) override { return false; }
  HT_RasterImage* scaledCopy(int64_t, int64_t) override { return nullptr; }
  long references = 1;
};

TEST_F(DeviceLibrary, TracesAnImageByItsSizePalettePlacementAndDisplay) {
  RecordingWriter writer;
  MarkedImage image;
  {
    Binding bound = bind(L"Zarn Trace 1.0");
    const DOCINFOW info = docInfo(L"Image");
    ASSERT_GT(bound.device->StartDocument(&info, &writer), 0);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    EXPECT_EQ(bound.device->DrawImage(&image), 1);
  }
  EXPECT_EQ(image.references, 1) << "the caller keeps its reference";
  EXPECT_NE(writer.bytes.find("\nImage 40x-20 bits=1 palette=2:FF0000,-1 origin=100.5,200.25 u=2,0 v=0,-2 "
                              "boundary=5 display=1,50,50,0\n"),
            std::string::npos)
      << writer.bytes;
}

// ---------------------------------------------------------------- draw buffer

TEST_F(DeviceLibrary, ADrawBufferIsAWhitePageWithASurfaceAndAPicture) {
  auto buffer = make<ZarnDrawBuffer_Interface>(GUID_OF_ZarnDrawBuffer);
  auto device = make<ZarnDC_Interface>(GUID_OF_ZarnDC);
  // A null device and a width of zero are refused, and a refused buffer has no surface to give.
  EXPECT_EQ(buffer->Attach(nullptr, 0, 0, 10, 10, 1), 0);
  EXPECT_EQ(buffer->Attach(device.get(), 0, 0, 0, 10, 1), 0);
  EXPECT_EQ(buffer->GetSurface(1), nullptr);
  ASSERT_EQ(buffer->Attach(device.get(), 5, 6, 40, 30, 1), 1);
  EXPECT_EQ(buffer->GetWidth(), 40);
  EXPECT_EQ(buffer->GetHeight(), 30);
  auto* surface = static_cast<HDC>(buffer->GetSurface(1));
  ASSERT_NE(surface, nullptr);
  // The last pixel of a 40 x 30 page, so white here shows that the fill reaches the far corner.
  EXPECT_EQ(GetPixel(surface, 39, 29), 0xFFFFFFu);
  EXPECT_NE(buffer->GetImage(0), nullptr);
  EXPECT_EQ(device->SelectDrawBuffer(surface), 1);
  EXPECT_EQ(device->DeselectDrawBuffer(), 1);
  EXPECT_EQ(buffer->Detach(), 1);
  // Detaching gives up the picture as well, so it has to be fetched while the buffer is still
  // attached.
  EXPECT_EQ(buffer->GetImage(0), nullptr);
}

}  // namespace device_object_test
