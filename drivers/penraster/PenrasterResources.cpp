// penraster's own resources: its dialogs (the print pool's among them) and
// texts in each language (PenrasterEnglish.cpp, PenrasterChinese.cpp).
#include "PenrasterLanguages.h"

#include <iterator>

namespace {

// The properties dialog's picture of a plotter.
const unsigned char kPlotterPicture[] = {
#include "Plotter107.inc"
};
const ZarnBitmapEntry kBitmaps[] = {{107, kPlotterPicture, sizeof(kPlotterPicture)}};

const ZarnLanguageTable* const kLanguages[] = {&kPenrasterEnglish, &kPenrasterChinese};
const ZarnResourceTable kTable =
    zarnLanguageResourceTable(nullptr, 0, kBitmaps, std::size(kBitmaps), kLanguages);

}  // namespace

extern "C" const ZarnResourceTable* zarnResourceTable() { return &kTable; }
