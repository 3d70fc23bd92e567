// Documents on a printer's device context: StartDocW opens a job, each
// StartPage gives the DC a white page of the printable area to paint, and
// EndPage keeps the whole sheet (margins white) as a PNG for the printer's
// queue folder ("jobN.png", later pages "jobN-2.png" ...) or for the file
// the DOCINFO names ("name.png", "name-2.png" ...). The pages wait beside
// their places and EndDoc moves them in, all or none; AbortDoc, as Windows
// erases the whole job, leaves none of them, and an older file stays whole.
#include "SpoolerHandles.h"

#include "../files/FilePaths.h"
#include "../gdi/DeviceContext.h"
#include "../gdi/PngEncoding.h"

#include <win32/AtomicFile.h>
#include <win32/Files.h>
#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Spooler.h>

#include <cstring>
#include <new>
#include <string>

using namespace zgdi;

namespace {

// Where an ended page waits for the end of its document: beside its place.
const wchar_t kWaitingSuffix[] = L".~page";

std::wstring waitingPath(const std::wstring& place) {
  const size_t slash = place.find_last_of(L"\\/");
  const size_t dot = place.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return place + kWaitingSuffix;
  return place.substr(0, dot) + kWaitingSuffix + place.substr(dot);
}

// Drops the pages of the document that wait for its end.
void dropWaitingPages(PrinterDocument& document) {
  for (const std::wstring& place : document.waiting) DeleteFileW(waitingPath(place).c_str());
  document.waiting.clear();
}

bool pageFileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The first job number of the folder that no job file uses yet.
DWORD nextPageJobId(const std::wstring& folder) {
  DWORD id = 1;
  for (;; ++id) {
    const std::wstring base = folder + L"\\job" + std::to_wstring(id);
    if (!pageFileExists(base + L".prn") && !pageFileExists(base + L".prn.~part") && !pageFileExists(base + L".png") &&
        !pageFileExists(base + kWaitingSuffix + L".png"))
      return id;
  }
}

// Where page `number` (from 1) of the document goes.
std::wstring pagePath(const PrinterDocument& document, int number) {
  const std::wstring suffix = number > 1 ? L"-" + std::to_wstring(number) : L"";
  if (document.output.empty())
    return document.queueFolder + L"\\job" + std::to_wstring(document.jobId) + suffix + L".png";
  const std::wstring& output = document.output;
  const size_t slash = output.find_last_of(L"\\/");
  const size_t dot = output.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return output + suffix;
  return output.substr(0, dot) + suffix + output.substr(dot);
}

// The printer DC of the handle with its document, or null (last error set).
DeviceContext* documentDc(HDC hdc) {
  DeviceContext* dc = findDc(hdc);
  if (!dc || !dc->printerPage || !dc->printerDocument) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return dc;
}

// The DC paints into `surface` (null: back to a memory DC's default), in
// its saved states too.
void paintInto(DeviceContext& dc, BitmapObject* surface) {
  BitmapObject* bitmap = surface ? surface : defaultBitmap();
  dc.state.bitmap = bitmap;
  for (DcState& saved : dc.saved) saved.bitmap = bitmap;
}

void dropPage(DeviceContext& dc) {
  if (!dc.printerDocument->page) return;
  paintInto(dc, nullptr);
  dc.printerDocument->page.reset();
}

}  // namespace

extern "C" {

int StartDocW(HDC hdc, const DOCINFOW* info) {
  auto lock = lockGdi();
  DeviceContext* dc = documentDc(hdc);
  if (!dc) return 0;
  PrinterDocument& document = *dc->printerDocument;
  if (!info || document.open) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A port name ("LPT1:", "FILE:") sends the pages to the printer's queue.
  std::wstring output = info->lpszOutput ? info->lpszOutput : L"";
  if (!output.empty() && output.back() == L':') output.clear();
  document.output = output;
  document.jobId = nextPageJobId(document.queueFolder);
  document.pages = 0;
  document.pageLost = false;
  document.open = true;
  return static_cast<int>(document.jobId);
}

int StartPage(HDC hdc) {
  auto lock = lockGdi();
  DeviceContext* dc = documentDc(hdc);
  if (!dc) return 0;
  PrinterDocument& document = *dc->printerDocument;
  if (!document.open || document.page) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const PrinterPage& page = *dc->printerPage;
  if (page.printableWidth <= 0 || page.printableHeight <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  try {
    document.page = std::make_unique<BitmapObject>(page.printableWidth, page.printableHeight, 32, true, false);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  Raster& raster = document.page->raster;
  std::memset(raster.bytes(), 0xFF, raster.byteCount());  // white paper
  paintInto(*dc, document.page.get());
  return 1;
}

int EndPage(HDC hdc) {
  auto lock = lockGdi();
  DeviceContext* dc = documentDc(hdc);
  if (!dc) return 0;
  PrinterDocument& document = *dc->printerDocument;
  if (!document.page) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const PrinterPage& page = *dc->printerPage;
  // The whole sheet: the printable area sits at its offsets.
  const RECT sheet{-page.offsetX, -page.offsetY, page.physicalWidth - page.offsetX,
                   page.physicalHeight - page.offsetY};
  std::string bytes, reason;
  // At the printer's resolution, so that the page reads back at the paper's size.
  bool kept = encodePng(document.page->raster, sheet, bytes, &reason, page.dpiX, page.dpiY);
  dropPage(*dc);
  const int number = ++document.pages;
  const std::wstring place = pagePath(document, number);
  if (kept) kept = zwin32::writeFileAtomically(zwin32::toNativePath(waitingPath(place)), bytes, reason);
  if (!kept) {
    document.pageLost = true;
    SetLastError(ERROR_WRITE_FAULT);
    return 0;
  }
  document.waiting.push_back(place);
  return 1;
}

int EndDoc(HDC hdc) {
  auto lock = lockGdi();
  DeviceContext* dc = documentDc(hdc);
  if (!dc) return 0;
  PrinterDocument& document = *dc->printerDocument;
  if (!document.open) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A page still open ends with the document, as the spooler would print it.
  int ended = document.page ? EndPage(hdc) : 1;
  if (document.pageLost) ended = 0;
  // The job is printed whole or not at all: a page that could not be kept,
  // or one whose place a folder takes, leaves every earlier file as it was.
  for (const std::wstring& place : document.waiting) {
    const DWORD attributes = GetFileAttributesW(place.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ended = 0;
  }
  if (!ended) dropWaitingPages(document);
  for (const std::wstring& place : document.waiting) {
    if (!MoveFileExW(waitingPath(place).c_str(), place.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      DeleteFileW(waitingPath(place).c_str());
      ended = 0;
    }
  }
  document.waiting.clear();
  document.open = false;
  if (!ended) SetLastError(ERROR_WRITE_FAULT);
  return ended;
}

int AbortDoc(HDC hdc) {
  auto lock = lockGdi();
  DeviceContext* dc = documentDc(hdc);
  if (!dc) return 0;
  PrinterDocument& document = *dc->printerDocument;
  if (!document.open) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  dropPage(*dc);
  dropWaitingPages(document);
  document.open = false;
  return 1;
}

}  // extern "C"

zgdi::PrinterDocument::~PrinterDocument() { dropWaitingPages(*this); }
