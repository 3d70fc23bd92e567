// The bounded archive reader and the all-or-nothing file writer that every
// plot file of printcore goes through.
#include "ArchiveBytes.h"
#include "PrintcoreTestSupport.h"

#include <printcore/files/ArchiveReader.h>
#include <printcore/files/AtomicFileWriter.h>

#include <win32/Files.h>
#include <win32/Profile.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class PlotFiles : public PrintcoreTest {
 protected:
  void SetUp() override {
    PrintcoreTest::SetUp();
    native_ = folder("files");
  }
  void TearDown() override {
    // Disarms faults a test set but did not use up, which would otherwise strike a write or rename
    // of a later test.
    zarnFailNextFileWrite(ERROR_SUCCESS);
    zarnFailNextFileRename(ERROR_SUCCESS);
    PrintcoreTest::TearDown();
  }
  // The same file in two spellings: native for the test's own reading and writing, path for the
  // code under test.
  std::string native(const std::string& name) const { return native_ + "/" + name; }
  std::wstring path(const std::string& name) const { return windows(native(name)); }
  // Everything in the folder but the files named.
  size_t filesInFolder() const {
    // Counts every entry, the target included: 1 means the target stands alone, 0 that the folder
    // is empty.
    return static_cast<size_t>(std::distance(fs::directory_iterator(native_), fs::directory_iterator()));
  }

  std::string native_;
};

// Turns a thrown archive exception into its cause, and a call that does not throw into none. MFC
// throws these by pointer, so the handler reads the cause first and then deletes the object.
int archiveCause(const std::function<void()>& call) {
  try {
    call();
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return CArchiveException::none;
}

TEST_F(PlotFiles, TheReaderRefusesCountsTheFileCannotHold) {
  // Four bytes of count and ten of data, so ten are left once the count is read.
  zarnWriteFile(native("counts"), ArchiveBytes().i32(3).raw(std::string(10, 'r')).bytes());
  ArchiveReader reader;
  ASSERT_TRUE(reader.open(path("counts").c_str()));
  int32_t count = 0;
  reader.archive() >> count;
  EXPECT_EQ(reader.bytesLeft(), 10u);
  EXPECT_EQ(archiveCause([&] { reader.requireRecords(count, 3); }), CArchiveException::none) << "9 of 10 bytes";
  // 3 records of 4 bytes need 12, and 10 are left.
  EXPECT_EQ(archiveCause([&] { reader.requireRecords(count, 4); }), CArchiveException::endOfFile);
  // Cut to 32 bits this count would be -1 and pass like the negative one below, so the check has
  // to keep the full width.
  EXPECT_EQ(archiveCause([&] { reader.requireRecords(0x7FFFFFFFFFFFLL, 164); }), CArchiveException::endOfFile);
  EXPECT_EQ(archiveCause([&] { reader.requireRecords(-5, 164); }), CArchiveException::none) << "nothing asked";
  EXPECT_EQ(archiveCause([&] { reader.readBytes(11); }), CArchiveException::endOfFile);
  EXPECT_EQ(reader.readBytes(10), std::string(10, 'r')) << "a refused read reads nothing";
  EXPECT_EQ(reader.bytesLeft(), 0u);
}

TEST_F(PlotFiles, TheReaderOpensOnlyWhatExists) {
  ArchiveReader reader;
  EXPECT_FALSE(reader.open(path("missing").c_str()));
  EXPECT_FALSE(reader.open(nullptr));
}

// While files are kept, a file is read from the disk once and read again
// only when it changed: rewritten through the writer, or by another
// program to another size. Outside, every open reads it.
TEST_F(PlotFiles, KeptFilesAreReadOnceUntilTheyChange) {
  zarnWriteFile(native("kept"), ArchiveBytes().i32(1).bytes());
  auto valueRead = [&] {
    ArchiveReader reader;
    // A file that does not open leaves the 0, a value none of the files written here starts with.
    int32_t value = 0;
    if (reader.open(path("kept").c_str())) reader.archive() >> value;
    return value;
  };
  // The counter is static and may already have moved, so the test works with differences from this
  // mark.
  int reads = ArchiveReader::diskReads();
  // Gives the disk reads since the last call and moves the mark, so each call answers for its own
  // stretch only.
  auto newReads = [&reads] {
    const int now = ArchiveReader::diskReads();
    const int made = now - reads;
    reads = now;
    return made;
  };
  {
    ArchiveFilesKept kept;
    EXPECT_EQ(valueRead(), 1);
    EXPECT_EQ(valueRead(), 1);
    EXPECT_EQ(newReads(), 1);
    {
      ArchiveFilesKept nested;
      EXPECT_EQ(valueRead(), 1);
    }
    EXPECT_EQ(valueRead(), 1);
    EXPECT_EQ(newReads(), 0) << "an inner scope ending keeps the files";
    // The new content is four bytes like the old, so the size cannot give the change away; the
    // writer's replacement has to be noticed in another way.
    AtomicFileWriter writer(path("kept").c_str());
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write([](CArchive& archive) { archive << static_cast<int32_t>(2); }));
    EXPECT_EQ(valueRead(), 2);
    EXPECT_EQ(newReads(), 1);
    // Written past the writer, and now eight bytes instead of four, so the changed size tells.
    zarnWriteFile(native("kept"), ArchiveBytes().i32(3).i32(0).bytes());
    EXPECT_EQ(valueRead(), 3);
    EXPECT_EQ(newReads(), 1);
    fs::remove(native("kept"));
    EXPECT_EQ(valueRead(), 0) << "a file gone is gone";
  }
  zarnWriteFile(native("kept"), ArchiveBytes().i32(4).bytes());
  EXPECT_EQ(valueRead(), 4);
  EXPECT_EQ(valueRead(), 4);
  // The mark was last moved before the removal, so the 2 also shows that the failed open counted
  // as no disk read.
  EXPECT_EQ(newReads(), 2);
}

TEST_F(PlotFiles, TheWriterReplacesTheTargetWhenComplete) {
  zarnWriteFile(native("target"), "old contents");
  AtomicFileWriter writer(path("target").c_str());
  ASSERT_TRUE(writer.open());
  EXPECT_NE(std::wstring(writer.newFilePath()), path("target"));
  // Stored low byte first: 61 62 63 64 in hex, which reads "abcd" below.
  writer.archive() << static_cast<int32_t>(0x64636261);
  EXPECT_EQ(zarnReadFile(native("target")), "old contents") << "untouched until the end";
  EXPECT_TRUE(writer.commit());
  EXPECT_EQ(zarnReadFile(native("target")), "abcd");
  EXPECT_EQ(filesInFolder(), 1u) << "no new file left beside it";
}

// Each way a write can fail leaves the old file byte for byte and nothing beside it.
struct WriterFault {
  const char* name;
  std::function<void()> arm;
  // GoogleTest finds this by argument lookup and prints the name instead of the object's raw
  // bytes.
  friend void PrintTo(const WriterFault& fault, std::ostream* out) { *out << fault.name; }
};

class WriterFaults : public PlotFiles, public ::testing::WithParamInterface<WriterFault> {};

TEST_P(WriterFaults, LeaveTheOldFileAsItWas) {
  const std::string old = "the old file, whole";
  zarnWriteFile(native("target"), old);
  AtomicFileWriter writer(path("target").c_str());
  ASSERT_TRUE(writer.open());
  // Armed after open, so the fault meets the writing or the rename and not the creation of the new
  // file.
  GetParam().arm();
  // Three buffers' worth cannot wait in one buffer until the end, so data goes to the disk in
  // mid-write.
  const std::string big(3 * AtomicFileWriter::kBufferSize, 'n');
  EXPECT_FALSE(writer.write([&](CArchive& archive) { archive.Write(big.data(), static_cast<UINT>(big.size())); }));
  EXPECT_EQ(zarnReadFile(native("target")), old);
  EXPECT_EQ(filesInFolder(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Writer, WriterFaults,
    ::testing::Values(WriterFault{"FirstWrite", [] { zarnFailNextFileWrite(ERROR_DISK_FULL); }},
                      WriterFault{"PartWay", [] { zarnFailFileWriteAfter(1, ERROR_DISK_FULL); }},
                      WriterFault{"LastWrite", [] { zarnFailFileWriteAfter(2, ERROR_DISK_FULL); }},
                      WriterFault{"Rename", [] { zarnFailNextFileRename(ERROR_ACCESS_DENIED); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotFiles, AnExceptionOfTheWritingIsAFailureAndDropsTheNewFile) {
  zarnWriteFile(native("target"), "old");
  AtomicFileWriter writer(path("target").c_str());
  ASSERT_TRUE(writer.open());
  // The exception stays inside write, which answers false; the test would fail if it came out
  // here.
  EXPECT_FALSE(writer.write([](CArchive&) { AfxThrowArchiveException(CArchiveException::genericException); }));
  EXPECT_EQ(zarnReadFile(native("target")), "old");
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(PlotFiles, AWriterThatIsNotCommittedLeavesNothing) {
  {
    AtomicFileWriter writer(path("fresh").c_str());
    ASSERT_TRUE(writer.open());
    writer.archive() << static_cast<int32_t>(1);
  }
  // Counted after the inner block, because it is the writer's destructor that removes the new
  // file.
  EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(PlotFiles, TheWriterCannotCreateInAMissingFolderOrForNoName) {
  AtomicFileWriter missing(path("no-folder\\target").c_str());
  EXPECT_FALSE(missing.open());
  AtomicFileWriter unnamed(L"");
  EXPECT_FALSE(unnamed.open());
}

TEST_F(PlotFiles, TheNewFileCanBeFilledByProfileCalls) {
  zarnWriteFile(native("presets.ini"), "[Old]\nkey=1\n");
  AtomicFileWriter writer(path("presets.ini").c_str());
  // Unlike open, this is used where the content comes through the path and not through the
  // archive.
  ASSERT_TRUE(writer.openPath());
  EXPECT_TRUE(WritePrivateProfileStringW(L"New", L"key", L"2", writer.newFilePath()));
  EXPECT_TRUE(writer.commit());
  // The section Old is gone, so the new file starts empty and not as a copy of the target. The
  // line ends are those of the profile call.
  EXPECT_EQ(zarnReadFile(native("presets.ini")), "[New]\r\nkey=2\r\n");
}

}  // namespace
