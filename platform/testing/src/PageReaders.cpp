#include <testing/PageReaders.h>
#include <testing/TestSupport.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

namespace {

std::string quotedWord(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string outputOfCommand(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
    pclose(pipe);
  }
  return text;
}

// The file's folder and its name within it.
struct Place {
  std::string folder;
  std::string name;
};

Place placeOf(const std::string& path) {
  const std::filesystem::path file(path);
  return Place{file.has_parent_path() ? file.parent_path().string() : ".", file.filename().string()};
}

std::string inFolder(const Place& place, const std::string& command) {
  return outputOfCommand("cd " + quotedWord(place.folder) + " && " + command + " 2>&1");
}

}  // namespace

ZarnPdfInfo zarnPdfInfo(const std::string& path) {
  const Place place = placeOf(path);
  ZarnPdfInfo info;
  const std::string log = inFolder(place, "pdfinfo -f 1 -l 100000 " + quotedWord(place.name));
  std::smatch match;
  if (!std::regex_search(log, match, std::regex(R"(Pages:\s+(\d+))"))) {
    info.error = "pdfinfo: " + log;
    return info;
  }
  info.pages = std::stoi(match[1]);
  const std::regex size(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), size); it != std::sregex_iterator(); ++it)
    info.sizes.push_back(ZarnPageSize{std::stod((*it)[1]), std::stod((*it)[2])});
  info.read = true;
  return info;
}

ZarnPngPicture zarnRenderPdfPage(const std::string& path, int page, int dotsPerInch, int width, int height) {
  const Place place = placeOf(path);
  const std::string out = place.name + "-page" + std::to_string(page);
  std::filesystem::remove(place.folder + "/" + out + ".png");
  const std::string crop =
      width > 0 && height > 0 ? " -x 0 -y 0 -W " + std::to_string(width) + " -H " + std::to_string(height) : "";
  const std::string log = inFolder(place, "pdftoppm -png -singlefile" + crop + " -r " + std::to_string(dotsPerInch) + " -f " +
                                              std::to_string(page) + " -l " + std::to_string(page) + " " +
                                              quotedWord(place.name) + " " + quotedWord(out));
  ZarnPngPicture picture = zarnReadPngWithPillow(place.folder + "/" + out + ".png");
  if (!picture.read) picture.error += "\npdftoppm: " + log;
  return picture;
}

std::string zarnPdfText(const std::string& path) {
  const Place place = placeOf(path);
  return inFolder(place, "pdftotext -q " + quotedWord(place.name) + " -");
}

ZarnPngPicture zarnRenderEps(const std::string& path, int dotsPerInch) {
  const Place place = placeOf(path);
  const std::string out = place.name + ".png";
  std::filesystem::remove(place.folder + "/" + out);
  const std::string log = inFolder(place, "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r" +
                                              std::to_string(dotsPerInch) + " -sOutputFile=" + quotedWord(out) + " " +
                                              quotedWord(place.name));
  ZarnPngPicture picture = zarnReadPngWithPillow(place.folder + "/" + out);
  if (!picture.read) picture.error += "\ngs: " + log;
  return picture;
}

ZarnEpsBox zarnEpsBoundingBox(const std::string& path) {
  ZarnEpsBox box;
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
