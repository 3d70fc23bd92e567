// The port writer: raw printer jobs in chunks, printers named by port or
// name, file destinations copied at close, queued jobs sent by one worker,
// and the failures that must neither lose an existing file nor leave a
// stray one.
#include <printcore/output/ZarnWritePort.h>

#include <win32/Files.h>
#include <win32/Spooler.h>
#include <win32/Threads.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A job progress object that records what the writer tells it, and can
// hold the worker between chunks until the test lets it go.
class RecordingProgress : public IPortJobProgress {
 public:
  // A manual-reset event that starts signalled, so isCancelled passes straight through until a
  // test calls hold, and one release lets every later check pass too.
  RecordingProgress() : m_release(::CreateEventW(nullptr, TRUE, TRUE, nullptr)) {}
  ~RecordingProgress() override { ::CloseHandle(m_release); }

  // Asked while a plot is written: with false, write refuses its bytes. The job itself stays open,
  // as WritingStopsWhenTheProgressSaysSo shows.
  bool mayContinue() override { return allowWriting; }
  // Asked before a finished job is queued or copied. A false drops the job without an error
  // report.
  bool mayStart() override { return allowStart; }
  // Called from the worker's thread while the test reads the list, hence the lock here and in
  // sent.
  void jobSent(const wchar_t* destination) override {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_sent.push_back(destination);
  }
  bool isCancelled() override {
    // Counted before the wait, so a test that sees cancelChecks above 0 knows that the worker has
    // taken a job and is at, or about to reach, the event. The answer is read after the wait and
    // so reflects what the test set meanwhile.
    ++cancelChecks;
    ::WaitForSingleObject(m_release, INFINITE);
    return cancelled;
  }
  void reportError(int code) override {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_errors.push_back(code);
  }

  // Must come before the plot that is to be held; otherwise the worker may pass its checks and
  // finish first.
  void hold() { ::ResetEvent(m_release); }
  void release() { ::SetEvent(m_release); }
  // Returns a copy made under the lock, so the caller can compare it while the worker goes on
  // adding.
  std::vector<std::wstring> sent() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_sent;
  }
  std::vector<int> errors() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_errors;
  }

  // Atomic because the test's thread changes or reads these while the worker may be using them.
  std::atomic<bool> allowWriting{true};
  std::atomic<bool> allowStart{true};
  std::atomic<bool> cancelled{false};
  std::atomic<int> cancelChecks{0};

 private:
  HANDLE m_release;
  std::mutex m_mutex;
  std::vector<std::wstring> m_sent;
  std::vector<int> m_errors;
};

// Polls about every 5 ms for at least 5 seconds, 1000 times 5 ms, then asks once more after the
// last sleep. It returns as soon as the condition holds, so the long limit costs time just when a
// test fails.
template <class Condition>
bool waitFor(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

std::string bytes(size_t count, char seed) {
  std::string data(count, '\0');
  // The pattern repeats every 251 bytes, which does not divide the chunk size: 102400 leaves a
  // remainder of 243, so neighbouring chunks begin differently and a lost or swapped one is
  // noticed. Values past the char range wrap and include zero bytes, so nothing on the way may
  // treat the data as text.
  for (size_t i = 0; i < count; ++i) data[i] = static_cast<char>(seed + i % 251);
  return data;
}

// Gives each test its own folder with a printer spool, a ports folder and a temporary folder,
// reached through environment variables. Tests add printers or ports, send data with plot and look
// at the files that result.
class PortWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = zarnTestTempDir() + "/port-writer/" + test;
    // Leftovers of an earlier run would upset the job numbers and the file counts.
    fs::remove_all(root);
    spool = root + "/spool";
    fs::create_directories(spool);
    fs::create_directories(root + "/tmp");
    setenv("ZARN_SPOOL", spool.c_str(), 1);
    setenv("ZARN_PORTS", (root + "/ports").c_str(), 1);
    // An unset TMPDIR is kept as an empty string, which TearDown takes as the sign to unset it
    // again.
    m_tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", (root + "/tmp").c_str(), 1);
    // Made after the environment is set, because the writer's spool folder lies under TMPDIR and
    // making the writer already creates it.
    writer = std::make_unique<CZarnWritePort>();
    writer->setProgress(&progress);
  }
  void TearDown() override {
    // Released first: destroying the writer waits for its worker, and a worker still held by a
    // test that stopped early would block here forever.
    progress.release();
    writer.reset();
    if (m_tmpdir.empty()) unsetenv("TMPDIR"); else setenv("TMPDIR", m_tmpdir.c_str(), 1);
    unsetenv("ZARN_PORTS");
    setenv("ZARN_SPOOL", (zarnTestTempDir() + "/spool").c_str(), 1);
  }

  // A folder with a printer.ini in the spool is what makes a printer here. Its jobs arrive in the
  // same folder as job1.prn, job2.prn and so on.
  void addPrinter(const std::string& name, const std::string& ini) const {
    fs::create_directories(spool + "/" + name);
    zarnWriteFile(spool + "/" + name + "/printer.ini", ini);
  }
  void addPort(const std::string& name) const { fs::create_directories(root + "/ports/" + name); }

  // Runs a whole job and answers false at the first step that fails. After a failed write it
  // returns without closing, so the job is still open. For a printer or port, true means queued,
  // not sent; tests wait for the progress object to learn the rest.
  bool plot(const std::wstring& destination, const std::string& data, const wchar_t* doc = L"Drawing1-Model") {
    if (!writer->open(destination.c_str(), doc)) return false;
    // In pieces, as a device writes.
    for (size_t at = 0; at < data.size(); at += 70000) {
      // 70000 does not match the 102400 bytes sent at a time: 250000 bytes go in as three pieces
      // of 70000 and one of 40000, so the output chunks cannot simply mirror the input.
      const size_t piece = std::min<size_t>(70000, data.size() - at);
      if (!writer->write(data.data() + at, static_cast<unsigned>(piece))) return false;
    }
    return writer->close();
  }

  // This process's spool folder.
  std::string spoolFolder() const { return root + "/tmp/ZARN-PORT-" + std::to_string(getpid()); }

  size_t spoolFiles() const {
    const std::string folder = spoolFolder();
    // The folder may not exist, and a directory_iterator on a missing folder throws; no folder
    // counts as no files.
    if (!fs::exists(folder)) return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  std::string root;
  std::string spool;
  // Declared before the writer and so destroyed after it: the worker may call this object until
  // the writer is gone.
  RecordingProgress progress;
  std::unique_ptr<CZarnWritePort> writer;

 private:
  std::string m_tmpdir;
};

TEST_F(PortWriterTest, ARawPrinterJobGetsTheStreamInChunksOf102400Bytes) {
  addPrinter("Plotter", "[Printer]\nPort=USB001\n");
  const std::string data = bytes(250000, 'a');
  ASSERT_TRUE(plot(L"Plotter", data));
  ASSERT_TRUE(waitFor([&] { return progress.sent().size() == 1; }));
  EXPECT_EQ(progress.sent()[0], L"Plotter");
  EXPECT_EQ(zarnReadFile(spool + "/Plotter/job1.prn"), data);
  // The spool file is sent without regard to the pieces written: 102400 + 102400 + 45200 = 250000.
  EXPECT_EQ(zarnSpoolerLastJobWrites(), (std::vector<DWORD>{102400, 102400, 45200}));
  // Waited for, not checked at once, since the test may see the job reported as sent before the
  // worker has taken it off the queue and deleted its spool file.
  EXPECT_TRUE(waitFor([&] { return writer->queuedJobs() == 0 && spoolFiles() == 0; }));
  EXPECT_TRUE(progress.errors().empty());
}

TEST_F(PortWriterTest, APrinterNamedByItsPortTakesTheJob) {
  addPrinter("Plotter", "[Printer]\nPort=USB001\n");
  // Lower case on purpose: the printer's port is USB001, and the match must ignore case.
  ASSERT_TRUE(plot(L"usb001", "PG;"));
  ASSERT_TRUE(waitFor([&] { return progress.sent().size() == 1; }));
  EXPECT_EQ(zarnReadFile(spool + "/Plotter/job1.prn"), "PG;");
  EXPECT_FALSE(fs::exists(root + "/ports/USB001")) << "not written as a port";
}

TEST_F(PortWriterTest, AnOfflinePrinterIsSkippedForTheNextOneOnThatPort) {
  // The port also exists as a folder that could take the stream, but a usable printer on it comes
  // first.
  addPort("NE02:");
  addPrinter("A Offline", "[Printer]\nPort=NE02:\nOffline=1\n");
  addPrinter("B Online", "[Printer]\nPort=NE02:\n");
  ASSERT_TRUE(plot(L"NE02:", "IN;"));
  ASSERT_TRUE(waitFor([&] { return progress.sent().size() == 1; }));
  EXPECT_FALSE(fs::exists(spool + "/A Offline/job1.prn"));
  EXPECT_EQ(zarnReadFile(spool + "/B Online/job1.prn"), "IN;");
}

TEST_F(PortWriterTest, APortWithoutPrinterGetsTheStreamInAFileOfItsFolder) {
  addPort("NE04:");
  const std::string data = bytes(150000, 'p');
  ASSERT_TRUE(plot(L"NE04:", data));
  ASSERT_TRUE(waitFor([&] { return progress.sent().size() == 1; }));
  EXPECT_EQ(zarnReadFile(root + "/ports/NE04:/job1.prn"), data);
}

TEST_F(PortWriterTest, AFileDestinationIsCopiedAtCloseWithoutAWorker) {
  const std::string target = root + "/out/plot.plt";
  fs::create_directories(root + "/out");
  zarnWriteFile(target, "an older plot");
  const std::string data = bytes(120000, 'f');
  ASSERT_TRUE(plot(zarnFromUtf8(target), data));
  EXPECT_EQ(zarnReadFile(target), data) << "there when close returns";
  // A file is copied inside close, on the caller's thread. No worker is started, and jobSent is
  // not called.
  EXPECT_EQ(writer->workerState(), CZarnWritePort::kNoWorker);
  EXPECT_EQ(spoolFiles(), 0u);
  EXPECT_TRUE(progress.sent().empty());
}

TEST_F(PortWriterTest, AJobQueuedWhileAnotherIsSentGoesOutAfterIt) {
  addPrinter("Plotter", "[Printer]\nPort=USB001\n");
  // The worker will stop at its first cancel check, which leaves time to queue the second job
  // behind it.
  progress.hold();
  const std::string first = bytes(230000, '1');
  ASSERT_TRUE(plot(L"Plotter", first, L"first"));
  ASSERT_TRUE(waitFor([&] { return progress.cancelChecks > 0; })) << "the worker took the first job";
  const std::string second = bytes(5000, '2');
  ASSERT_TRUE(plot(L"Plotter", second, L"second"));
  // The job being sent still counts, and its spool file stays until it is done: one in progress
  // and one waiting make 2.
  EXPECT_EQ(writer->queuedJobs(), 2u);
  EXPECT_EQ(spoolFiles(), 2u);
  progress.release();
  ASSERT_TRUE(waitFor([&] { return progress.sent().size() == 2; }));
  EXPECT_EQ(zarnReadFile(spool + "/Plotter/job1.prn"), first);
  EXPECT_EQ(zarnReadFile(spool + "/Plotter/job2.prn"), second);
  EXPECT_TRUE(waitFor([&] { return spoolFiles() == 0; }));
  EXPECT_EQ(writer->workerState(), CZarnWritePort::kRunning) << "one worker serves every job";
}

// Small pieces are gathered before they reach the spool file; pieces of
// every size around the gathering limit arrive whole and in order.
TEST_F(PortWriterTest, PiecesOfEverySizeArriveInOrder) {
  const std::string target = root + "/pieces.plt";
  const unsigned limit = CZarnWritePort::kSpoolBufferBytes;
  // The sizes walk the edges of the buffer. 1 + 7 + (limit - 8) fills it exactly, the next 1
  // starts it anew, and the full limit after that overflows what is already there. 2 * limit + 5
  // is larger than two whole buffers.
  const unsigned sizes[] = {1, 7, limit - 8, 1, limit, 3, limit + 1, 2 * limit + 5, 9, limit - 1, 1};
  std::string expected;
  ASSERT_TRUE(writer->open(zarnFromUtf8(target).c_str(), L"doc"));
  char seed = 'A';
  for (unsigned size : sizes) {
    // A new seed for each piece makes neighbouring pieces differ, so a change of order cannot go
    // unnoticed.
    const std::string piece = bytes(size, seed++);
    ASSERT_TRUE(writer->write(piece.data(), size));
    expected += piece;
  }
  ASSERT_TRUE(writer->close());
  EXPECT_EQ(zarnReadFile(target), expected);
}

TEST_F(PortWriterTest, ASecondWriterOfTheProcessKeepsTheSpoolFolder) {
  ASSERT_TRUE(fs::exists(spoolFolder()));
  // Stands in for a queued plot. Neither making nor destroying the second writer may clear it,
  // because the first writer still uses the folder.
  zarnWriteFile(spoolFolder() + "/TempFile1-0.tmp", "queued by the first writer");
  auto second = std::make_unique<CZarnWritePort>();
  const std::wstring expected = L"\\tmp\\ZARN-PORT-" + std::to_wstring(getpid()) + L"\\";
  const std::wstring& spoolFolder = second->spoolFolder();
  // Guards the substr below: with a shorter path the start would wrap around to a huge position
  // and substr would throw.
  ASSERT_GE(spoolFolder.size(), expected.size());
  EXPECT_EQ(spoolFolder.substr(spoolFolder.size() - expected.size()), expected) << "in the temporary folder";
  second.reset();
  EXPECT_TRUE(fs::exists(this->spoolFolder() + "/TempFile1-0.tmp"));
}

// A forked child stands for a fresh process: it drops the writers it
// inherited, so that the next one it makes is its first.
void forgetInheritedWriters() {
  while (const ATOM atom = ::GlobalFindAtomW(L"ZARN-PORT")) ::GlobalDeleteAtom(atom);
}

// What another zarn left: the folders of ended processes go when the first
// writer of a process is made; those of running processes stay whole.
TEST_F(PortWriterTest, TheFirstWriterClearsOnlyTheFoldersOfEndedProcesses) {
  // Forking a child that exits at once gives a process number that is known to have ended.
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  // _exit leaves without running the test's cleanup or exit handlers, which would otherwise act on
  // the folders and state the child shares with its parent.
  if (ended == 0) _exit(0);
  // Until it is waited for, an ended child remains as a zombie and its number still counts as a
  // process.
  waitpid(ended, nullptr, 0);
  const std::string endedFolder = root + "/tmp/ZARN-PORT-" + std::to_string(ended);
  const std::string runningFolder = spoolFolder();
  // A name that fits the prefix but holds no process number must be left alone.
  const std::string notOurs = root + "/tmp/ZARN-PORT-notanumber";
  for (const std::string& folder : {endedFolder, runningFolder, notOurs}) {
    fs::create_directories(folder);
    zarnWriteFile(folder + "/TempFile9-0.tmp", "spooled");
  }
  const pid_t starting = fork();
  ASSERT_GE(starting, 0);
  if (starting == 0) {
    // The ZARN-PORT atom marks that a writer exists and is reference counted, so the helper
    // deletes until it is no longer found. With an inherited mark left, this writer would not
    // count as the first and would clear nothing.
    forgetInheritedWriters();
    { CZarnWritePort first; }
    // _exit runs no destructors. The inner block has already ended the writer, and the last check
    // below depends on that.
    _exit(0);
  }
  waitpid(starting, nullptr, 0);
  EXPECT_FALSE(fs::exists(endedFolder));
  EXPECT_TRUE(fs::exists(runningFolder + "/TempFile9-0.tmp")) << "a running process's plot is never taken";
  EXPECT_TRUE(fs::exists(notOurs + "/TempFile9-0.tmp"));
  EXPECT_FALSE(fs::exists(root + "/tmp/ZARN-PORT-" + std::to_string(starting))) << "its empty folder went with it";
}

// Another zarn starting while this one spools a plot: its writer must not
// touch the plot being written here, which is delivered whole.
TEST_F(PortWriterTest, APlotSpooledWhileAnotherProcessStartsIsDelivered) {
  const std::string target = root + "/delivered.plt";
  const std::string data = bytes(300000, 'd');
  ASSERT_TRUE(writer->open(zarnFromUtf8(target).c_str(), L"doc"));
  // The first 100000 of 300000 bytes are spooled before the other process starts and the remaining
  // 200000 after it ends, so its whole life falls inside this job.
  ASSERT_TRUE(writer->write(data.data(), 100000));
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // A fresh process: its first writer is made as printcore loads there.
    forgetInheritedWriters();
    bool ok = false;
    {
      CZarnWritePort another;
      const std::string theirs = root + "/theirs.plt";
      // The exit status is the child's one way to report: 0 requires open, write and close all to
      // succeed.
      ok = another.open(zarnFromUtf8(theirs).c_str(), L"theirs") && another.write("PG;", 3) && another.close();
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(other, &status, 0);
  // WIFEXITED comes first, because the exit status means something only if the child was not ended
  // by a signal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(zarnReadFile(root + "/theirs.plt"), "PG;");
  ASSERT_TRUE(writer->write(data.data() + 100000, 200000));
  ASSERT_TRUE(writer->close());
  EXPECT_EQ(zarnReadFile(target), data);
  EXPECT_FALSE(fs::exists(root + "/tmp/ZARN-PORT-" + std::to_string(other))) << "the other took its folder away";
}

// A second user of the machine plots after the first: each has a folder of
// their own in the shared temporary folder.
TEST_F(PortWriterTest, ASecondUserPlotsAfterTheFirst) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to run as root to become another user";
  ASSERT_TRUE(plot(zarnFromUtf8(root + "/first.plt"), "IN;"));
  // The other user passes through the test's folders and writes beside the first plot.
  for (fs::path folder = root; folder.string().size() >= zarnTestTempDir().size(); folder = folder.parent_path())
    fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(root, fs::perms::all);
  // All may write but only owners may delete, as is usual for a shared temporary folder.
  fs::permissions(root + "/tmp", fs::perms::all | fs::perms::sticky_bit);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    // Status 2 tells a failed switch from a failed plot, which gives 1.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    forgetInheritedWriters();
    bool ok = false;
    {
      CZarnWritePort theirs;
      const std::string target = root + "/second.plt";
      ok = theirs.open(zarnFromUtf8(target).c_str(), L"doc") && theirs.write("PG;", 3) && theirs.close();
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(other, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(zarnReadFile(root + "/second.plt"), "PG;");
  EXPECT_TRUE(fs::exists(spoolFolder())) << "the first user's folder is not the second's to clear";
}

TEST_F(PortWriterTest, OpenFailsWhenNoSpoolFileCanBeMade) {
  // A plain file where a folder is needed: nothing can be created below it, whatever rights the
  // test runs with.
  zarnWriteFile(root + "/a-file", "not a folder");
  setenv("TMPDIR", (root + "/a-file/tmp").c_str(), 1);
  // A new writer is needed here, since the fixture's own already has its folder from SetUp.
  CZarnWritePort homeless;
  EXPECT_FALSE(homeless.open(L"Plotter", L"doc"));
  // A failed open leaves no job, so write and close answer false as if open had not been called.
  EXPECT_FALSE(homeless.write("ab", 2));
  EXPECT_FALSE(homeless.close());
  setenv("TMPDIR", (root + "/tmp").c_str(), 1);
}

// A job opened and never closed (a document the device abandoned) leaves
// no spool file behind once the next job opens or the writer goes, and
// never goes out.
TEST_F(PortWriterTest, AJobNeverClosedLeavesNoSpoolFile) {
  const std::string abandoned = root + "/abandoned.plt";
  ASSERT_TRUE(writer->open(zarnFromUtf8(abandoned).c_str(), L"doc"));
  ASSERT_TRUE(writer->write(bytes(80000, 'a').data(), 80000));
  EXPECT_EQ(spoolFiles(), 1u);
  // Opening this job discards the abandoned one. Its own spool file goes when close has copied it,
  // which leaves 0.
  ASSERT_TRUE(plot(zarnFromUtf8(root + "/next.plt"), "PG;"));
  EXPECT_EQ(spoolFiles(), 0u);
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_EQ(zarnReadFile(root + "/next.plt"), "PG;");

  // The second way to abandon a job: no later open, just the end of the writer.
  ASSERT_TRUE(writer->open(zarnFromUtf8(abandoned).c_str(), L"doc"));
  writer.reset();
  EXPECT_EQ(spoolFiles(), 0u) << "nor when the writer goes";
  EXPECT_FALSE(fs::exists(abandoned));
}

TEST_F(PortWriterTest, WritingOrClosingWithoutOpenFails) {
  EXPECT_FALSE(writer->write("ab", 2));
  EXPECT_FALSE(writer->close());
  EXPECT_EQ(writer->queuedJobs(), 0u);
  EXPECT_EQ(writer->ready(), 1);
}

TEST_F(PortWriterTest, WritingStopsWhenTheProgressSaysSo) {
  ASSERT_TRUE(writer->open(zarnFromUtf8(root + "/stopped.plt").c_str(), L"doc"));
  EXPECT_TRUE(writer->write("ab", 2));
  progress.allowWriting = false;
  // The refused bytes are dropped and not kept for later: after close the file holds "ab" alone,
  // although writing was allowed again by then.
  EXPECT_FALSE(writer->write("cd", 2));
  progress.allowWriting = true;
  EXPECT_TRUE(writer->close());
  EXPECT_EQ(zarnReadFile(root + "/stopped.plt"), "ab");
}

// ---------------------------------------------------------------- failures

TEST_F(PortWriterTest, AFailedCopyLeavesTheOldFileWholeAndAnswersFalse) {
  const std::string target = root + "/out/plot.plt";
  fs::create_directories(root + "/out");
  zarnWriteFile(target, "an older plot");
  // The old file surviving a failed rename shows that the copy is first written under another name
  // in full and then moved over the target.
  zarnFailNextFileRename();
  EXPECT_FALSE(plot(zarnFromUtf8(target), bytes(50000, 'x')));
  EXPECT_EQ(zarnReadFile(target), "an older plot");
  EXPECT_EQ(progress.errors(), std::vector<int>{CZarnWritePort::kDestinationUnavailable});
  EXPECT_EQ(std::distance(fs::directory_iterator(root + "/out"), fs::directory_iterator()), 1) << "no partial file";
  EXPECT_EQ(spoolFiles(), 0u);
}

TEST_F(PortWriterTest, AReadOnlyPlotFileIsKeptAndTheCopyAnswersFalse) {
  const std::string target = root + "/out/kept plot.plt";
  fs::create_directories(root + "/out");
  zarnWriteFile(target, "an older plot");
  // A rename needs rights on the folder, not on the file it replaces, so the read-only mark would
  // not stop one. The refusal cannot be left to that step.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(plot(zarnFromUtf8(target), bytes(50000, 'x')));
  EXPECT_EQ(zarnReadFile(target), "an older plot");
  EXPECT_EQ(progress.errors(), std::vector<int>{CZarnWritePort::kDestinationUnavailable});
  EXPECT_EQ(std::distance(fs::directory_iterator(root + "/out"), fs::directory_iterator()), 1) << "no partial file";
  EXPECT_EQ(spoolFiles(), 0u);
}

TEST_F(PortWriterTest, ACopyIntoAMissingFolderAnswersFalse) {
  EXPECT_FALSE(plot(zarnFromUtf8(root + "/missing/plot.plt"), "PG;"));
  EXPECT_EQ(progress.errors(), std::vector<int>{CZarnWritePort::kDestinationUnavailable});
  // The writer reports the missing folder and does not create it.
  EXPECT_FALSE(fs::exists(root + "/missing"));
  EXPECT_NE(writer->lastError(), 0u) << "the plot can say why";
}

// A spool file that could not take all of the plot (a full disk) is never
// copied: the older plot stays whole, nothing partial is left, and the
// writer keeps the cause for the message.
TEST_F(PortWriterTest, AWriteThatFailsPartWayDeliversNothing) {
  const std::string target = root + "/out/plot.plt";
  fs::create_directories(root + "/out");
  zarnWriteFile(target, "an older plot");
  ASSERT_TRUE(writer->open(zarnFromUtf8(target).c_str(), L"doc"));
  ASSERT_TRUE(writer->write("IN;", 3));
  // Armed after the first three bytes were accepted, so the failure strikes a job that is already
  // under way.
  zarnFailNextFileWrite(ERROR_DISK_FULL);
  writer->write("PA0,0;", 6);  // gathered: the failure may come at close
  EXPECT_FALSE(writer->close());
  EXPECT_EQ(writer->lastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(zarnReadFile(target), "an older plot");
  EXPECT_EQ(std::distance(fs::directory_iterator(root + "/out"), fs::directory_iterator()), 1) << "no partial file";
  EXPECT_EQ(spoolFiles(), 0u);
  ASSERT_TRUE(plot(zarnFromUtf8(target), "PG;")) << "the next job starts clean";
  // The cause belongs to one job; a later good job must not show the old error.
  EXPECT_EQ(writer->lastError(), 0u);
  EXPECT_EQ(zarnReadFile(target), "PG;");
}

TEST_F(PortWriterTest, AJobThatMayNotStartIsDropped) {
  addPrinter("Plotter", "[Printer]\nPort=USB001\n");
  progress.allowStart = false;
  EXPECT_FALSE(plot(L"Plotter", "refused"));
  EXPECT_EQ(writer->queuedJobs(), 0u);
  EXPECT_EQ(spoolFiles(), 0u);
  progress.allowStart = true;
  ASSERT_TRUE(plot(L"Plotter", "accepted"));
  ASSERT_TRUE(waitFor([&] { return progress.sent().size() == 1; }));
  // The accepted job is job1.prn, so the refused one did not even use up a number at the printer.
  EXPECT_EQ(zarnReadFile(spool + "/Plotter/job1.prn"), "accepted") << "the refused job never goes out";
  EXPECT_FALSE(fs::exists(spool + "/Plotter/job2.prn"));
}

// A file destination too: the plot file an earlier plot left stays whole.
TEST_F(PortWriterTest, AFileThatMayNotStartKeepsTheEarlierPlot) {
  const std::string target = root + "/out/plot.plt";
  fs::create_directories(root + "/out");
  zarnWriteFile(target, "an older plot");
  progress.allowStart = false;
  EXPECT_FALSE(plot(zarnFromUtf8(target), "a cancelled plot"));
  EXPECT_EQ(zarnReadFile(target), "an older plot");
  EXPECT_EQ(std::distance(fs::directory_iterator(root + "/out"), fs::directory_iterator()), 1) << "no partial file";
  EXPECT_EQ(spoolFiles(), 0u);
  // A refusal is an answer, not a fault: close returns false, but reportError is not called.
  EXPECT_TRUE(progress.errors().empty()) << "nothing failed";
}

struct UnopenableCase {
  const char* name;
  const wchar_t* destination;
  // Tells whether the stream still arrives somewhere although the printer refuses to open.
  bool sent;
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const UnopenableCase& value, std::ostream* out) { *out << value.name; }

class UnopenablePrinterTest : public PortWriterTest, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenablePrinterTest, OnlyAPortIsWrittenInstead) {
  addPort("NE03:");
  // The printer sits on NE03: and refuses to open. Asked for by port, the job goes to the port
  // itself; asked for by name there is no port to fall back on, and an error is reported.
  addPrinter("Locked", "[Printer]\nPort=NE03:\nRefuseOpen=1\n");
  const fs::path cwd = fs::current_path();
  fs::current_path(root);  // where a stray file named after the printer would land
  // True in both cases, because close just queues the job. The refusal comes later, on the worker,
  // and reaches the test through reportError.
  ASSERT_TRUE(plot(GetParam().destination, "PG;"));
  // Waits for the queue to empty and not for jobSent, which is never called in the by-name case.
  ASSERT_TRUE(waitFor([&] { return writer->queuedJobs() == 0; }));
  fs::current_path(cwd);
  EXPECT_FALSE(fs::exists(root + "/Locked"));
  if (GetParam().sent) {
    EXPECT_EQ(progress.sent(), std::vector<std::wstring>{GetParam().destination});
    EXPECT_EQ(zarnReadFile(root + "/ports/NE03:/job1.prn"), "PG;");
    EXPECT_TRUE(progress.errors().empty());
  } else {
    EXPECT_TRUE(progress.sent().empty());
    EXPECT_EQ(progress.errors(), std::vector<int>{CZarnWritePort::kDestinationUnavailable});
  }
  EXPECT_EQ(spoolFiles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Destinations, UnopenablePrinterTest,
                         ::testing::Values(UnopenableCase{"ByPrinterName", L"Locked", false},
                                           UnopenableCase{"ByPort", L"NE03:", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortWriterTest, AJobWhoseSpoolFileIsGoneIsReportedAndDropped) {
  addPrinter("Plotter", "[Printer]\nPort=USB001\n");
  // With the worker held on the first job, the second stays queued and its spool file can be
  // removed before it is opened.
  progress.hold();
  ASSERT_TRUE(plot(L"Plotter", bytes(1000, 'a'), L"first"));
  ASSERT_TRUE(waitFor([&] { return progress.cancelChecks > 0; }));
  // Taken while just one job is spooled, so the first entry has to be its file. The loop below
  // finds the second by leaving this one out.
  const fs::path firstFile = fs::directory_iterator(spoolFolder())->path();
  ASSERT_TRUE(plot(L"Plotter", bytes(1000, 'b'), L"second"));
  fs::path secondFile;
  for (const auto& entry : fs::directory_iterator(spoolFolder()))
    if (entry.path() != firstFile) secondFile = entry.path();
  ASSERT_FALSE(secondFile.empty());
  fs::remove(secondFile);
  progress.release();
  ASSERT_TRUE(waitFor([&] { return writer->queuedJobs() == 0; })) << "not taken again and again";
  // The one job sent is the first; the loss of the second neither stops the worker nor counts as
  // sent.
  EXPECT_EQ(progress.sent().size(), 1u);
  EXPECT_EQ(progress.errors(), std::vector<int>{CZarnWritePort::kSpoolUnreadable});
}

TEST_F(PortWriterTest, AWriterGoingAwayStopsItsWorkerFirst) {
  addPrinter("Plotter", "[Printer]\nPort=USB001\n");
  progress.hold();
  // 300000 bytes take more than one chunk, so the job cannot be complete while the worker waits at
  // a check.
  ASSERT_TRUE(plot(L"Plotter", bytes(300000, 'z')));
  ASSERT_TRUE(waitFor([&] { return progress.cancelChecks > 0; }));
  std::atomic<bool> destroyed{false};
  // Destroying the writer blocks until the worker ends, and the worker waits for release, so the
  // reset needs its own thread or the test would hang.
  std::thread unload([&] {
    writer.reset();
    destroyed = true;
  });
  // Time for the other thread to reach the wait. If it starts late the check still passes, so a
  // slow machine cannot make this fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(destroyed.load()) << "waits for the worker";
  progress.release();
  unload.join();
  EXPECT_TRUE(destroyed.load());
  // The worker gives up the job at the check it was held at, even though cancelled stays false,
  // and the part already sent to the printer is removed.
  EXPECT_FALSE(fs::exists(spool + "/Plotter/job1.prn")) << "an unfinished job leaves nothing";
  EXPECT_TRUE(progress.sent().empty());
}

}  // namespace
