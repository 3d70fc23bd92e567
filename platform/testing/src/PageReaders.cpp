/*
 * Reads PDF and EPS files for tests, partly through pdfinfo, pdftoppm, pdftotext and Ghostscript,
 * partly from the bytes themselves. The tools run in the file's own folder and their errors are
 * merged into the captured output, which is then searched with regular expressions or attached to
 * a failed picture. Rendered pages go through a PNG file beside the source and are read back with
 * Pillow. Titles, declared boxes and the cross-reference table are checked without any tool.
 */
#include <testing/PageReaders.h>
#include <testing/TestSupport.h>
#include "ShellCommands.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

using ztesting::shellWord;
using ztesting::shellOutput;

namespace {

// The file's folder and its name within it.
struct Place {
  std::string folder;
  std::string name;
};

Place placeOf(const std::string& path) {
  const std::filesystem::path file(path);
  // A bare name such as "plot.pdf" has no parent path; "." keeps the cd command valid.
  return Place{file.has_parent_path() ? file.parent_path().string() : ".", file.filename().string()};
}

std::string inFolder(const Place& place, const std::string& command) {
  return shellOutput("cd " + shellWord(place.folder) + " && " + command + " 2>&1");
}

}  // namespace

ZarnPdfInfo zarnPdfInfo(const std::string& path) {
  const Place place = placeOf(path);
  ZarnPdfInfo info;
  // With a page range pdfinfo prints a numbered line for each page, "Page 1 size: 612 x 792 pts",
  // which the pattern for sizes needs; the upper limit only has to exceed the page count.
  const std::string log = inFolder(place, "pdfinfo -f 1 -l 100000 " + shellWord(place.name));
  std::smatch match;
  if (!std::regex_search(log, match, std::regex(R"(Pages:\s+(\d+))"))) {
    info.error = "pdfinfo: " + log;
    return info;
  }
  info.pages = std::stoi(match[1]);
  const std::regex size(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), size); it != std::sregex_iterator(); ++it)
    info.sizes.push_back(ZarnPageSize{std::stod((*it)[1]), std::stod((*it)[2])});
  // Only blanks and tabs may follow "Title:", since \s would cross the line's end and take the
  // next line for an empty title.
  if (std::regex_search(log, match, std::regex(R"((?:^|\n)Title:[ \t]+([^\n]*))"))) info.title = match[1];
  info.read = true;
  return info;
}

ZarnPngPicture zarnRenderPdfPage(const std::string& path, int page, int dotsPerInch, int width, int height) {
  const Place place = placeOf(path);
  const std::string out = place.name + "-page" + std::to_string(page);
  // A picture left by an earlier run would otherwise be read as this one's when pdftoppm fails.
  std::filesystem::remove(place.folder + "/" + out + ".png");
  const std::string crop =
      width > 0 && height > 0 ? " -x 0 -y 0 -W " + std::to_string(width) + " -H " + std::to_string(height) : "";
  // -singlefile keeps pdftoppm from adding a page number to the output name, so the file is
  // exactly the name read below.
  const std::string log = inFolder(place, "pdftoppm -png -singlefile" + crop + " -r " + std::to_string(dotsPerInch) + " -f " +
                                              std::to_string(page) + " -l " + std::to_string(page) + " " +
                                              shellWord(place.name) + " " + shellWord(out));
  ZarnPngPicture picture = zarnReadPngWithPillow(place.folder + "/" + out + ".png");
  if (!picture.read) picture.error += "\npdftoppm: " + log;
  return picture;
}

std::string zarnPdfFaults(const std::string& path) {
  const Place place = placeOf(path);
  const std::string log =
      inFolder(place, "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + shellWord(place.name));
  std::string faults;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("****") != std::string::npos) faults += line + "\n";
  // Readers repair a table that points a few bytes beside its objects
  // without a word: each row of a classic table must point at its object.
  const std::string bytes = zarnReadFile(path);
  // Takes the last table. The line feed before "xref" keeps "startxref" from matching; a file with
  // no such line skips this check.
  const size_t table = bytes.rfind("\nxref\n");
  std::smatch head;
  const std::string rest = table == std::string::npos ? std::string() : bytes.substr(table + 6, 64);
  // Only a section that starts at object 0 is checked, so that the row number is the object
  // number. For "0 6" and a line feed, rows is 6 and the first row begins 4 bytes after the head.
  if (std::regex_search(rest, head, std::regex(R"(^0 (\d+)\r?\n)"))) {
    const int rows = std::stoi(head[1]);
    const size_t first = table + 6 + static_cast<size_t>(head.length(0));
    // Rows are 20 bytes each. Row 0 heads the list of free objects and has no object to point at;
    // a row cut off by the file's end is not read.
    for (int row = 1; row < rows && first + row * 20 + 20 <= bytes.size(); ++row) {
      const std::string entry = bytes.substr(first + row * 20, 20);
      // Ten digits of offset, a blank, five digits of generation and a blank put the type letter
      // at index 17; "n" marks an object in use.
      if (entry[17] != 'n') continue;
      const size_t offset = std::stoul(entry.substr(0, 10));
      // The blank after the number matters: row 1 must find "1 " and not the start of "12 0 obj".
      const std::string expected = std::to_string(row) + " ";
      if (bytes.compare(offset, expected.size(), expected) != 0)
        faults += "cross-reference row " + std::to_string(row) + " points beside its object\n";
    }
  }
  return faults;
}

std::string zarnPdfText(const std::string& path) {
  const Place place = placeOf(path);
  // -q silences pdftotext's own messages, which would otherwise be mixed into the text by the
  // merged error stream.
  return inFolder(place, "pdftotext -q " + shellWord(place.name) + " -");
}

ZarnPngPicture zarnRenderEps(const std::string& path, int dotsPerInch) {
  const Place place = placeOf(path);
  const std::string out = place.name + ".png";
  std::filesystem::remove(place.folder + "/" + out);
  const std::string log = inFolder(place, "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r" +
                                              std::to_string(dotsPerInch) + " -sOutputFile=" + shellWord(out) + " " +
                                              shellWord(place.name));
  ZarnPngPicture picture = zarnReadPngWithPillow(place.folder + "/" + out);
  if (!picture.read) picture.error += "\ngs: " + log;
  return picture;
}

namespace {

// A PostScript string's bytes from just after its "(": escapes read,
// nested parentheses kept; false when it does not close on the line.
bool postScriptString(const std::string& text, size_t at, std::string& bytes) {
  int depth = 0;
  for (size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      if (next >= '0' && next <= '7') {
        int value = 0, digits = 0;
        for (; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i)
          value = value * 8 + (text[i] - '0');
        // The digit loop stops one past the last digit and the outer loop steps on again, so one
        // step is taken back. "\101" gives 1*64 + 0*8 + 1 = 65, the letter A.
        --i;
        bytes += static_cast<char>(value & 0xFF);
      } else {
        const std::string plain = "nrtbf", meant = "\n\r\t\b\f";
        const size_t known = plain.find(next);
        // An escape outside the list stands for the character itself, which covers "\(", "\)" and
        // "\\".
        bytes += known == std::string::npos ? next : meant[known];
      }
    } else if (c == '(') {
      ++depth;
      bytes += c;
    } else if (c == ')') {
      // The caller has already passed the opening parenthesis, so a ")" at depth 0 is its partner:
      // "a(b)c)" yields "a(b)c".
      if (depth-- == 0) return true;
      bytes += c;
    } else {
      bytes += c;
    }
  }
  return false;
}

}  // namespace

std::string zarnEpsTitleOf(const std::string& file) {
  std::string text = file;
  // A DOS EPS file: a binary header that places the PostScript section.
  if (text.size() >= 30 && text.compare(0, 4, "\xC5\xD0\xD3\xC6") == 0) {
    const auto word = [&](size_t at) {
      uint32_t value = 0;
      // Little-endian, highest byte first into the value: the bytes 1E 00 00 00 give 30. The
      // offset is at byte 4, the length at byte 8.
      for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(text[at + k]);
      return static_cast<size_t>(value);
    };
    const size_t start = word(4), length = word(8);
    text = start < text.size() ? text.substr(start, length) : std::string();
  }
  // Header comments run from the first line to "%%EndComments" or the
  // first line that is no comment; lines end in LF, CR LF or CR alone.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (line.empty() || line[0] != '%' || line.rfind("%%EndComments", 0) == 0) break;
    if (line.rfind("%%Title:", 0) != 0) continue;
    // The first "%%Title:" counts: a string in parentheses, else the text
    // to the line's end without the blanks around it.
    const size_t first = line.find_first_not_of(" \t", 8);
    if (first == std::string::npos) return "";
    std::string title;
    // When the string does not close, what was gathered is dropped and the raw text, with its
    // parenthesis, is returned below.
    if (line[first] == '(' && postScriptString(line, first + 1, title)) return title;
    const size_t last = line.find_last_not_of(" \t");
    return line.substr(first, last + 1 - first);
  }
  return "";
}

std::string zarnEpsTitle(const std::string& path) { return zarnEpsTitleOf(zarnReadFile(path)); }

ZarnEpsBox zarnEpsBoundingBox(const std::string& path) {
  ZarnEpsBox box;
  // Only the first 4096 bytes are searched. A box given as "(atend)" has no numbers and does not
  // match there.
  const std::string text = zarnReadFile(path).substr(0, 4096);
  std::smatch match;
  if (std::regex_search(text, match, std::regex(R"(%%BoundingBox:\s*(-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(-?\d+))"))) {
    box.found = true;
    box.left = std::stoi(match[1]);
    box.bottom = std::stoi(match[2]);
    box.right = std::stoi(match[3]);
    box.top = std::stoi(match[4]);
  }
  return box;
}

namespace {

ZarnEpsHiResBox hiResBoxIn(const std::string& text) {
  ZarnEpsHiResBox box;
  const std::string number = R"((-?[\d.]+))";
  std::smatch match;
  if (std::regex_search(text, match, std::regex("%%HiResBoundingBox:\\s*" + number + "\\s+" + number + "\\s+" + number +
                                                "\\s+" + number))) {
    box.found = true;
    box.left = std::stod(match[1]);
    box.bottom = std::stod(match[2]);
    box.right = std::stod(match[3]);
    box.top = std::stod(match[4]);
  }
  return box;
}

}  // namespace

ZarnEpsHiResBox zarnEpsHiResBoundingBox(const std::string& path) {
  return hiResBoxIn(zarnReadFile(path).substr(0, 4096));
}

ZarnEpsHiResBox zarnEpsInkBox(const std::string& path) {
  const Place place = placeOf(path);
  // Ghostscript's bbox device draws nothing and reports the marked area on standard error, in the
  // same "%%HiResBoundingBox:" form as a file's header, so one parser serves both.
  return hiResBoxIn(inFolder(place, "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + shellWord(place.name)));
}
