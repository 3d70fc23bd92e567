// Automatic publishing of a drawing file with the stored settings: which
// triggers publish, when the user is asked, and which sheets go. Every
// sheet of the drawing plots on device "none", so each sheet kept says so
// once on the command line.
#include "PrintdeskTestSupport.h"
#include "printdesk/publish/AutoPublish.h"

#include <kitbase/utils/KvEdRegistry.h>
#include <testing/PageReaders.h>

#include <filesystem>

namespace {

class AutoPublishing : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    drawing = windowsPath(std::filesystem::path(zarnTestTempDir()) / "auto-plan.dxf");
    database()->writeFile(drawing.c_str());
  }
  static void store(int publishTime, int publishLayouts) {
    CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
    CKvEdRegistry key;
    ASSERT_EQ(root.openSubKey(L"autopublishoptions", key), ERROR_SUCCESS);
    key.SetValueI(L"PublishTime", publishTime);
    key.SetValueI(L"PublishLayouts", publishLayouts);
  }
  static int sheetsTried() {
    const std::wstring text = transcript();
    const std::wstring line = L"选定的布局未配置打印机。";
    int count = 0;
    for (size_t at = text.find(line); at != std::wstring::npos; at = text.find(line, at + 1)) ++count;
    return count;
  }
  int publish(int trigger) {
    zarnCommandLine().clear();
    return autoPublish(drawing.c_str(), nullptr, trigger);
  }

  std::wstring drawing;
};

TEST_F(AutoPublishing, TriggersPublishAsThePublishTimeSays) {
  struct Case {
    int publishTime;
    int trigger;
    int answer;  // the message box's, 0 when none is expected
    int status;
  } cases[] = {{0, kAutoPublishOnSave, 0, RTNORM},     {0, kAutoPublishOnClose, 0, RTCAN},
               {1, kAutoPublishOnClose, 0, RTNORM},    {1, kAutoPublishOnSave, 0, RTCAN},
               {2, kAutoPublishOnSave, IDYES, RTNORM}, {3, kAutoPublishOnClose, IDNO, RTCAN},
               {3, kAutoPublishOnSave, 0, RTCAN},      {7, kAutoPublishOnSave, 0, RTCAN},
               {3, kAutoPublishOnRequest, 0, RTNORM}};
  for (const Case& c : cases) {
    store(c.publishTime, 0);
    zarnClearMessageBoxRecords();
    if (c.answer) zarnQueueMessageBoxAnswer(c.answer);
    EXPECT_EQ(publish(c.trigger), c.status) << c.publishTime << " " << c.trigger;
    const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), c.answer ? 1u : 0u) << c.publishTime << " " << c.trigger;
    if (c.answer) {
      EXPECT_EQ(boxes[0].caption, L"自动发布");
      // Stored type 2 names no file type.
      EXPECT_EQ(boxes[0].text, L"是否使用自动发布设置将当前图形文件自动发布为  文件？");
    }
    EXPECT_EQ(sheetsTried(), c.status == RTNORM ? 1 : 0) << c.publishTime << " " << c.trigger;
  }
}

TEST_F(AutoPublishing, TheSheetChoiceKeepsModelLayoutsOrBoth) {
  for (const auto& [layouts, sheets] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}}) {
    store(0, layouts);
    EXPECT_EQ(publish(kAutoPublishOnRequest), RTNORM);
    EXPECT_EQ(sheetsTried(), sheets) << layouts;
  }
  // A drawing that cannot be read publishes nothing, and says so.
  store(0, 2);
  zarnCommandLine().clear();
  EXPECT_EQ(autoPublish(L"C:\\nowhere\\gone.dxf", nullptr, kAutoPublishOnRequest), RTCAN);
  EXPECT_EQ(sheetsTried(), 0);
  EXPECT_TRUE(printed(L"\n无法读取图形 C:\\nowhere\\gone.dxf，未自动发布。"));
  // AUTOPUBLISH in a drawing never saved.
  typeCommand(L"AUTOPUBLISH", {L""});
  EXPECT_TRUE(printed(L"，未自动发布。")) << zarnToUtf8(transcript());
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

// The host's SAVE tells the plot service, which publishes the saved drawing
// only while AUTODWFPUBLISH is 1.
TEST_F(AutoPublishing, SavingPublishesTheDrawingWhenAutodwfpublishIsOn) {
  store(0, 0);
  for (const auto& [automatic, sheets] : {std::pair{0, 0}, std::pair{1, 1}}) {
    setShort(L"AUTODWFPUBLISH", static_cast<short>(automatic));
    typeCommand(L"SAVE", {drawing});
    EXPECT_TRUE(printed(L"图形已写入")) << automatic;
    EXPECT_EQ(sheetsTried(), sheets) << automatic;
  }
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

// Publishing on close: OPEN of another drawing and QUIT close the drawing
// the user had, whose file the plot service then publishes.
TEST_F(AutoPublishing, ClosingASavedDrawingPublishesItWhenTheSettingsSaySo) {
  store(1, 0);
  setShort(L"AUTODWFPUBLISH", 1);
  typeCommand(L"SAVE", {drawing});
  EXPECT_EQ(sheetsTried(), 0) << "publish time 1 is on close";
  typeCommand(L"OPEN", {drawing});
  EXPECT_EQ(sheetsTried(), 1);
  typeCommand(L"QUIT", {});
  EXPECT_EQ(sheetsTried(), 1);
  setShort(L"AUTODWFPUBLISH", 0);
  typeCommand(L"QUIT", {});
  EXPECT_EQ(sheetsTried(), 0);
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

// AUTOPUBLISH's question names what the stored settings publish, and the
// job writes that format: one multi-sheet PDF or DWF of the drawing's
// sheets, named after the drawing and said once by its full path.
TEST_F(AutoPublishing, TheCommandNamesAndWritesTheFormatItsSettingsName) {
  const struct {
    int publishType;  // -1: none stored
    const wchar_t* prompt;
    const char* file;
  } cases[] = {{-1, L"自动发布为 各图纸页面设置中的绘图仪 或指定替代", nullptr},
               {0, L"自动发布 DWF 或指定替代", nullptr},
               {4, L"自动发布为 DWFx 或指定替代", nullptr},
               {6, L"自动发布为 PDF 或指定替代", "auto-plan.pdf"},
               {1, L"自动发布 DWF 或指定替代", "auto-plan.dwf"}};
  const std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / "auto-published";
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    store(0, 2);
    if (c.publishType >= 0) {
      CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
      CKvEdRegistry key;
      ASSERT_EQ(root.openSubKey(L"autopublishoptions", key), ERROR_SUCCESS);
      key.SetValueI(L"PublishType", c.publishType);
      // Read after the type: one multi-sheet file.
      key.SetValueI(L"PageType", 1);
    }
    zarnCommandLine().clear();
    typeCommand(L"AUTOPUBLISH", {L""});
    EXPECT_TRUE(printed(c.prompt)) << c.publishType << zarnToUtf8(transcript());
    if (!c.file) continue;
    zarnCommandLine().clear();
    EXPECT_EQ(autoPublish(drawing.c_str(), windowsPath(folder).c_str(), kAutoPublishOnRequest), RTNORM)
        << zarnToUtf8(transcript());
    const std::filesystem::path written = folder / c.file;
    EXPECT_TRUE(std::filesystem::exists(written)) << written << zarnToUtf8(transcript());
    const std::wstring line = L"打印已写入 " + zarnWidePath(written) + L"。";
    const size_t at = transcript().find(line);
    EXPECT_NE(at, std::wstring::npos) << zarnToUtf8(transcript());
    EXPECT_EQ(transcript().find(line, at + 1), std::wstring::npos) << "named once";
  }
  const ZarnPdfInfo pdf = zarnPdfInfo((folder / "auto-plan.pdf").string());
  ASSERT_TRUE(pdf.read) << pdf.error;
  EXPECT_EQ(pdf.pages, 2) << "the model and the layout";
}

}  // namespace
