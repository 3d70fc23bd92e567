/*
 * Joins strings into the XML metadata of a DWF package: one manifest for the document and one
 * descriptor for each sheet. Both are built from the same DwfSheet, whose sectionId must match in
 * the two. Titles, folders and hrefs are escaped here, while ids, mime types and roles go in as
 * they are and must already be valid attribute text.
 */
#include "DwfParts.h"

#include "VectorOutput.h"

#include <cstdio>

namespace zplot {
namespace {

// The point that %.4f prints stops the loop, so zeros of the whole part survive: 210.0000 becomes
// 210, and 215.9000 becomes 215.9.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  while (out.size() > 1 && out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

}  // namespace

std::string dwfManifestXml(const std::string& packageId, const std::vector<DwfSheet>& sheets,
                           const std::string& descriptorPrefix) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\" objectId=\"" + packageId + "\">\n"
      " <dwf:Interfaces>\n"
      "  <dwf:Interface name=\"ePlot\" href=\"ePlot\" objectId=\"" + packageId + "-ePlot\"/>\n"
      " </dwf:Interfaces>\n"
      " <dwf:Sections>\n";
  for (const DwfSheet& sheet : sheets) {
    xml += "  <dwf:Section type=\"com.autodesk.dwf.ePlot\" name=\"" + xmlEscaped(sheet.folder) + "\" title=\"" +
           xmlEscaped(sheet.title) + "\" version=\"1.2\" objectId=\"" + sheet.sectionId + "\">\n";
    xml += "   <dwf:Resources>\n";
    // The prefix goes into the href alone; the section's name stays the bare folder.
    xml += "    <dwf:Resource role=\"descriptor\" mime=\"text/xml\" href=\"" + xmlEscaped(descriptorPrefix + sheet.folder) +
           "/descriptor.xml\"/>\n";
    xml += "   </dwf:Resources>\n  </dwf:Section>\n";
  }
  xml += " </dwf:Sections>\n</dwf:Manifest>\n";
  return xml;
}

std::string dwfDescriptorXml(const DwfSheet& sheet, int sequence) {
  // Graphics units to paper millimetres, y up from the paper's lower-left
  // corner; viewers measure through it.
  const std::string scale = dwfExactScale(sheet.dotsPerMm > 0 ? 1.0 / sheet.dotsPerMm : 1.0);
  // A 4 x 4 matrix that scales x and y and moves nothing, as both origins are the lower-left
  // corner. At 600 dots per inch the scale is 25.4 / 600 = 0.0423333333333. A dotsPerMm of zero or
  // less gives 1 instead of a division by zero.
  const std::string transform = "[" + scale + " 0 0 0 0 " + scale + " 0 0 0 0 1 0 0 0 0 1]";
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  xml += "<ePlot:Page xmlns:ePlot=\"DWF-ePlot:1.2\" version=\"1.2\" name=\"" + xmlEscaped(sheet.title) +
         "\" objectId=\"" + sheet.sectionId + "\" sequence=\"" + std::to_string(sequence) + "\">\n";
  xml += " <ePlot:Paper units=\"mm\" width=\"" + number(sheet.paperWidthMm) + "\" height=\"" +
         number(sheet.paperHeightMm) + "\" color=\"255 255 255\"/>\n";
  xml += " <ePlot:Resources>\n";
  xml += "  <ePlot:GraphicResource role=\"" + sheet.graphicsRole + "\" mime=\"" + sheet.graphicsMime + "\" href=\"" +
         xmlEscaped(sheet.graphicsHref) + "\" objectId=\"" + sheet.graphicsId + "\" zOrder=\"1\" extents=\"[0 0 " +
         std::to_string(sheet.extentWidth) + " " + std::to_string(sheet.extentHeight) + "]\" transform=\"" + transform +
         "\"/>\n";
  xml += " </ePlot:Resources>\n</ePlot:Page>\n";
  return xml;
}

// Cut to 0.0423, that scale would make 14031 dots 593.5 mm instead of 594.
std::string dwfExactScale(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

// The index counts from 0: a document named Plan gives Plan, then Plan (2); without a name it is
// Sheet, then Sheet (2).
std::string dwfSheetTitle(const std::wstring& documentName, size_t index) {
  std::string title = utf8Of(documentName.empty() ? std::wstring(L"Sheet") : documentName);
  if (index > 0) title += " (" + std::to_string(index + 1) + ")";
  return title;
}

}  // namespace zplot
