/*
 * Carries long text and binary data between a class and whichever DXF filer it holds. Text is cut
 * into pieces on output and joined again on input. The binary data calls look for the item reader
 * or text writer behind the filer, and with another filer do nothing or answer false. One flag for
 * the whole process, set and not cleared here, says whether binary data may be held.
 */
#include <drawing/DbDxfFile.h>

#include "DxfItemReader.h"
#include "DxfTextWriter.h"

#include <atomic>

namespace {

// DXF lines hold at most 255 characters of a value.
constexpr int kPieceLength = 255;

}  // namespace

void oddbDxfOutDataLines(OdDbDxfFiler* filer, const OdArray<OdString>& lines) {
  for (const OdString& line : lines) {
    filer->wrString(1, line.left(kPieceLength));
    // A line of 600 characters goes out as group 1 with 255, then group 3 with 255 and 90. An
    // empty line still has its group 1, so it is not lost.
    for (int start = kPieceLength; start < line.getLength(); start += kPieceLength)
      filer->wrString(3, line.mid(start, kPieceLength));
  }
}

void oddbDxfInDataLines(OdDbDxfFiler* filer, OdArray<OdString>& lines) {
  lines.clear();
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    if (groupCode == 1)
      lines.append(filer->rdString());
    else if (groupCode == 3 && !lines.isEmpty())
      lines[lines.length() - 1] += filer->rdString();
  }
}

void oddbDxfInBinaryData(OdDbDxfFiler* filer, OdDbDxfBinaryDataTaker take) {
  if (auto* reader = oddb::dxf::itemReaderOf(filer))
    reader->noteBinaryData(take);
}

void oddbDxfOutBinaryData(OdDbDxfFiler* filer, const OdBinaryData& data) {
  if (auto* writer = dynamic_cast<oddb::dxf::DxfTextWriter*>(filer))
    writer->keepBinaryData(data);
}

bool oddbDxfOutKeepsBinaryData(OdDbDxfFiler* filer) {
  const auto* writer = dynamic_cast<const oddb::dxf::DxfTextWriter*>(filer);
  return writer && writer->keepsBinaryRecords();
}

bool oddbDxfDropBinaryData(OdDbObject*, const OdBinaryData&) {
  return false;
}

namespace {
std::atomic<bool> g_binaryDataHeld{false};
}  // namespace

void oddbDxfNoteBinaryDataHeld() {
  g_binaryDataHeld = true;
}

bool oddbDxfBinaryDataMayBeHeld() {
  return g_binaryDataHeld;
}

void oddbDxfNoteUnusedData(OdDbDxfFiler* filer) {
  if (auto* reader = oddb::dxf::itemReaderOf(filer))
    reader->noteUnusedData();
}
