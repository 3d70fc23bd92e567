#pragma once
// hp2xx as an independent reader of HP-GL. Its file-name buffers overflow
// on long names (it aborts), so it always runs in the folder of the file
// it reads, given short names relative to that folder, wherever the
// checkout lies. It exits 0 whatever it ignored: tests read its log.
#include <string>

struct ZarnHp2xxRun {
  std::string log;      // standard output and standard error
  int ignored = -1;     // its count of ignored commands; -1 when it gave none
  std::string output;   // the path of what it wrote (beside the input)
  // The "Coordinate range" it reported, in plotter units; found is false
  // when it reported none.
  bool rangeFound = false;
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

bool zarnHp2xxInstalled();

// hp2xx reading the HP-GL file at `path` in mode `mode` ("hpgl", "png" ...)
// with further `options`; it writes "<name>.<mode>" beside the input.
ZarnHp2xxRun zarnHp2xx(const std::string& path, const std::string& mode = "hpgl",
                       const std::string& options = "");

// The same on a stream: written first as "<folder>/stream.plt".
ZarnHp2xxRun zarnHp2xxOnStream(const std::string& folder, const std::string& stream,
                               const std::string& mode = "hpgl");
