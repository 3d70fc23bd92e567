#pragma once
// A PDF page's stated size. cairo makes each page the size of the whole
// dots the drawing lies on, with its origin at the bottom; a paper's own
// size is rarely whole dots. Restated, a page's box keeps the top edge
// cairo drew from (so every mark and pattern tile stays where the dots
// put it) and spans the paper's own width and height.
#include <string>
#include <vector>

namespace zplot {

struct PdfPageBox {
  double drawnWidth = 0;   // points: the page as cairo made it
  double drawnHeight = 0;
  double paperWidth = 0;   // points: the paper's own
  double paperHeight = 0;
};

// Rewrites the page boxes of a PDF as cairo writes it (one "/MediaBox" a
// page, in page order, a classic cross-reference table) and its table's
// offsets. False, the bytes as they were, for a file of any other shape.
bool restatePdfPageBoxes(std::string& pdf, const std::vector<PdfPageBox>& pages);

}  // namespace zplot
