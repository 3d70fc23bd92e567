#pragma once
// The DWF metadata both packages carry: the manifest that lists the
// document's sections (one ePlot section per sheet, in order) and each
// section's descriptor, which gives the sheet's paper and its graphics.
#include <string>
#include <vector>

namespace zplot {

struct DwfSheet {
  std::string sectionId;    // the section's object id
  std::string title;        // shown to the reader: the sheet's name
  std::string folder;       // the section's folder in the package, without a trailing '/'
  double paperWidthMm = 0;
  double paperHeightMm = 0;
  double dotsPerMm = 0;     // graphics units per millimetre
  std::string graphicsHref; // the sheet's graphics, from the package's root
  std::string graphicsMime;
  std::string graphicsRole;
  std::string graphicsId;
  long extentWidth = 0;     // the graphics' extent in their units
  long extentHeight = 0;
};

// The manifest; `descriptorPrefix` comes before each section's descriptor name.
std::string dwfManifestXml(const std::string& packageId, const std::vector<DwfSheet>& sheets,
                           const std::string& descriptorPrefix);
// A section's descriptor.xml; `sequence` counts from 1.
std::string dwfDescriptorXml(const DwfSheet& sheet, int sequence);
// The sheet's title: the document's name, numbered after the first sheet.
std::string dwfSheetTitle(const std::wstring& documentName, size_t index);
// A scale from the sheet's dots to the paper, to 12 digits: readers map
// every dot through it, so four decimals would shrink or grow the sheet.
std::string dwfExactScale(double value);

}  // namespace zplot
