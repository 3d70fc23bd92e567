// The plot style table editor driven by script lines: opening tables and
// pen settings files, the close questions, the general tab and the form
// view's property controls, styles added, deleted and renamed.
#include "PrintdeskTestSupport.h"

#include "printdesk/plotstyle/PlotStyleSupport.h"
#include "printdesk/plotstyle/PsMainDialog.h"

#include <host/HostFunctions.h>
#include <mfc/DialogScript.h>
#include <mfc/FileDialog.h>
#include <mfc/ScriptLines.h>

namespace {

class PlotStyleEditor : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    zarnClearFileDialogRecords();
    folder = std::filesystem::path(zarnTestTempDir()) / ("editor-" + std::to_string(++editorFolder));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }
  std::wstring path(const char* name) const { return windowsPath(folder / name); }
  // A table of the kind written to the file; named tables get the styles given.
  std::wstring writeTable(const char* name, bool colorDependent, std::initializer_list<const wchar_t*> styles = {}) {
    PlotStyleTablePtr table(plotStyleService()->create(colorDependent));
    for (const wchar_t* style : styles) table->addStyle(style);
    EXPECT_TRUE(plotStyleService()->save(table.get(), OdString(path(name).c_str())));
    return path(name);
  }
  PlotStyleTablePtr read(const std::wstring& file) const {
    return PlotStyleTablePtr(plotStyleService()->open(OdString(file.c_str())));
  }
  // Runs the editor on the file with the lines; its result.
  static int edit(const std::wstring& file, const std::wstring& lines) {
    zarnQueueScriptLines(lines.c_str());
    CWnd* main = nullptr;
    return callPlotstyleEdit(&main, CString(file.c_str()));
  }
  static std::string fileText(const std::wstring& file) {
    std::string native = zarnToUtf8(file);
    std::replace(native.begin(), native.end(), '\\', '/');
    return zarnReadFile(native);
  }

  std::filesystem::path folder;
  static inline int editorFolder = 0;
};

TEST_F(PlotStyleEditor, ABlueColourForColor1IsSavedAndColor2StaysTheObjects) {
  const std::wstring file = writeTable("Zarn.ctb", true);
  EXPECT_EQ(edit(file, L"pick 1000 1\ncell 1312 0 0\npick 1301 蓝\nok\n"), IDOK);
  PlotStyleTablePtr saved = read(file);
  ASSERT_TRUE(saved);
  const KvPlotStyleData& first = *saved->styleAt(0)->data();
  EXPECT_TRUE(first.flags & KvPlotStyleData::kExplicitColor);
  EXPECT_EQ(first.red(), 0);
  EXPECT_EQ(first.green(), 0);
  EXPECT_EQ(first.blue(), 255);
  EXPECT_FALSE(saved->styleAt(1)->data()->flags & KvPlotStyleData::kExplicitColor);
}

}  // namespace
