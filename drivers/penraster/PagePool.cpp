#include "PagePool.h"

#include "Pictures.h"
#include "PrintPool.h"

#include <win32/Gdi.h>

#include <system_error>
#include <thread>

namespace penraster {
namespace {

// One page in its own thread; the job waits for it before it goes on
// (end page, end document and the end of the job all wait).
class PageWorker {
 public:
  explicit PageWorker(PageRipJob page) : page_(std::move(page)) {
    thread_ = std::thread([this] {
      // The progress dialog in a thread of its own; without it the page is
      // ripped without progress and without cancel.
      CPrintPoolThread* pool = CPrintPoolThread::start();
      result_ = ripPage(page_, pool);
      if (pool) {
        pool->markDone();
        CPrintPoolThread::finish(pool);
      }
    });
  }
  ~PageWorker() { finish(); }
  PageWorker(const PageWorker&) = delete;
  PageWorker& operator=(const PageWorker&) = delete;

  int finish() {
    if (thread_.joinable()) thread_.join();
    return result_;
  }

 private:
  PageRipJob page_;
  int result_ = 0;
  std::thread thread_;
};

}  // namespace

int pageMetafile(HT_Job* job, HENHMETAFILE metafile, const wchar_t*) {
  drivers::HpglJobState* state = drivers::stateOf(job);
  if (!state || !job->driver || !job->callbacks) return 0;
  finishPage(*state);
  if (!state->writer || !state->writerOpen) return 0;
  const drivers::SettingsBlock& block = drivers::driverOf(job)->settings();
  PageRipJob page;
  page.writer = state->writer;
  page.width = job->callbacks->capability ? job->callbacks->capability(job, 8) : 0;
  page.height = job->callbacks->capability ? job->callbacks->capability(job, 10) : 0;
  page.dpi = state->dpi;
  page.colour = block.colour();
  page.compression = block.intAt(drivers::offsets::kCompression);
  page.metafile = CopyEnhMetaFileW(metafile, nullptr);
  if (!page.metafile) return 0;
  closePe(*state, page.prefix);
  leaveRaster(*state, page.prefix);
  try {
    state->pageRip = std::make_shared<PageWorker>(page);
  } catch (const std::system_error&) {
    DeleteEnhMetaFile(page.metafile);
    return 0;
  }
  // The worker owns the output from here: the driver's own end page writes nothing.
  state->writer = nullptr;
  state->writerOpen = false;
  return 1;
}

int finishPage(drivers::HpglJobState& state) {
  if (!state.pageRip) return -1;
  const int result = std::static_pointer_cast<PageWorker>(state.pageRip)->finish();
  state.pageRip.reset();
  state.pageOpen = false;
  if (!result) state.absoluteNext = true;
  return result;
}

}  // namespace penraster
