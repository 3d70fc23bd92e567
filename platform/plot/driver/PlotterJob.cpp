// A plot job on a plotter driver module: the job record the library owns,
// the callback table the driver puts into it, and an image object over the
// library's raster images for entry 51.
#include "PlotterModules.h"

#include <plotbay/HdiDriver.h>
#include <plotbay/HdiJob.h>
#include <plotbay/Regions.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace zplot {

struct PlotterJob::Record {
  std::shared_ptr<PlotterModule> module;  // the driver's code stays loaded
  HT_Job job;
  HT_Job* self = &job;  // entries 5, 6 and 11 take the address of a job pointer
};

namespace {

// The image's pixels and header as entry 51 reads them, whole (no strips).
class RasterImageObject : public HT_ImageObject, public HT_ImageAccessor {
 public:
  explicit RasterImageObject(HT_RasterImage* image) : m_image(image) {
    m_header.assign((sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 3) / 4, 0);
    m_image->bitmapInfo(info());
  }

  HT_ImageAccessor* GetAccessor(double, double) override { return this; }
  const BITMAPINFO* GetBitmapInfo() override { return info(); }
  void GetPlacement(POINT* position, double* scaleX, double* scaleY) override {
    POINT corner{};
    double x = 1, y = 1;
    imagePlacement(m_image, corner, x, y);
    if (position) *position = corner;
    if (scaleX) *scaleX = x;
    if (scaleY) *scaleY = y;
  }

  int DeliversStrips() override { return 0; }
  int ReadRows(int firstRow, int rows, void* buffer) override {
    if (!buffer || rows <= 0) return 0;
    m_image->copyBits(buffer, firstRow, rows);
    return 1;
  }
  int AlphaFlag() override { return m_image->isTransparent() && info()->bmiHeader.biBitCount == 32 ? 1 : 0; }
  const void* Bits() override {
    if (const BYTE* bits = m_image->bits()) return bits;
    // Paged out: a copy of every row.
    const BITMAPINFOHEADER& header = info()->bmiHeader;
    const long rows = std::labs(static_cast<long>(header.biHeight));
    const size_t stride = (static_cast<size_t>(std::max<LONG>(header.biWidth, 0)) * header.biBitCount + 31) / 32 * 4;
    if (rows <= 0 || stride == 0) return nullptr;
    m_pixels.assign(stride * static_cast<size_t>(rows), 0);
    m_image->copyBits(m_pixels.data(), 0, rows);
    return m_pixels.data();
  }
  void Release() override {}

 private:
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(m_header.data()); }

  HT_RasterImage* m_image;
  std::vector<uint32_t> m_header;  // the header and room for 256 colours, aligned
  std::vector<BYTE> m_pixels;
};

}  // namespace

bool imagePlacement(HT_RasterImage* image, POINT& topLeft, double& scaleX, double& scaleY) {
  const double width = static_cast<double>(image->width());
  const double height = std::fabs(static_cast<double>(image->height()));
  if (!(width > 0) || !(height > 0)) return false;
  HT_Point2d origin, u, v;
  image->getPlacement(origin, u, v);
  // The outline's corners: origin is the lower left pixel's corner, u one
  // pixel along a row, v one pixel up the image.
  const double xs[4] = {origin.x, origin.x + width * u.x, origin.x + height * v.x,
                        origin.x + width * u.x + height * v.x};
  const double ys[4] = {origin.y, origin.y + width * u.y, origin.y + height * v.y,
                        origin.y + width * u.y + height * v.y};
  const double left = *std::min_element(xs, xs + 4), right = *std::max_element(xs, xs + 4);
  const double top = *std::min_element(ys, ys + 4), bottom = *std::max_element(ys, ys + 4);
  topLeft = POINT{static_cast<LONG>(std::lround(left)), static_cast<LONG>(std::lround(top))};
  scaleX = (right - left) / width;
  scaleY = (bottom - top) / height;
  return true;
}

std::unique_ptr<PlotterJob> PlotterDevice::startJob(const std::wstring& defaultOutputName) {
  auto record = std::make_unique<PlotterJob::Record>();
  record->module = m_module;
  HT_Job& job = record->job;
  job.driver = static_cast<HT_Driver*>(m_driver);
  const size_t length = std::min<size_t>(defaultOutputName.size(), MAX_PATH - 1);
  std::wmemcpy(job.defaultOutputName, defaultOutputName.c_str(), length);
  job.defaultOutputName[length] = L'\0';
  if (!job.driver->StartJob(&job) || !job.callbacks) {
    if (job.callbacks) job.driver->EndJob(&job);
    return nullptr;
  }
  return std::make_unique<PlotterJob>(std::move(record));
}

PlotterJob::PlotterJob(std::unique_ptr<Record> record) : m_record(std::move(record)) {}

PlotterJob::~PlotterJob() {
  HT_Job& job = m_record->job;
  if (job.callbacks) job.driver->EndJob(&job);
}

#define ZPLOT_TABLE (*m_record->job.callbacks)
#define ZPLOT_JOB (&m_record->job)

bool PlotterJob::wholePages() const { return ZPLOT_TABLE.pageMetafile && !ZPLOT_TABLE.polyline; }

int PlotterJob::capability(int index) { return ZPLOT_TABLE.capability ? ZPLOT_TABLE.capability(ZPLOT_JOB, index) : 0; }

bool PlotterJob::startDocument(const std::wstring& documentName, const std::wstring& outputName,
                               IPortWriter* writer) {
  if (!ZPLOT_TABLE.startDocument) return false;
  HT_DocumentInfo info;
  info.documentName = documentName.c_str();
  info.outputName = outputName.empty() ? nullptr : outputName.c_str();
  return ZPLOT_TABLE.startDocument(ZPLOT_JOB, &info, writer) != 0;
}

bool PlotterJob::beginPage() { return !ZPLOT_TABLE.beginPage || ZPLOT_TABLE.beginPage(&m_record->self) != 0; }
bool PlotterJob::endPage() { return !ZPLOT_TABLE.endPage || ZPLOT_TABLE.endPage(&m_record->self, 0) != 0; }
bool PlotterJob::endDocument() { return !ZPLOT_TABLE.endDocument || ZPLOT_TABLE.endDocument(ZPLOT_JOB) != 0; }

bool PlotterJob::setParentWindow(HWND window) {
  return !ZPLOT_TABLE.setParentWindow || ZPLOT_TABLE.setParentWindow(ZPLOT_JOB, window) != 0;
}
bool PlotterJob::resetClipWindow() {
  return !ZPLOT_TABLE.resetClipWindow || ZPLOT_TABLE.resetClipWindow(ZPLOT_JOB) != 0;
}

bool PlotterJob::setPen(const PlotterPen& pen) {
  if (!ZPLOT_TABLE.setPen) return true;
  HT_PenDescription description;
  description.flags = pen.flags & (HT_PEN_ENDCAP_MASK | HT_PEN_JOIN_MASK);
  description.width = pen.width;
  description.colour = pen.colour;
  return ZPLOT_TABLE.setPen(ZPLOT_JOB, &description) != 0;
}

bool PlotterJob::setBrush(const PlotterBrush& brush) {
  if (!ZPLOT_TABLE.setBrush) return true;
  HT_BrushRecord record;
  record.style = brush.style;
  record.colour = brush.colour;
  record.hatch = brush.hatch;
  return ZPLOT_TABLE.setBrush(ZPLOT_JOB, &record) != 0;
}

// The entry answers the previous mode.
bool PlotterJob::setFillMode(int mode) {
  if (ZPLOT_TABLE.setFillMode) ZPLOT_TABLE.setFillMode(ZPLOT_JOB, mode);
  return true;
}

// The entry answers the mode itself when it is unchanged.
bool PlotterJob::setMergeMode(int mode) {
  if (ZPLOT_TABLE.setMergeMode) ZPLOT_TABLE.setMergeMode(ZPLOT_JOB, mode);
  return true;
}

bool PlotterJob::setClip(const std::vector<std::vector<POINT>>* polygons) {
  if (!ZPLOT_TABLE.setClip) return true;
  if (!polygons) return ZPLOT_TABLE.setClip(ZPLOT_JOB, nullptr) != 0;
  // The chain points into the polygons; the driver keeps a copy of it. An
  // empty clip is a chain of one polygon without points.
  std::vector<HT_ClipRgn> chain(std::max<size_t>(1, polygons->size()));
  for (size_t i = 0; i < polygons->size(); ++i) {
    chain[i].count = static_cast<int>((*polygons)[i].size());
    chain[i].points = const_cast<POINT*>((*polygons)[i].data());
  }
  for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i].next = &chain[i + 1];
  return ZPLOT_TABLE.setClip(ZPLOT_JOB, chain.data()) != 0;
}

bool PlotterJob::polyline(const POINT* points, int count) {
  return !ZPLOT_TABLE.polyline || ZPLOT_TABLE.polyline(ZPLOT_JOB, points, count) != 0;
}
bool PlotterJob::polygon(const POINT* points, int count) {
  return !ZPLOT_TABLE.polygon || ZPLOT_TABLE.polygon(ZPLOT_JOB, points, count) != 0;
}
bool PlotterJob::beginPath() { return !ZPLOT_TABLE.beginPath || ZPLOT_TABLE.beginPath(ZPLOT_JOB) != 0; }
bool PlotterJob::endPath() { return !ZPLOT_TABLE.endPath || ZPLOT_TABLE.endPath(ZPLOT_JOB) != 0; }
bool PlotterJob::fillPath() { return !ZPLOT_TABLE.fillPath || ZPLOT_TABLE.fillPath(ZPLOT_JOB) != 0; }
bool PlotterJob::strokeAndFillPath() {
  return !ZPLOT_TABLE.strokeAndFillPath || ZPLOT_TABLE.strokeAndFillPath(ZPLOT_JOB) != 0;
}

bool PlotterJob::image(HT_RasterImage* image) {
  if (!ZPLOT_TABLE.image || !image) return true;
  RasterImageObject object(image);
  return ZPLOT_TABLE.image(ZPLOT_JOB, &object) != 0;
}

bool PlotterJob::pageMetafile(HENHMETAFILE metafile) {
  return !ZPLOT_TABLE.pageMetafile || ZPLOT_TABLE.pageMetafile(ZPLOT_JOB, metafile, L"") != 0;
}

#undef ZPLOT_TABLE
#undef ZPLOT_JOB

}  // namespace zplot
