// IT_Driver: devices of the list files registered with the host's manager.
#include "DriverFixture.h"

#include <win32/GlobalMemory.h>
#include <win32/Profile.h>

#include <cstring>

namespace driverstest {
namespace {

using Registration = DriverModule;

// A null driver gives a readable name, so a comparison fails with a message instead of calling
// through a null pointer.
std::wstring nameOf(HT_Driver* driver) { return driver ? driver->GetName() : L"(none)"; }

TEST_F(Registration, EveryDeviceAfterTheFirstSectionIsADriver) {
  // The first section is a heading for the list and is skipped whatever it is called. Cutter has
  // no keys at all and still becomes a driver.
  writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\nName=HPGL 1.0\r\n[Cutter]\r\n");
  ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  ASSERT_EQ(manager_.drivers.size(), 2u);
  EXPECT_EQ(nameOf(driver(0)), L"HPGL 1.0");
  EXPECT_EQ(nameOf(driver(1)), L"Zarn HPGL 1.0");  // no "Name": the default
  EXPECT_STREQ(driver(0)->GetFileName(), L"HPGL.hdi");
  EXPECT_STREQ(driver(0)->GetVersion(), L"3.01");
  EXPECT_EQ(driver(0)->GetDriverKind(), 0);
}

TEST_F(Registration, AListWithOneSectionOrNoneRegistersNothing) {
  // The only section looks like a device, but being the first it is skipped. Registering still
  // succeeds with 1, as it does below for an empty list and for one that does not exist.
  writeApp("hpgl.ini", "[HPGL 1.0]\r\nName=HPGL 1.0\r\n");
  EXPECT_EQ(registerWith(L"HPGL.hdi"), 1);
  EXPECT_TRUE(manager_.drivers.empty());
  writeApp("hpgl.ini", "");
  EXPECT_EQ(registerWith(L"HPGL.hdi"), 1);
  EXPECT_TRUE(manager_.drivers.empty());
  std::filesystem::remove(appFile("hpgl.ini"));
  EXPECT_EQ(registerWith(L"HPGL.hdi"), 1);
  EXPECT_TRUE(manager_.drivers.empty());
}

TEST_F(Registration, TheHintSectionIsNeverADeviceWhereverItStands) {
  // The output prompt appends its section to a list that lacked it.
  writeApp("hpgl2.ini", "[Header]\r\n[HPGL-2 1.0]\r\nName=HPGL-2 1.0\r\n[hppg2base]\r\nHPGL2SaveNotHint=1\r\n");
  ASSERT_EQ(registerWith(L"HPGL2.hdi"), 1);
  ASSERT_EQ(manager_.drivers.size(), 1u);
  EXPECT_EQ(nameOf(driver(0)), L"HPGL-2 1.0");
}

TEST_F(Registration, NullArgumentsAndOtherMessages) {
  IT_DriverFunc entry = entryOf(L"HPGL.hdi");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(IT_DRIVER_REGISTER, nullptr), 0);
  EXPECT_EQ(entry(IT_DRIVER_RELEASE, nullptr), 0);
  // A message that is neither of the two known ones is answered with 1 and its argument is not
  // looked at, even when it is null.
  EXPECT_EQ(entry(7, nullptr), 1);
}

TEST_F(Registration, ReleaseDestroysTheDriverThenTellsTheManager) {
  writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\n");
  ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  ASSERT_EQ(manager_.drivers.size(), 1u);
  HT_Driver* registered = driver(0);
  HT_DriverRelease release{&manager_, registered};
  EXPECT_EQ(entry_(IT_DRIVER_RELEASE, &release), 1);
  // The driver has just been destroyed, so it must leave the list before anything else walks over
  // it.
  manager_.drivers.clear();
  ASSERT_EQ(manager_.released.size(), 1u);
  // Only the address is compared here; the object behind it no longer exists.
  EXPECT_EQ(manager_.released[0], registered);

  // With no driver there is nothing to destroy, yet the manager is told all the same and receives
  // the null pointer.
  HT_DriverRelease onlyNotify{&manager_, nullptr};
  EXPECT_EQ(entry_(IT_DRIVER_RELEASE, &onlyNotify), 1);
  ASSERT_EQ(manager_.released.size(), 2u);
  EXPECT_EQ(manager_.released[1], nullptr);
}

struct KindCase {
  // GoogleTest finds this by the argument type and prints the case by its name instead of dumping
  // its bytes.
  friend void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* section;
  bool oce;
};

class DriverKinds : public DriverModule, public ::testing::WithParamInterface<KindCase> {};

// COceDriver only differs in its class; its deleting destructor names it.
bool isOce(HT_Driver* driver) { return std::string(typeid(*driver).name()).find("COceDriver") != std::string::npos; }

TEST_P(DriverKinds, OceSectionsGiveCOceDriver) {
  // The device section carries no keys, so the class can depend on the section name alone, and the
  // driver name below is the default.
  writeApp("hpgl2.ini", std::string("[HPPG2Base]\r\n[") + GetParam().section + "]\r\n");
  ASSERT_EQ(registerWith(L"HPGL2.hdi"), 1);
  ASSERT_EQ(manager_.drivers.size(), 1u);
  EXPECT_EQ(isOce(driver(0)), GetParam().oce);
  EXPECT_STREQ(driver(0)->GetFileName(), L"HPGL2.hdi");
  EXPECT_EQ(nameOf(driver(0)), L"ZARN HPGL/2 1.0");
}

// The word has to stand in capitals at the very start of the section name. Lower case fails, and
// so does the same word after other characters.
INSTANTIATE_TEST_SUITE_P(Sections, DriverKinds,
                         ::testing::Values(KindCase{"Capitals", "OCE 9400", true}, KindCase{"Lower", "oce 9400", false},
                                           KindCase{"LeadingBlank", "x OCE", false},
                                           KindCase{"Other", "DesignJet", false}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(Registration, QueryInterfaceAnswersOnlyTheDriverInterface) {
  writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\n");
  ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  void* object = nullptr;
  EXPECT_EQ(driver(0)->QueryInterface(IID_HT_Driver, &object), 1);
  EXPECT_EQ(object, static_cast<void*>(driver(0)));
  GUID other = IID_HT_Driver;
  // Flipping one bit gives an identifier that is as close as possible to the right one without
  // being equal.
  other.Data1 ^= 1;
  // A recognisable start value: a refused query must leave the caller's pointer as it was, not set
  // it to null.
  void* untouched = &object;
  EXPECT_EQ(driver(0)->QueryInterface(other, &untouched), 0);
  EXPECT_EQ(untouched, static_cast<void*>(&object));
}

}  // namespace
}  // namespace driverstest

namespace driverstest {
namespace {

// The files the build ships beside zarn, as a fresh zarn finds them.
class ShippedFiles : public ::testing::Test {
 protected:
  // Goes through entry_, so entry_ must still belong to the module that made the drivers in the
  // list. With an empty list it does nothing.
  void TearDown() override {
    for (HT_Driver* driver : manager_.drivers) {
      HT_DriverRelease release{&manager_, driver};
      entry_(IT_DRIVER_RELEASE, &release);
    }
  }
  RecordingManager manager_;
  IT_DriverFunc entry_ = nullptr;
};

TEST_F(ShippedFiles, EachModuleRegistersItsDeviceWithTheShippedPapers) {
  const std::pair<const wchar_t*, const wchar_t*> modules[] = {{L"HPGL.hdi", L"HPGL 1.0"},
                                                               {L"HPGL2.hdi", L"HPGL-2 1.0"}};
  for (const auto& [module, device] : modules) {
    const std::wstring path = zarnFromUtf8(zarnExecutableFolder()) + L"\\Drivers\\" + module;
    // Kept in the fixture rather than in a local, because TearDown releases the drivers through
    // the same module.
    entry_ = reinterpret_cast<IT_DriverFunc>(GetProcAddress(LoadLibraryW(path.c_str()), "IT_Driver"));
    ASSERT_NE(entry_, nullptr);
    ASSERT_EQ(entry_(IT_DRIVER_REGISTER, &manager_), 1);
    ASSERT_EQ(manager_.drivers.size(), 1u) << "one device in the list of " << zarnToUtf8(module);
    HT_Driver* driver = manager_.drivers[0];
    EXPECT_EQ(std::wstring(driver->GetName()), device);
    // Without a buffer the call only returns the number of papers. The second call fills a buffer,
    // which needs kPaperRecordBytes for each of them.
    const int count = driver->DeviceCapabilities(19, nullptr, nullptr);
    ASSERT_EQ(count, 10);  // ISO A4 to A0, ANSI A to E
    std::vector<BYTE> records(static_cast<size_t>(count) * kPaperRecordBytes);
    driver->DeviceCapabilities(19, records.data(), nullptr);
    const PaperSize a4 = HT_DecodePaper(records.data());
    EXPECT_EQ(a4.id, 9);
    EXPECT_EQ(a4.name, L"ISO A4");
    // Sizes are in tenths of a millimetre: A4 is 210 by 297 mm.
    EXPECT_EQ(a4.width, 2100);
    EXPECT_EQ(a4.length, 2970);
    // The last of the ten records, at index 9. ANSI E is 34 by 44 inches, which is 863.6 by 1117.6
    // mm.
    const PaperSize ansiE = HT_DecodePaper(records.data() + 9 * kPaperRecordBytes);
    EXPECT_EQ(ansiE.name, L"ANSI E");
    EXPECT_EQ(ansiE.width, 8636);
    EXPECT_EQ(ansiE.length, 11176);
    // Called by hand because the next round replaces entry_ and expects exactly one driver in the
    // list. Clearing the list afterwards keeps the fixture's own TearDown from releasing the same
    // drivers again.
    TearDown();
    manager_.drivers.clear();
  }
}

}  // namespace
}  // namespace driverstest
