#pragma once
// PDF and EPS files as readers that are not ours see them: poppler's
// pdfinfo (pages and their sizes), pdftoppm (a page as a PNG, then read by
// Pillow) and pdftotext (the text), and Ghostscript (an EPS rendered as a
// PNG). Each runs in the file's folder with short relative names, so the
// checkout's place does not matter; what it writes goes beside the file.
#include <testing/PngPicture.h>

#include <string>
#include <vector>

struct ZarnPageSize {
  double width = 0;   // points
  double height = 0;
};

struct ZarnPdfInfo {
  bool read = false;  // false: pdfinfo refused the file; error says why
  std::string error;
  int pages = 0;
  std::vector<ZarnPageSize> sizes;  // page by page
  std::string title;                // the document's Title, in UTF-8; empty without one
};

ZarnPdfInfo zarnPdfInfo(const std::string& path);

// Page `page` (from 1) rendered at the resolution, as Pillow reads it;
// with a width and height, only that many pixels from its top left corner.
ZarnPngPicture zarnRenderPdfPage(const std::string& path, int page, int dotsPerInch, int width = 0, int height = 0);

// What is wrong with a PDF, empty for a sound file: Ghostscript's "****"
// lines as it reads every page (a damaged stream or table), and any row of
// its cross-reference table that points beside its object, which readers
// repair without a word.
std::string zarnPdfFaults(const std::string& path);

// The text of the whole document (pdftotext), in UTF-8.
std::string zarnPdfText(const std::string& path);

// The EPS rendered by Ghostscript within its bounding box, as Pillow reads it.
ZarnPngPicture zarnRenderEps(const std::string& path, int dotsPerInch);

// The document title an EPS file's header states (its first "%%Title:"),
// read by the header's own rules: a PostScript string in parentheses with
// its escapes, or else the line's text; the PostScript section of a DOS
// EPS file. The bytes as they are (UTF-8 in ours); empty without one.
// Ghostscript is no judge here: its PDF writer hands a title string on with
// its parentheses and escapes.
std::string zarnEpsTitle(const std::string& path);
std::string zarnEpsTitleOf(const std::string& file);

// The "%%BoundingBox:" of an EPS file's header, in points; found is false
// when the header has none.
struct ZarnEpsBox {
  bool found = false;
  int left = 0, bottom = 0, right = 0, top = 0;
};
ZarnEpsBox zarnEpsBoundingBox(const std::string& path);

// An EPS's "%%HiResBoundingBox:" (found false without one), or, from
// inkBox, the box of what Ghostscript's bbox device sees drawn (white is
// no ink; found false when it drew nothing or could not read the file).
struct ZarnEpsHiResBox {
  bool found = false;
  double left = 0, bottom = 0, right = 0, top = 0;
};
ZarnEpsHiResBox zarnEpsHiResBoundingBox(const std::string& path);
ZarnEpsHiResBox zarnEpsInkBox(const std::string& path);
