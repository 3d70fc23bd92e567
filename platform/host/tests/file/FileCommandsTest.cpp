// OPEN, SAVE, SAVEAS and QSAVE as a script uses them.
#include "HostTestSupport.h"

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <host/PickerDialogs.h>

#include <drawing/Db.h>

#include <win32/Utf16.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// Drives the host inside the test process: run() queues a script as typed input and plays it, then
// the tests compare the command line's transcript, the current document and database, and the
// files on disk. SetUp gives each test an empty folder named after it; path() and widePath() name
// the same file there, in UTF-8 for file access and in wide characters for scripts and messages.
// The transcript gathers over several runs, so a test clears it before a step whose own messages
// matter. Helpers after the fixture read the same point from a system variable and from a saved
// file's header.
class FileCommandsTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = zarnTestTempDir() + "/" + test->name();
        // Emptied first, because a file left by an earlier run, a .bak for instance, could satisfy
        // a check that this run should fail.
        ASSERT_EQ(std::system(("rm -rf '" + m_folder + "' && mkdir -p '" + m_folder + "'").c_str()), 0);
    }

    std::string path(const std::string& name) const { return m_folder + "/" + name; }
    std::wstring widePath(const std::string& name) const { return zarnFromUtf8(path(name)); }

    // Looked up on each call, so a check made after OPEN sees what is current then, not a pointer
    // taken before.
    static KvApDocument* document() { return kvDocManagerPtr()->curDocument(); }
    static OdDbDatabase* drawing() { return document()->database(); }

    // The entities of model space, by type.
    static std::vector<std::wstring> modelSpace()
    {
        // DXF type names in the iterator's order; the tests compare the whole list, so a missing,
        // extra or reordered entity fails.
        std::vector<std::wstring> types;
        OdDbBlockTableRecordPtr model = drawing()->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
            types.push_back(it->objectId().objectClass()->dxfName().str());
        return types;
    }

    // Each newline is an Enter. An empty line matters: it ends LINE's prompts or an object
    // selection, so that the next line is read as a command.
    static void run(const std::wstring& script)
    {
        input(script.c_str());
        zarnRunScript();
    }

    // A line and a circle saved as the file.
    void saveSample(const std::string& name)
    {
        run(L"LINE 0,0 10,10\n\nCIRCLE 5,5 2\nSAVEAS " + widePath(name) + L"\n");
    }

private:
    std::string m_folder;
};

TEST_F(FileCommandsTest, ADrawingSavedAndOpenedComesBack)
{
    saveSample("plan.dxf");
    EXPECT_TRUE(printed(L"Save drawing as <Drawing1.dwg>: " + widePath("plan.dxf")));
    EXPECT_EQ(drawing()->getFilename().str(), widePath("plan.dxf"));
    EXPECT_STREQ(document()->docTitle(), L"plan.dxf");

    // Erased before opening, so the two entities found afterwards can only have come from the
    // file.
    run(L"ERASE ALL\n\nOPEN " + widePath("plan.dxf") + L"\n");
    EXPECT_TRUE(printed(L"Enter name of drawing to open: " + widePath("plan.dxf")));
    EXPECT_EQ(modelSpace(), (std::vector<std::wstring>{L"LINE", L"CIRCLE"}));
    // The opened drawing takes the place of the current one instead of adding a second document.
    EXPECT_EQ(kvDocManagerPtr()->documentCount(), 1);
    EXPECT_EQ(oddbHostApplicationServices()->workingDatabase(), drawing());
    EXPECT_STREQ(document()->fileName(), widePath("plan.dxf").c_str());
    // Nothing may stay open once the commands are done; the smart pointers in modelSpace() have
    // closed what they opened by this point.
    EXPECT_EQ(drawing()->numOpenObjects(), 0);
}

TEST_F(FileCommandsTest, ABadFileLeavesTheOpenDrawingAsItWas)
{
    saveSample("good.dxf");
    const std::string good = zarnReadFile(path("good.dxf"));
    ASSERT_TRUE(zarnWriteFile(path("cut.dxf"), good.substr(0, good.size() / 2)));
    // The literal is split because a hex escape takes as many hex digits as follow: the E of ELF
    // would otherwise become part of the escape.
    ASSERT_TRUE(zarnWriteFile(path("garbage.dxf"), "\x7f" "ELF\x02\x01\x01 no drawing"));
    // The length is given because the text holds NUL bytes, where a plain C string would end. The
    // signature takes 22 bytes (18 letters and spaces, CR, LF, 0x1A, NUL), which is the byte the
    // message names; two zero bytes and "SECTION" with its NUL make 32.
    ASSERT_TRUE(zarnWriteFile(path("binary.dxf"), std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0", 32)));
    ASSERT_TRUE(zarnWriteFile(path("plan.dwg"), std::string("AC1032\0\0\0\0\x03\x00\x01", 13)));
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"cut.dxf", L"it is cut short."},
        {"garbage.dxf", L"is no group code."},
        {"binary.dxf", L"at byte 22: the file ends before its end (EOF): it is cut short."},
        {"plan.dwg", L"line 1: the file is a DWG drawing: only DXF files are read."},
        {"missing.dxf", L"Cannot find the drawing file"},
    };
    // This point is in no file, so finding it after each failed OPEN shows that the drawing in
    // memory survived, not that good.dxf was read again.
    run(L"POINT 1,2\n");
    // Kept to compare by address: a document or database replaced by an equal copy would fail too.
    KvApDocument* before = document();
    OdDbDatabase* drawingBefore = drawing();
    for (const auto& [name, message] : cases) {
        // Without this, a message from an earlier case could satisfy the checks of this one.
        zarnCommandLine().clear();
        run(L"OPEN " + widePath(name) + L"\n");
        EXPECT_TRUE(printed(message)) << name << ": " << zarnToUtf8(transcript());
        EXPECT_TRUE(printed(widePath(name))) << name << ": the message names the file";
        EXPECT_EQ(document(), before) << name;
        EXPECT_EQ(drawing(), drawingBefore) << name;
        EXPECT_EQ(modelSpace(), (std::vector<std::wstring>{L"LINE", L"CIRCLE", L"POINT"})) << name;
    }
}

TEST_F(FileCommandsTest, ADrawingOfABinaryFormIsToldAsSuchInChinese)
{
    const ScopedLanguage chinese("zh-CN");
    ASSERT_TRUE(zarnWriteFile(path("binary.dxf"), std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0", 32)));
    ASSERT_TRUE(zarnWriteFile(path("plan.dwg"), std::string("AC1032\0\0\0\0\x03\x00\x01", 13)));
    run(L"OPEN " + widePath("binary.dxf") + L"\nOPEN " + widePath("plan.dwg") + L"\n");
    EXPECT_TRUE(printed(L"第 22 字节处：文件在结尾标记（EOF）之前结束：文件不完整。")) << zarnToUtf8(transcript());
    EXPECT_TRUE(printed(L"第 1 行：文件为 DWG 图形：只能读取 DXF 文件。")) << zarnToUtf8(transcript());
}

// A binary DXF file as the oldest writers give it: no header, group codes
// in one byte, reals in eight.
TEST_F(FileCommandsTest, ABinaryDrawingOpens)
{
    // The constructor needs the count to take in the closing NUL, the last of the signature's 22
    // bytes.
    std::string bytes("AutoCAD Binary DXF\r\n\x1a\0", 22);
    // One byte of group code, then the text with its closing NUL. The code is a char, so it is
    // added as a single character and not as digits.
    const auto pair = [&bytes](char code, const std::string& text) { bytes += code + text + '\0'; };
    const auto real = [&bytes](char code, double value) {
        bytes += code;
        // Appends the eight bytes of the double as they lie in memory, with no length or
        // terminator.
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    pair(0, "SECTION");
    pair(2, "ENTITIES");
    pair(0, "LINE");
    pair(8, "WALLS");
    // From (1,2) to (4,6) the line spans 3 by 4, hence the length of 5 that LIST must print. Reals
    // read with a wrong width or byte order would not give it.
    real(10, 1.0);
    real(20, 2.0);
    real(30, 0.0);
    real(11, 4.0);
    real(21, 6.0);
    real(31, 0.0);
    pair(0, "ENDSEC");
    pair(0, "EOF");
    ASSERT_TRUE(zarnWriteFile(path("old.dxf"), bytes));
    run(L"OPEN " + widePath("old.dxf") + L"\nLIST L\n\n");
    EXPECT_EQ(modelSpace(), (std::vector<std::wstring>{L"LINE"})) << zarnToUtf8(transcript());
    EXPECT_TRUE(printed(L"Length = 5.0000")) << zarnToUtf8(transcript());
    EXPECT_TRUE(printed(L"Layer: \"WALLS\"")) << zarnToUtf8(transcript());
    EXPECT_EQ(drawing()->numOpenObjects(), 0);
}

TEST_F(FileCommandsTest, QuickSaveAsksOnlyForADrawingWithoutAName)
{
    run(L"POINT 1,1\nQSAVE " + widePath("first.dwg") + L"\n");
    EXPECT_TRUE(printed(L"Save drawing as <Drawing1.dwg>: "));
    // The content is DXF text although the name ends in .dwg; the 11 characters are the first
    // group code line and its value.
    ASSERT_EQ(zarnReadFile(path("first.dwg")).substr(0, 11), "  0\nSECTION");
    const std::string firstSave = zarnReadFile(path("first.dwg"));

    // The first save's prompt is still in the transcript and would fail the check that QSAVE asks
    // nothing now.
    zarnCommandLine().clear();
    run(L"POINT 2,2\nQSAVE\n");
    EXPECT_FALSE(printed(L"Save drawing as"));
    EXPECT_EQ(zarnReadFile(path("first.bak")), firstSave) << "the file replaced is kept";
    EXPECT_NE(zarnReadFile(path("first.dwg")), firstSave);
}

TEST_F(FileCommandsTest, SaveAsTakesTheCurrentNameOnEnterAndAddsTheExtension)
{
    run(L"SAVEAS " + widePath("plan") + L"\n");
    EXPECT_EQ(drawing()->getFilename().str(), widePath("plan.dwg"));
    zarnCommandLine().clear();
    // The empty line after SAVE accepts the name offered in angle brackets.
    run(L"POINT 3,3\nSAVE\n\n");
    EXPECT_TRUE(printed(L"Save drawing as <" + widePath("plan.dwg") + L">: "));
    // Read into a database of its own, so the check sees the file and not the drawing in memory.
    // The point was drawn after the first save, so an entity in the file shows that the second
    // save wrote it.
    OdDbDatabasePtr saved = oddbHostApplicationServices()->readFile(OdString(widePath("plan.dwg")));
    OdDbBlockTableRecordPtr model = saved->getModelSpaceId().safeOpenObject();
    EXPECT_FALSE(model->newIterator()->done());
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheFileAndTheName)
{
    saveSample("plan.dxf");
    const std::string before = zarnReadFile(path("plan.dxf"));
    zarnCommandLine().clear();
    // plan.dxf is a file: nothing can be saved inside it.
    run(L"POINT 1,1\nSAVEAS " + widePath("plan.dxf") + L"/inside.dxf\n");
    EXPECT_TRUE(printed(L"Cannot save the drawing as \"" + widePath("plan.dxf") + L"/inside.dxf\": Not a directory."))
        << zarnToUtf8(transcript());
    // The point added before the failed SAVEAS is not in this file, so equal bytes mean that it
    // was not rewritten.
    EXPECT_EQ(zarnReadFile(path("plan.dxf")), before);
    EXPECT_EQ(drawing()->getFilename().str(), widePath("plan.dxf"));
    EXPECT_STREQ(document()->docTitle(), L"plan.dxf");
}

// A name Windows refuses ("?" among them) is told and asked again: no file
// of that name is ever written, and the next answer saves.
TEST_F(FileCommandsTest, SaveAsAsksAgainForANameWindowsRefuses)
{
    const ScopedLanguage english("en");
    char folder[4096] = {};
    // The refused names have no folder, so a file wrongly written for them would land in the
    // process's current folder, not in the test's.
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    for (const std::wstring bad : {L"?", L"plan?", L"a*b", L"<x>", L"a|b", L"c:d:e"}) {
        SCOPED_TRACE(zarnToUtf8(bad));
        zarnCommandLine().clear();
        // The second line answers the repeated prompt. If the bad name were accepted or ended the
        // command, good.dxf would not become the drawing's name.
        run(L"SAVEAS " + bad + L"\n" + widePath("good.dxf") + L"\n");
        EXPECT_TRUE(printed(L"Invalid file name \"" + bad + L"\".")) << zarnToUtf8(transcript());
        EXPECT_FALSE(std::filesystem::exists(std::string(folder) + "/" + zarnToUtf8(bad) + ".dwg"));
        EXPECT_EQ(drawing()->getFilename().str(), widePath("good.dxf"));
        // remove() is true only if the file existed, so this also proves the save, and it clears
        // the way for the next round.
        ASSERT_TRUE(std::filesystem::remove(path("good.dxf")));
    }
    const ScopedLanguage chinese("zh-CN");
    zarnCommandLine().clear();
    run(L"SAVEAS ?\n" + widePath("good.dxf") + L"\n");
    EXPECT_TRUE(printed(L"无效的文件名“?”。")) << zarnToUtf8(transcript());
}

// A folder typed with its separator at the end names no drawing: it is
// refused rather than saved as a file called ".dwg" in that folder.
TEST_F(FileCommandsTest, SaveAsRefusesAFolderWithoutAName)
{
    const ScopedLanguage english("en");
    const std::wstring folder = widePath("");
    // The folder with a slash at its end, with a backslash instead, and in quotes. The message
    // must repeat each as typed, quotes included.
    for (const std::wstring& typed : {folder, folder.substr(0, folder.size() - 1) + L"\\", L"\"" + folder + L"\""}) {
        SCOPED_TRACE(zarnToUtf8(typed));
        zarnCommandLine().clear();
        run(L"SAVEAS " + typed + L"\n" + widePath("good.dxf") + L"\n");
        EXPECT_TRUE(printed(L"Invalid file name \"" + typed + L"\".")) << zarnToUtf8(transcript());
        EXPECT_FALSE(std::filesystem::exists(path(".dwg")));
        EXPECT_EQ(drawing()->getFilename().str(), widePath("good.dxf"));
        ASSERT_TRUE(std::filesystem::remove(path("good.dxf")));
    }
}

// "~" opens the file dialog, which takes the next line; cancelled, the
// command ends and nothing is written or read.
TEST_F(FileCommandsTest, TildeAtAFilePromptOpensTheFileDialog)
{
    const ScopedLanguage english("en");
    // The line after "~" goes to the dialog as the chosen file, not to the command's own prompt.
    run(L"LINE 0,0 10,10\n\nSAVEAS ~\n" + widePath("chosen.dxf") + L"\n");
    EXPECT_EQ(zarnLastPickerCall().picker, L"file");
    EXPECT_EQ(zarnLastPickerCall().flags, 1) << "a save dialog";
    EXPECT_EQ(zarnLastPickerCall().initialText, L"Save Drawing As");
    EXPECT_EQ(drawing()->getFilename().str(), widePath("chosen.dxf"));
    ASSERT_EQ(zarnReadFile(path("chosen.dxf")).substr(0, 11), "  0\nSECTION");

    run(L"ERASE ALL\n\nOPEN ~\n" + widePath("chosen.dxf") + L"\n");
    EXPECT_EQ(zarnLastPickerCall().flags, 0) << "an open dialog";
    EXPECT_EQ(modelSpace(), (std::vector<std::wstring>{L"LINE"}));

    // The point is drawn before both cancelled dialogs; it must still be there, which a drawing
    // reloaded from chosen.dxf would not show.
    run(L"POINT 1,1\nSAVEAS ~\ncancel\nOPEN ~\ncancel\n");
    EXPECT_EQ(drawing()->getFilename().str(), widePath("chosen.dxf"));
    EXPECT_EQ(modelSpace(), (std::vector<std::wstring>{L"LINE", L"POINT"})) << "the drawing as it was";
    EXPECT_FALSE(std::filesystem::exists("~.dwg"));
    EXPECT_EQ(drawing()->numOpenObjects(), 0);
}

// A point variable as GETVAR answers it.
OdGePoint3d pointVar(const wchar_t* name)
{
    // Zeroed so that a failed call, reported by the check below, does not leave the point made of
    // indeterminate values.
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM);
    return OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
}

// The point a header variable of the file holds ("$EXTMIN").
OdGePoint3d headerPoint(const std::string& file, const std::string& name)
{
    // The name is matched together with its group 9 line and the group 10 line after it, so the
    // text that follows starts at the x value.
    const std::string marker = "  9\n" + name + "\n 10\n";
    const size_t at = file.find(marker);
    EXPECT_NE(at, std::string::npos) << name;
    double x = 0, y = 0, z = 0;
    // White space in the format matches any run of it, so number padding does not matter, but the
    // 20 and 30 must be there; a value not reached stays 0.
    std::sscanf(file.c_str() + at + marker.size(), "%lf\n 20\n%lf\n 30\n%lf", &x, &y, &z);
    return OdGePoint3d(x, y, z);
}

TEST_F(FileCommandsTest, TheSavedExtentsAreThoseZarnAnswers)
{
    // With nothing drawn there are no extents to measure, yet file and variable must still agree.
    run(L"SAVEAS " + widePath("empty.dxf") + L"\n");
    EXPECT_EQ(headerPoint(zarnReadFile(path("empty.dxf")), "$EXTMIN"), pointVar(L"EXTMIN"));
    EXPECT_EQ(headerPoint(zarnReadFile(path("empty.dxf")), "$EXTMAX"), pointVar(L"EXTMAX"));

    run(L"LINE -3,1 10,10\n\nCIRCLE 5,5 7.5\nSAVEAS " + widePath("drawn.dxf") + L"\n");
    const std::string drawn = zarnReadFile(path("drawn.dxf"));
    // x comes from the line's start at -3, as the circle reaches only 5 - 7.5 = -2.5; y comes from
    // the circle, -2.5 against the line's 1.
    EXPECT_EQ(headerPoint(drawn, "$EXTMIN"), OdGePoint3d(-3, -2.5, 0));
    EXPECT_EQ(headerPoint(drawn, "$EXTMIN"), pointVar(L"EXTMIN"));
    EXPECT_EQ(headerPoint(drawn, "$EXTMAX"), pointVar(L"EXTMAX"));
}

}  // namespace

namespace {

// A name without a folder is saved in the current folder, and the drawing
// is known by its full path from then on.
TEST_F(FileCommandsTest, ARelativeNameBecomesTheFullPath)
{
    const std::string folder = zarnTestTempDir() + "/RelativeSave";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // The current folder belongs to the whole process, so it is put back right after the save,
    // before any check can end the test early.
    ASSERT_EQ(chdir(folder.c_str()), 0);
    run(L"SAVEAS plan.dxf\n");
    ASSERT_EQ(chdir(previous), 0);
    // A path completed from the current folder is expected with backslashes, unlike the full paths
    // typed with slashes in the tests above, which keep them.
    std::wstring expected = zarnFromUtf8(folder + "/plan.dxf");
    for (wchar_t& c : expected)
        if (c == L'/')
            c = L'\\';
    EXPECT_EQ(std::wstring(document()->fileName()), expected);
    EXPECT_EQ(drawing()->getFilename().str(), expected);
}

}  // namespace
