// "dwfx 6.0": a DWFx package, an Open Packaging Conventions zip that any
// XPS reader shows: [Content_Types].xml, the package relationships, the
// fixed document sequence and one fixed document whose pages are the
// sheets in order, each a FixedPage of the paper's size (1/96 inch units)
// holding the drawing as Path elements (strokes with width, ends, joins
// and dashes; fills by the fill mode; the clip as a Canvas clip; images as
// PNG image brushes); beside them the DWF parts: the DWF document
// sequence, the manifest and each sheet's section descriptor (the paper
// in millimetres, the fixed page as its graphics), tied by relationships.
// Hatched and pattern fills are written in their colour; what an object
// draws at less than full opacity goes in a Canvas of that opacity.
#include "DwfParts.h"
#include "VectorOutput.h"
#include "VectorOutputs.h"
#include "ZipWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace zplot {
namespace {

constexpr char kXpsNamespace[] = "http://schemas.microsoft.com/xps/2005/06";
constexpr char kRelationshipsNamespace[] = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr char kFixedRepresentation[] = "http://schemas.microsoft.com/xps/2005/06/fixedrepresentation";
constexpr char kRequiredResource[] = "http://schemas.microsoft.com/xps/2005/06/required-resource";
constexpr char kDwfDocumentSequence[] = "http://schemas.autodesk.com/dwfx/2007/relationships/documentsequence";
constexpr char kDwfManifest[] = "http://schemas.autodesk.com/dwfx/2007/relationships/manifest";
constexpr char kDwfDescriptor[] = "http://schemas.autodesk.com/dwfx/2007/relationships/sectiondescriptor";

std::string hexColour(COLORREF colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

std::string decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

// Figures in the abbreviated geometry syntax, with the fill rule first.
std::string geometry(const VectorFigures& figures, int fillMode) {
  std::string data = fillMode == WINDING ? "F 1" : "F 0";
  for (const VectorFigure& figure : figures) {
    if (figure.points.size() < 2) continue;
    data += " M " + std::to_string(figure.points[0].x) + "," + std::to_string(figure.points[0].y);
    data += figure.bezier ? " C" : " L";
    for (size_t i = 1; i < figure.points.size(); ++i)
      data += " " + std::to_string(figure.points[i].x) + "," + std::to_string(figure.points[i].y);
    if (figure.closed) data += " Z";
  }
  return data;
}

std::string relationships(const std::vector<std::string>& entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"" +
                    std::string(kRelationshipsNamespace) + "\">\n";
  for (const std::string& entry : entries) xml += " " + entry + "\n";
  return xml + "</Relationships>\n";
}

std::string relationship(const std::string& id, const char* type, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + xmlEscaped(target) + "\"/>";
}

class DwfxOutput final : public VectorOutput {
 public:
  DwfxOutput() : VectorOutput(true) {}

 protected:
  bool openSheet(const DevicePage& page) override {
    m_sheet = Sheet{};
    m_sheet.page = page;
    m_sheet.sectionId = newGuidText();
    m_clipOpen = false;
    m_groupOpen = false;
    m_clipGeneration = ~uint64_t{0};
    return true;
  }

  bool showsOpacity() const override { return true; }
  void endTranslucentObject() override {
    if (m_groupOpen) m_sheet.body += "</Canvas>\n";
    m_groupOpen = false;
  }

  void draw(const VectorFigures& figures, const VectorPaint& paint, const VectorState& state) override {
    const std::string data = geometry(figures, state.fillMode);
    if (data.size() <= 3) return;
    syncClip(state);
    openGroup();
    std::string path = "<Path Data=\"" + data + "\"";
    if (paint.fill && paint.brush.style != BS_NULL) path += " Fill=\"" + hexColour(paint.brush.colour) + "\"";
    if (paint.stroke && (state.pen.style & PS_STYLE_MASK) != PS_NULL) path += strokeAttributes(state.pen);
    m_sheet.body += path + "/>\n";
  }

  void drawPicture(const VectorPicture& picture, const VectorState& state) override {
    syncClip(state);
    const std::string png = pictureAsPng(picture);
    if (png.empty()) return;
    openGroup();
    const std::string name = "image" + std::to_string(m_sheet.images.size() + 1) + ".png";
    m_sheet.images.push_back(png);
    const RECT& b = picture.box;
    const std::string rectangle = std::to_string(b.left) + "," + std::to_string(b.top) + "," +
                                  std::to_string(b.right - b.left) + "," + std::to_string(b.bottom - b.top);
    m_sheet.body += "<Path Data=\"M " + std::to_string(b.left) + "," + std::to_string(b.top) + " L " +
                    std::to_string(b.right) + "," + std::to_string(b.top) + " " + std::to_string(b.right) + "," +
                    std::to_string(b.bottom) + " " + std::to_string(b.left) + "," + std::to_string(b.bottom) +
                    " Z\">\n<Path.Fill><ImageBrush ImageSource=\"images/" + name + "\" Viewbox=\"0,0," +
                    std::to_string(picture.width) + "," + std::to_string(picture.height) +
                    "\" ViewboxUnits=\"Absolute\" Viewport=\"" + rectangle +
                    "\" ViewportUnits=\"Absolute\"/></Path.Fill>\n</Path>\n";
  }

  bool closeSheet() override {
    endTranslucentObject();
    if (m_clipOpen) m_sheet.body += "</Canvas>\n";
    m_clipOpen = false;
    m_sheet.title = sheetTitle();
    m_sheets.push_back(std::move(m_sheet));
    m_sheet = Sheet{};
    return true;
  }
  void dropSheet() override { m_sheet = Sheet{}; }

  std::vector<VectorFile> documentFiles(const std::wstring& title) override {
    if (m_sheets.empty()) return {};
    const std::string documentId = newGuidText();
    const std::string documentFolder = "dwf/documents/" + documentId;
    ZipWriter zip;
    std::vector<DwfSheet> described;
    std::string fixedDocument = "<FixedDocument xmlns=\"" + std::string(kXpsNamespace) + "\">\n";
    bool added = true;
    std::vector<std::string> descriptorRelationships;
    for (size_t i = 0; i < m_sheets.size(); ++i) {
      const Sheet& each = m_sheets[i];
      const DevicePage& page = each.page;
      const double scale = 96.0 / page.dotsPerInchX;
      const std::string width = decimal(sheetWidthMm(page) * 96.0 / 25.4);
      const std::string height = decimal(sheetHeightMm(page) * 96.0 / 25.4);
      DwfSheet sheet;
      sheet.sectionId = each.sectionId;
      sheet.title = each.title.empty() ? dwfSheetTitle(title, i) : utf8Of(each.title);
      sheet.folder = "sections/" + each.sectionId;
      sheet.dotsPerMm = page.dotsPerInchX / 25.4;
      sheet.paperWidthMm = sheetWidthMm(page);
      sheet.paperHeightMm = sheetHeightMm(page);
      sheet.graphicsId = newGuidText();
      sheet.graphicsHref = "/" + documentFolder + "/" + sheet.folder + "/" + each.sectionId + ".fpage";
      sheet.graphicsMime = "application/vnd.ms-package.xps-fixedpage+xml";
      sheet.graphicsRole = "2d vector graphics";
      sheet.extentWidth = page.physicalWidth;
      sheet.extentHeight = page.physicalHeight;
      described.push_back(sheet);

      const std::string sectionFolder = documentFolder + "/" + sheet.folder;
      const std::string fixedPage = "<FixedPage xmlns=\"" + std::string(kXpsNamespace) + "\" Width=\"" + width +
                                    "\" Height=\"" + height + "\" xml:lang=\"und\">\n<Canvas RenderTransform=\"" +
                                    dwfExactScale(scale) + ",0,0," + dwfExactScale(96.0 / page.dotsPerInchY) + ",0,0\">\n" +
                                    each.body + "</Canvas>\n</FixedPage>\n";
      added = added && zip.add(sectionFolder + "/" + each.sectionId + ".fpage", fixedPage);
      std::vector<std::string> pageRelationships;
      for (size_t image = 0; image < each.images.size(); ++image) {
        const std::string name = "image" + std::to_string(image + 1) + ".png";
        added = added && zip.add(sectionFolder + "/images/" + name, each.images[image], false);
        pageRelationships.push_back(relationship("R" + std::to_string(image + 1), kRequiredResource, "images/" + name));
      }
      if (!pageRelationships.empty())
        added = added && zip.add(sectionFolder + "/_rels/" + each.sectionId + ".fpage.rels", relationships(pageRelationships));
      added = added && zip.add(sectionFolder + "/descriptor.xml", dwfDescriptorXml(sheet, static_cast<int>(i + 1)));
      descriptorRelationships.push_back(
          relationship("D" + std::to_string(i + 1), kDwfDescriptor, sheet.folder + "/descriptor.xml"));
      fixedDocument += " <PageContent Source=\"" + xmlEscaped(sheet.graphicsHref) + "\" Width=\"" + width +
                       "\" Height=\"" + height + "\"/>\n";
    }
    fixedDocument += "</FixedDocument>\n";
    m_sheets.clear();

    const std::string sequence = "<FixedDocumentSequence xmlns=\"" + std::string(kXpsNamespace) +
                                 "\">\n <DocumentReference Source=\"/" + documentFolder +
                                 "/FixedDocument.fdoc\"/>\n</FixedDocumentSequence>\n";
    const std::string dwfSequence =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DWFDocumentSequence "
        "xmlns=\"http://schemas.autodesk.com/dwfx/2007/documentsequence\">\n <ManifestReference Source=\"/" +
        documentFolder + "/manifest.xml\"/>\n</DWFDocumentSequence>\n";
    const std::string contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
        " <Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
        " <Default Extension=\"fdseq\" ContentType=\"application/vnd.ms-package.xps-fixeddocumentsequence+xml\"/>\n"
        " <Default Extension=\"fdoc\" ContentType=\"application/vnd.ms-package.xps-fixeddocument+xml\"/>\n"
        " <Default Extension=\"fpage\" ContentType=\"application/vnd.ms-package.xps-fixedpage+xml\"/>\n"
        " <Default Extension=\"png\" ContentType=\"image/png\"/>\n"
        " <Default Extension=\"dwfseq\" ContentType=\"application/vnd.adsk-package.dwfx-dwfdocumentsequence+xml\"/>\n"
        " <Default Extension=\"xml\" ContentType=\"application/vnd.adsk-package.dwfx-manifest+xml\"/>\n"
        " <Override PartName=\"/" + documentFolder + "/manifest.xml\" ContentType=\"application/vnd.adsk-package.dwfx-manifest+xml\"/>\n";
    std::string overrides;
    for (const DwfSheet& sheet : described)
      overrides += " <Override PartName=\"/" + documentFolder + "/" + sheet.folder +
                   "/descriptor.xml\" ContentType=\"application/vnd.adsk-package.dwfx-section-descriptor+xml\"/>\n";
    added = added && zip.add("[Content_Types].xml", contentTypes + overrides + "</Types>\n");
    added = added && zip.add("_rels/.rels", relationships({relationship("R1", kFixedRepresentation, "/FixedDocumentSequence.fdseq"),
                                                           relationship("R2", kDwfDocumentSequence,
                                                                        "/dwf/documents/DWFDocumentSequence.dwfseq")}));
    added = added && zip.add("FixedDocumentSequence.fdseq", sequence);
    added = added && zip.add(documentFolder + "/FixedDocument.fdoc", fixedDocument);
    added = added && zip.add("dwf/documents/DWFDocumentSequence.dwfseq", dwfSequence);
    added = added && zip.add("dwf/documents/_rels/DWFDocumentSequence.dwfseq.rels",
                             relationships({relationship("M1", kDwfManifest, "/" + documentFolder + "/manifest.xml")}));
    added = added && zip.add(documentFolder + "/manifest.xml", dwfManifestXml(documentId, described, ""));
    added = added && zip.add(documentFolder + "/_rels/manifest.xml.rels", relationships(descriptorRelationships));
    if (!added) return {};
    return {VectorFile{0, zip.finish()}};
  }

 private:
  struct Sheet {
    DevicePage page;
    std::string sectionId;
    std::wstring title;
    std::string body;
    std::vector<std::string> images;
  };

  // An object drawn at less than full opacity is a Canvas of that opacity
  // (inside its clip's), which XPS readers mix with what lies under it as
  // one: its paths cover one another as usual and show the paper once.
  void openGroup() {
    if (m_groupOpen || opacity() >= 255) return;
    m_sheet.body += "<Canvas Opacity=\"" + decimal(opacity() / 255.0) + "\">\n";
    m_groupOpen = true;
  }

  // The clip is a Canvas round what it clips.
  void syncClip(const VectorState& state) {
    if (state.clipGeneration == m_clipGeneration) return;
    m_clipGeneration = state.clipGeneration;
    endTranslucentObject();
    if (m_clipOpen) m_sheet.body += "</Canvas>\n";
    m_clipOpen = false;
    if (!state.clip) return;
    VectorFigures polygons;
    for (const std::vector<POINT>& polygon : *state.clip) polygons.push_back(VectorFigure{polygon, false, true});
    std::string data = geometry(polygons, ALTERNATE);
    if (data.size() <= 3) data = "F 0 M 0,0 L 0,0 0,0 Z";  // clips everything away
    m_sheet.body += "<Canvas Clip=\"" + data + "\">\n";
    m_clipOpen = true;
  }

  static std::string strokeAttributes(const DevicePen& pen) {
    const double thickness = pen.width < 2 ? 1.0 : static_cast<double>(pen.width);
    std::string attributes = " Stroke=\"" + hexColour(pen.colour) + "\" StrokeThickness=\"" + decimal(thickness) + "\"";
    if (pen.width >= 2) {
      const DWORD end = pen.style & PS_ENDCAP_MASK, join = pen.style & PS_JOIN_MASK;
      const char* cap = end == PS_ENDCAP_FLAT ? "Flat" : end == PS_ENDCAP_SQUARE ? "Square" : "Round";
      const char* joint = join == PS_JOIN_MITER ? "Miter" : join == PS_JOIN_BEVEL ? "Bevel" : "Round";
      attributes += std::string(" StrokeStartLineCap=\"") + cap + "\" StrokeEndLineCap=\"" + cap +
                    "\" StrokeLineJoin=\"" + joint + "\"";
    }
    // Dashes in widths of the pen, dash then gap (the predefined styles as Windows draws them).
    std::vector<double> dashes;
    switch (pen.style & PS_STYLE_MASK) {
      case PS_DASH: dashes = {18, 6}; break;
      case PS_DOT: dashes = {3, 3}; break;
      case PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
      case PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
      case PS_USERSTYLE:
        for (DWORD d : pen.dashes) dashes.push_back(static_cast<double>(d));
        break;
      default: break;
    }
    // A user style's lengths are dots.
    if ((pen.style & PS_STYLE_MASK) == PS_USERSTYLE)
      for (double& d : dashes) d /= thickness;
    if (dashes.size() % 2) dashes.insert(dashes.end(), dashes.begin(), dashes.end());
    // XPS has no cosmetic pen: a one-dot stroke is a sixth of a screen
    // pixel at 96 per inch and all but vanishes. A thin pen is marked as a
    // stroke of nominal width instead (a dash offset below minus one whole
    // pattern, here two, which keeps the phase), which XPS readers draw no
    // thinner than their thinnest visible line, as DWF's lineweight 0 is.
    const bool nominal = pen.width < 2;
    for (double& d : dashes) d = std::max(d, 0.01);
    if (nominal && dashes.empty()) dashes = {1, 0};  // solid
    if (!dashes.empty()) {
      attributes += " StrokeDashArray=\"";
      double pattern = 0;
      for (size_t i = 0; i < dashes.size(); ++i) {
        attributes += (i ? " " : "") + decimal(dashes[i]);
        pattern += dashes[i];
      }
      attributes += "\" StrokeDashCap=\"Flat\"";
      if (nominal) attributes += " StrokeDashOffset=\"" + decimal(-2 * pattern) + "\"";
    }
    return attributes;
  }

  Sheet m_sheet;
  bool m_clipOpen = false;
  bool m_groupOpen = false;  // a Canvas of the object's opacity, inside the clip's
  uint64_t m_clipGeneration = 0;
  std::vector<Sheet> m_sheets;
};

}  // namespace

std::unique_ptr<DeviceOutput> makeDwfxOutput() { return std::make_unique<DwfxOutput>(); }

}  // namespace zplot
