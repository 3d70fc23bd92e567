// "dwf 6.0": a DWF 6 package: the "(DWF V06.00)" header, then a zip with
// manifest.xml listing one ePlot section per sheet in order; each
// section's folder holds its descriptor.xml (the paper in millimetres, the
// graphics' extent and their transform onto the paper) and its 2D graphics
// stream (.w2d) in readable opcodes: the stream header, colour (its alpha
// the opacity of what is drawn), line
// weight, fill mode on and off, polylines and polygons, contour sets for
// figures filled together, and the end of the stream. Graphics units are
// the sheet's dots with y up from the paper's lower-left corner. The
// stream has no clip of any shape here: what the clip or the sheet cuts
// off is cut from the figures before they are written; curves are written
// as lines and images as runs of filled rectangles.
#include "DwfParts.h"
#include "VectorOutput.h"
#include "VectorOutputs.h"
#include "ZipWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace zplot {
namespace {

// The colour's alpha is the opacity of what is drawn (255 opaque).
std::string colourOpcode(COLORREF colour, int alpha) {
  char text[48];
  std::snprintf(text, sizeof text, "(Color %u,%u,%u,%d)", GetRValue(colour), GetGValue(colour), GetBValue(colour), alpha);
  return text;
}

class DwfOutput final : public VectorOutput {
 public:
  DwfOutput() : VectorOutput(true) {}

 protected:
  double mostPicturePixels() const override { return 2.5e5; }
  bool showsOpacity() const override { return true; }

  bool openSheet(const DevicePage& page) override {
    m_stream = "(W2D V06.00)";
    m_colour.clear();
    m_weight = -1;
    m_filling = false;
    m_sheetPage = page;
    return true;
  }

  void draw(const VectorFigures& figures, const VectorPaint& paint, const VectorState& state) override {
    std::vector<std::vector<POINT>> fills, strokes;
    clipToSheet(figures, paint, state, fills, strokes);
    if (!fills.empty()) {
      setColour(paint.brush.colour);
      setFill(true);
      if (fills.size() == 1) {
        polyline(fills.front());
      } else {
        m_stream += "\n(ContourSet " + std::to_string(fills.size());
        for (const std::vector<POINT>& contour : fills) m_stream += " " + std::to_string(contour.size());
        for (const std::vector<POINT>& contour : fills)
          for (const POINT& p : contour) m_stream += " " + point(p);
        m_stream += ")";
      }
    }
    if (!strokes.empty()) {
      setColour(state.pen.colour);
      setFill(false);
      setWeight(state.pen.width < 2 ? 0 : static_cast<long>(state.pen.width));
      for (const std::vector<POINT>& run : strokes) polyline(run);
    }
  }

  // Each row's runs of one colour as filled rectangles.
  void drawPicture(const VectorPicture& picture, const VectorState& state) override {
    const RECT clip = clipBox(state);
    setFill(true);
    picture.forEachPaintedRun(true, [&](int x, int y, int end) {
      const uint32_t rgb = picture.rgb[static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                       static_cast<size_t>(x)];
      RECT dots = picture.dots(x, y, end, y + 1);
      dots.left = std::max(dots.left, clip.left);
      dots.top = std::max(dots.top, clip.top);
      dots.right = std::min(dots.right, clip.right);
      dots.bottom = std::min(dots.bottom, clip.bottom);
      if (dots.left < dots.right && dots.top < dots.bottom) {
        setColour(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        polyline({{dots.left, dots.top}, {dots.right, dots.top}, {dots.right, dots.bottom}, {dots.left, dots.bottom}});
      }
    });
  }

  bool closeSheet() override {
    m_stream += "\n(EndOfDWF)";
    Sheet sheet;
    sheet.page = m_sheetPage;
    sheet.title = sheetTitle();
    sheet.stream = std::move(m_stream);
    m_sheets.push_back(std::move(sheet));
    m_stream.clear();
    return true;
  }
  void dropSheet() override { m_stream.clear(); }

  std::vector<VectorFile> documentFiles(const std::wstring& title) override {
    if (m_sheets.empty()) return {};
    ZipWriter zip("(DWF V06.00)");
    std::vector<DwfSheet> described;
    std::vector<std::string> streams;
    for (size_t i = 0; i < m_sheets.size(); ++i) {
      const Sheet& each = m_sheets[i];
      DwfSheet sheet;
      sheet.sectionId = newGuidText();
      sheet.title = each.title.empty() ? dwfSheetTitle(title, i) : utf8Of(each.title);
      sheet.folder = "com.autodesk.dwf.ePlot_" + sheet.sectionId;
      sheet.dotsPerMm = each.page.dotsPerInchX / 25.4;
      sheet.paperWidthMm = sheetWidthMm(each.page);
      sheet.paperHeightMm = sheetHeightMm(each.page);
      sheet.graphicsId = newGuidText();
      sheet.graphicsHref = sheet.folder + "/" + sheet.graphicsId + ".w2d";
      sheet.graphicsMime = "application/x-w2d";
      sheet.graphicsRole = "2d streaming graphics";
      sheet.extentWidth = each.page.physicalWidth;
      sheet.extentHeight = each.page.physicalHeight;
      described.push_back(sheet);
    }
    bool added = zip.add("manifest.xml", dwfManifestXml(newGuidText(), described, ""));
    for (size_t i = 0; i < described.size(); ++i) {
      added = added && zip.add(described[i].folder + "/descriptor.xml", dwfDescriptorXml(described[i], static_cast<int>(i + 1)));
      added = added && zip.add(described[i].graphicsHref, m_sheets[i].stream);
    }
    m_sheets.clear();
    if (!added) return {};
    return {VectorFile{0, zip.finish()}};
  }

 private:
  struct Sheet {
    DevicePage page;
    std::wstring title;
    std::string stream;
  };

  // Graphics units: dots, y up from the paper's lower-left corner.
  std::string point(const POINT& p) const {
    return std::to_string(p.x) + "," + std::to_string(static_cast<long>(m_sheetPage.physicalHeight) - p.y);
  }

  void polyline(const std::vector<POINT>& points) {
    if (points.size() < 2) return;
    m_stream += "\nP " + std::to_string(points.size());
    for (const POINT& p : points) m_stream += " " + point(p);
  }

  void setColour(COLORREF colour) {
    const std::string opcode = colourOpcode(colour & 0x00FFFFFF, opacity());
    if (opcode == m_colour) return;
    m_stream += "\n" + opcode;
    m_colour = opcode;
  }
  void setFill(bool on) {
    if (on == m_filling) return;
    m_stream += on ? "\nF" : "\nf";
    m_filling = on;
  }
  void setWeight(long weight) {
    if (weight == m_weight) return;
    m_stream += "\n(LineWeight " + std::to_string(weight) + ")";
    m_weight = weight;
  }

  DevicePage m_sheetPage;
  std::string m_stream;
  std::string m_colour;
  long m_weight = -1;
  bool m_filling = false;
  std::vector<Sheet> m_sheets;
};

}  // namespace

std::unique_ptr<DeviceOutput> makeDwfOutput() { return std::make_unique<DwfOutput>(); }

}  // namespace zplot
