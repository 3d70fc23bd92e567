#pragma once
// The half every vector output shares (metafiles and packages): it keeps
// the drawing state the device sends (pen, brush, fill mode, raster
// operation, clip, saved states), turns each drawing call into figures in
// sheet coordinates (dots from the sheet's top-left corner, the printable
// area's offset added), collects the figures of a path, turns text into
// filled outlines and images into pictures of the dots they cover, and
// writes the document's files through the port writer when it ends.
// A format supplies what a sheet holds (openSheet ... closeSheet) and the
// files a document makes of its sheets.
#include "DeviceOutput.h"
#include "DocumentFile.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zplot {

// A run of points: lines from point to point, or a Bézier chain (a start
// point then three points a curve). A closed figure ends where it began.
struct VectorFigure {
  std::vector<POINT> points;
  bool bezier = false;
  bool closed = false;
};
using VectorFigures = std::vector<VectorFigure>;

struct VectorState {
  DevicePen pen;
  DeviceBrush brush;
  int fillMode = ALTERNATE;
  int rop = kZarnRopCopy;
  std::optional<ClipPolygons> clip;  // sheet coordinates; none: the whole sheet
  uint64_t clipGeneration = 0;       // changes whenever the clip may have
};

// What one drawing call does with its figures.
struct VectorPaint {
  bool stroke = false;  // outlined with the state's pen
  bool fill = false;    // filled with `brush` by the state's fill mode
  DeviceBrush brush;    // the state's brush, or a solid colour (rectangles, text)
};

// An image as the dots it covers: `width` x `height` pixels over `box`,
// each `step` x `step` dots (the last row and column cut to the box), rows
// top-down, 0x00RRGGBB, with a mask of the pixels it paints.
struct VectorPicture {
  RECT box{};
  int step = 1;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  std::vector<bool> painted;

  // The dots of pixels [x0, x1) x [y0, y1).
  RECT dots(int x0, int y0, int x1, int y1) const {
    return RECT{box.left + x0 * step, box.top + y0 * step, std::min<LONG>(box.left + x1 * step, box.right),
                std::min<LONG>(box.top + y1 * step, box.bottom)};
  }

  // Calls draw(x0, y, x1) for each run [x0, x1) of painted pixels of row y,
  // each run of one colour when `oneColour`: what the image leaves out
  // stays as it is.
  template <typename Draw>
  void forEachPaintedRun(bool oneColour, Draw draw) const {
    for (int y = 0; y < height; ++y) {
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
      for (int x = 0; x < width;) {
        if (!painted[row + static_cast<size_t>(x)]) {
          ++x;
          continue;
        }
        const uint32_t colour = rgb[row + static_cast<size_t>(x)];
        int end = x + 1;
        while (end < width && painted[row + static_cast<size_t>(end)] &&
               (!oneColour || rgb[row + static_cast<size_t>(end)] == colour))
          ++end;
        draw(x, y, end);
        x = end;
      }
    }
  }

  // Calls draw(x0, y0, x1, y1) for blocks [x0, x1) x [y0, y1) that together
  // are the painted pixels: rows whose runs lie alike (the body of a picture
  // cut at its edges) make one block, not a bitmap each.
  template <typename Draw>
  void forEachPaintedBlock(Draw draw) const {
    std::map<std::pair<int, int>, std::pair<int, int>> open;  // run -> first row, row after
    forEachPaintedRun(false, [&](int x, int y, int end) {
      for (auto it = open.begin(); it != open.end();) {
        if (it->second.second < y) {
          draw(it->first.first, it->second.first, it->first.second, it->second.second);
          it = open.erase(it);
        } else {
          ++it;
        }
      }
      auto block = open.find({x, end});
      if (block != open.end() && block->second.second == y) block->second.second = y + 1;
      else open[{x, end}] = {y, y + 1};
    });
    for (const auto& [run, rows] : open) draw(run.first, rows.first, run.second, rows.second);
  }
};

// A file of the document: the destination itself (index 0), or the
// destination numbered for a later page (index n gives "name-(n+1).ext").
struct VectorFile {
  int index = 0;
  std::string bytes;
};

class VectorOutput : public DeviceOutput {
 public:
  // Text arrives as outlines, layers are not asked for; `multiPage`: one
  // document may hold several sheets.
  explicit VectorOutput(bool multiPage) : m_multiPage(multiPage) {}

  bool capability(int index, int& answer) override;
  bool startDocument(const DeviceDocument& document, IPortWriter* writer) override;
  bool endDocument() override;
  bool startPage(const DevicePage& page, const DEVMODEW* devmode, HI_DrawingInfo* info) override;
  bool endPage(HI_DrawingInfo* info) override;
  bool endOpenPage() override;

  bool setPen(const DevicePen& pen) override;
  bool setBrush(const DeviceBrush& brush) override;
  bool setFillMode(int mode) override;
  bool setRasterOperation(int rop) override;
  bool setClip(const ClipPolygons* clip) override;
  bool saveState(int id) override;
  bool restoreState(int id) override;
  bool setDrawingScale(double, int) override { return true; }
  bool setLayer(int64_t, const std::wstring&) override { return true; }
  bool beginObject() override { return true; }
  bool endObject() override;
  bool beginDrawing() override { return true; }
  // A format that shows it mixes (showsOpacity); the others draw in the
  // colours that show over white paper.
  bool setOpacity(int alpha) override;

  bool fillRect(const RECT& rect, COLORREF colour) override;
  bool polyline(const POINT* points, int count) override;
  bool polygon(const POINT* points, int count) override;
  bool polyBezier(const POINT* points, int count) override;
  bool beginPath() override;
  bool endPath() override;
  bool fillPath() override;
  bool strokeAndFillPath() override;
  bool text(const LOGFONTW& font, int x, int y, const std::wstring& text, const double* advances) override;
  bool image(HT_RasterImage* image) override;

  // The destination of file `index` (see VectorFile): "-N" before the
  // extension of a file name; a port name is used as it is.
  static std::wstring numberedDestination(const std::wstring& destination, int index);

 protected:
  // A sheet of `page` begins (its size in dots is physicalWidth x physicalHeight).
  virtual bool openSheet(const DevicePage& page) = 0;
  virtual void draw(const VectorFigures& figures, const VectorPaint& paint, const VectorState& state) = 0;
  virtual void drawPicture(const VectorPicture& picture, const VectorState& state) = 0;
  // The sheet is whole (false: it could not be kept); cancelled: drop it.
  virtual bool closeSheet() = 0;
  virtual void dropSheet() = 0;
  // The files of the sheets closed, in order, under the document's title;
  // empty: nothing to write.
  virtual std::vector<VectorFile> documentFiles(const std::wstring& title) = 0;

  // Clips the figures to the clip and the sheet (with a border for wide
  // pens) for a format that cannot clip by itself: what `paint` fills
  // becomes `fills` (polygons, even-odd) and what it strokes `strokes`
  // (open runs of lines). Béziers are flattened.
  void clipToSheet(const VectorFigures& figures, const VectorPaint& paint, const VectorState& state,
                   std::vector<std::vector<POINT>>& fills, std::vector<std::vector<POINT>>& strokes) const;
  // The most pixels a picture of an image has (a finer image is sampled coarser).
  virtual double mostPicturePixels() const { return 4.0e6; }
  // The clip's box in sheet coordinates, the sheet when nothing is clipped.
  RECT clipBox(const VectorState& state) const;
  // A format whose files can show an object at less than full opacity.
  virtual bool showsOpacity() const { return false; }
  // The object drawn at the opacity so far ends (the object does, or the
  // opacity changes): a format that mixes an object's calls as one closes them.
  virtual void endTranslucentObject() {}
  // Of what is drawn from now on: 0 clear to 255 opaque (each sheet starts opaque).
  int opacity() const { return m_opacity; }

  const DevicePage& page() const { return m_page; }
  // The sheet's title as the plot names it (its drawing information); empty when none.
  const std::wstring& sheetTitle() const { return m_sheetTitle; }

 private:
  void emit(VectorFigures figures, const VectorPaint& paint);
  VectorFigure sheetFigure(const POINT* points, int count, bool bezier, bool closed) const;

  const bool m_multiPage;
  DocumentFile m_file;
  bool m_inSheet = false;
  bool m_cancelled = false;  // a package's sheet was left open: the document is not written
  DevicePage m_page;
  std::wstring m_sheetTitle;
  VectorState m_state;
  int m_opacity = 255;  // not a saved state's: it stays over a restore
  std::map<int, VectorState> m_saved;
  bool m_inPath = false;
  VectorFigures m_path;
};

// Shared by the formats.
// The colour drawn at opacity alpha (0 to 255) over white paper.
COLORREF screenedColour(COLORREF colour, int alpha);
std::string utf8Of(const std::wstring& text);
std::string xmlEscaped(const std::string& text);
// A fresh identifier in the 8-4-4-4-12 hexadecimal form.
std::string newGuidText();
// The picture as an 8-bit RGBA PNG file (the pixels it does not paint clear).
std::string pictureAsPng(const VectorPicture& picture);
// Bézier chains as lines: no piece much longer than a few dots.
std::vector<POINT> flattenedBezier(const std::vector<POINT>& points);

}  // namespace zplot
