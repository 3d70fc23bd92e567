#include "PdfPageBoxes.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace zplot {
namespace {

// A number to a millionth, trimmed, whatever the locale's decimal mark.
std::string pdfNumber(double value) {
  const long long millionths = std::llround(value * 1e6);
  std::string text = std::to_string(std::llabs(millionths) / 1000000);
  std::string fraction = std::to_string(std::llabs(millionths) % 1000000);
  fraction.insert(0, 6 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return millionths < 0 ? "-" + text : text;
}

// The box that keeps the drawn top edge and the left edge: the paper's
// own width, and its own height down from the top.
std::string boxOf(const PdfPageBox& page) {
  return "/MediaBox [ 0 " + pdfNumber(page.drawnHeight - page.paperHeight) + " " + pdfNumber(page.paperWidth) + " " +
         pdfNumber(page.drawnHeight) + " ]";
}

bool digitsAt(const std::string& text, size_t at, size_t count) {
  if (at + count > text.size()) return false;
  for (size_t i = at; i < at + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

bool restatePdfPageBoxes(std::string& pdf, const std::vector<PdfPageBox>& pages) {
  static const std::string kBox = "/MediaBox [";
  // Where each page's box lies, and what it becomes.
  std::vector<std::pair<size_t, size_t>> boxes;  // offset, length
  for (size_t at = pdf.find(kBox); at != std::string::npos; at = pdf.find(kBox, at + 1)) {
    const size_t end = pdf.find(']', at);
    if (end == std::string::npos) return false;
    boxes.emplace_back(at, end + 1 - at);
  }
  const size_t table = pdf.rfind("\nxref\n");
  const size_t start = pdf.rfind("\nstartxref\n");
  if (boxes.size() != pages.size() || boxes.empty() || table == std::string::npos || start == std::string::npos ||
      start < table || boxes.back().first > table)
    return false;
  // The table: "0 N" then N rows of 20 bytes, "OOOOOOOOOO GGGGG n \n".
  size_t at = table + 6;
  if (pdf.compare(at, 2, "0 ") != 0) return false;
  char* countEnd = nullptr;
  const unsigned long rows = std::strtoul(pdf.c_str() + at + 2, &countEnd, 10);
  if (!countEnd || *countEnd != '\n' || rows == 0 || rows > pdf.size() / 20) return false;
  const size_t firstRow = static_cast<size_t>(countEnd - pdf.c_str()) + 1;
  if (firstRow + rows * 20 > start) return false;
  for (unsigned long row = 0; row < rows; ++row)
    if (!digitsAt(pdf, firstRow + row * 20, 10)) return false;
  if (!digitsAt(pdf, start + 11, 1)) return false;

  std::string out;
  out.reserve(pdf.size() + 64 * pages.size());
  // Each offset grows by what the boxes before it grew.
  std::vector<std::pair<size_t, long long>> growth;  // from offset on, added bytes
  size_t copied = 0;
  long long added = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    out.append(pdf, copied, boxes[i].first - copied);
    const std::string box = boxOf(pages[i]);
    out += box;
    copied = boxes[i].first + boxes[i].second;
    added += static_cast<long long>(box.size()) - static_cast<long long>(boxes[i].second);
    growth.emplace_back(copied, added);
  }
  auto moved = [&growth](size_t offset) {
    long long by = 0;
    for (const auto& step : growth)
      if (offset >= step.first) by = step.second;
    return static_cast<long long>(offset) + by;
  };
  out.append(pdf, copied, std::string::npos);
  const size_t newFirstRow = static_cast<size_t>(moved(firstRow));
  for (unsigned long row = 0; row < rows; ++row) {
    const size_t cell = newFirstRow + row * 20;
    if (out.compare(cell + 17, 1, "f") == 0) continue;  // a free row names no offset
    const long long offset = moved(std::strtoull(out.substr(cell, 10).c_str(), nullptr, 10));
    std::string digits = std::to_string(offset);
    if (digits.size() > 10) return false;
    digits.insert(0, 10 - digits.size(), '0');
    out.replace(cell, 10, digits);
  }
  const size_t newStart = static_cast<size_t>(moved(start)) + 11;
  const size_t startEnd = out.find('\n', newStart);
  if (startEnd == std::string::npos) return false;
  out.replace(newStart, startEnd - newStart,
              std::to_string(moved(std::strtoull(out.substr(newStart, startEnd - newStart).c_str(), nullptr, 10))));
  pdf.swap(out);
  return true;
}

}  // namespace zplot
