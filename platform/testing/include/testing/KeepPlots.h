#pragma once
// Keeping what end-to-end plot tests plotted. When the environment
// variable ZARN_KEEP_PLOTS names a folder, zarnKeepPlot copies a plotted
// file there, named after the running test ("Suite.Test" with '/' of
// parameterised names as '_') and the file's extension (".png", ".plt"),
// so that a person or a check outside the suite can open it. A second file
// of the same test and extension becomes "Suite.Test-2.png", and so on.
#include <string>

// The copy's path; empty when ZARN_KEEP_PLOTS is not set (or empty), when
// there is no file to keep, or when the copy fails (a failure of the test,
// which goes on).
std::string zarnKeepPlot(const std::string& plottedFile);
