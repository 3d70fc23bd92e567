// The papers a plotter configuration offers: the driver manager's papers of
// its device merged with the configuration's user-defined paper data, found
// by name or by the current paper, a Windows printer's printable margins,
// and papers made on a driver.
#include <printcore/devices/PC3File.h>

#include <win32/GlobalMemory.h>
#include <win32/Gdi.h>
#include <win32/Spooler.h>

#include <cwchar>
#include <vector>

namespace {

// The canonical name is built from the id and size, the local one is the paper's own name, cut at
// 255 units.
MediaNameCanonicalAndLocal nameEntry(const Papersize& paper) {
  MediaNameCanonicalAndLocal entry;
  entry.id = paper.id;
  CKvDriverManager::getGlobalName(paper.id, paper.width, paper.height, entry.canonicalName);
  std::wcsncpy(entry.localName, paper.name, 255);
  return entry;
}

template <class Entry>
void removeFirstOfId(OdArray<Entry>& list, int32_t id) {
  // Stops at the first match, so a later entry with the same id stays in the list.
  for (unsigned i = 0; i < list.size(); ++i)
    if (list[i].id == id) {
      list.removeAt(i);
      return;
    }
}

// Takes over the four margins alone; name, id and size stay those of the listed paper.
void applyMargins(const Papersize& changed, Papersize& paper) {
  paper.top = changed.top;
  paper.left = changed.left;
  paper.right = changed.right;
  paper.bottom = changed.bottom;
}

}  // namespace

// ---- merges with the user-defined papers ----

void PC3File::addCustomPaper_PMP(OdArray<Papersize>& papers) {
  for (const Papersize* paper : customPapers) papers.append(*paper);
}

void PC3File::addCustomPaper_PMP(OdArray<MediaNameCanonicalAndLocal>& names) {
  for (const Papersize* paper : customPapers) names.append(nameEntry(*paper));
}

void PC3File::filterStandardPaper_PMP(OdArray<Papersize>& papers) {
  // An entry whose hidden flag is off removes nothing. The overload for names has to drop the same
  // ids, or the two lists no longer line up.
  for (const FilterStandardPapersizeName* hidden : hiddenPapers)
    if (hidden->hidden) removeFirstOfId(papers, hidden->id);
}

void PC3File::filterStandardPaper_PMP(OdArray<MediaNameCanonicalAndLocal>& names) {
  for (const FilterStandardPapersizeName* hidden : hiddenPapers)
    if (hidden->hidden) removeFirstOfId(names, hidden->id);
}

void PC3File::modifyStandardPaper_PMP(OdArray<Papersize>& papers) {
  // The inner break ends the search at the first paper with the id; a changed paper that is not
  // listed is passed over.
  for (const Papersize* changed : modifiedPapers)
    for (Papersize& paper : papers)
      if (paper.id == changed->id) {
        applyMargins(*changed, paper);
        break;
      }
}

// ---- the lists ----

void PC3File::getMediaList(OdArray<Papersize>& papers) {
  if (!driverManager) return;
  // The order matters: the user's papers are appended before the filter runs, so a hidden id can
  // remove one of them too, though a driver paper with the same id goes first. Margins come last,
  // on what is left.
  for (const Papersize& paper : driverManager->get_StandardPapers()) papers.append(paper);
  for (const Papersize& paper : driverManager->get_CustomPapers()) papers.append(paper);
  addCustomPaper_PMP(papers);
  filterStandardPaper_PMP(papers);
  modifyStandardPaper_PMP(papers);
}

void PC3File::getMediaList(OdArray<MediaNameCanonicalAndLocal>& names) {
  // No margin step here, as these entries carry names only. The order must match the list of
  // papers, because the overload below pairs the two by index.
  if (!driverManager) return;
  driverManager->getMediaList(names);
  addCustomPaper_PMP(names);
  filterStandardPaper_PMP(names);
}

void PC3File::getMediaList(jwutads::ReleasePtrArray<PlotPaperInfor>& list, bool turnForLandscape) {
  OdArray<MediaNameCanonicalAndLocal> names;
  OdArray<Papersize> papers;
  getMediaList(names);
  getMediaList(papers);
  // Turning needs all of it: the caller's wish, a system driver, and a DEVMODE whose orientation
  // field is marked as set and says landscape.
  const bool turn = turnForLandscape && isSystemDriver() && devmode && (devmode->dmFields & DM_ORIENTATION) &&
                    devmode->dmOrientation == DMORIENT_LANDSCAPE;
  // Stops at the shorter list, so no entry is made with only one half.
  for (unsigned i = 0; i < names.size() && i < papers.size(); ++i) {
    auto* entry = new PlotPaperInfor;
    entry->media = names[i];
    entry->paper = papers[i];
    if (turn) {
      // A paper of 2100 x 2970 becomes 2970 x 2100, and its margins change sides with it: top with
      // left, bottom with right.
      std::swap(entry->paper.width, entry->paper.height);
      std::swap(entry->paper.top, entry->paper.left);
      std::swap(entry->paper.bottom, entry->paper.right);
    }
    list.append(entry);
  }
}

bool PC3File::getPaperInfo(const wchar_t* canonicalName, Papersize& out) {
  if (!driverManager) return false;
  // An index below 1 counts as an unknown name, and out stays untouched.
  const int id = CKvDriverManager::globalIndex(canonicalName);
  if (id < 1) return false;
  const Papersize* found = nullptr;
  // Held in locals because found points into them until it is copied to out. Standard papers win
  // over custom ones, and both over the user's. The hidden list is not consulted, so a hidden
  // paper can still be found by name.
  const OdArray<Papersize> standard = driverManager->get_StandardPapers();
  const OdArray<Papersize> custom = driverManager->get_CustomPapers();
  for (const OdArray<Papersize>* list : {&standard, &custom})
    for (const Papersize& paper : *list)
      if (!found && paper.id == id) found = &paper;
  for (const Papersize* paper : customPapers)
    if (!found && paper->id == id) found = paper;
  if (!found) return false;
  out = *found;
  for (const Papersize* changed : modifiedPapers)
    if (changed->id == id) {
      applyMargins(*changed, out);
      break;
    }
  return true;
}

// Without a match the result is a default Papersize; callers take an id of 0 or less as no paper.
// A hidden paper is not in the list and so is not found.
Papersize PC3File::getCur_PapersizeOfIndex() {
  Papersize current;
  OdArray<Papersize> papers;
  getMediaList(papers);
  for (const Papersize& paper : papers)
    if (paper.id == paper_size) return paper;
  return current;
}

CString PC3File::getCur_Paper() {
  const Papersize current = getCur_PapersizeOfIndex();
  return current.id > 0 ? CString(current.name) : CString();
}

bool PC3File::getDefaultPaperInfo(Papersize* out) {
  if (!out) return false;
  const Papersize current = getCur_PapersizeOfIndex();
  if (current.id <= 0) return false;
  // Copied member by member: what is not named here, such as unit, keeps the caller's value.
  out->id = current.id;
  std::wmemcpy(out->name, current.name, kPaperNameUnits);
  out->width = current.width;
  out->height = current.height;
  out->top = current.top;
  out->bottom = current.bottom;
  out->left = current.left;
  out->right = current.right;
  out->paperUnit = current.paperUnit;
  return true;
}

bool PC3File::getCur_PapersizeLocalAndGlobalName(MediaNameCanonicalAndLocal& out) {
  OdArray<MediaNameCanonicalAndLocal> names;
  getMediaList(names);
  for (const MediaNameCanonicalAndLocal& entry : names)
    if (entry.id == paper_size) {
      out = entry;
      return true;
    }
  return false;
}

// ---- a Windows printer's printable margins ----

bool PC3File::getPaperInfoOfSystemOfDev(int paperId, Papersize* paper) {
  if (!paper) return false;
  // A margin of -1 means unknown. If all four are known, the printer is not asked and the paper
  // stays as it is.
  if (paper->top != -1 && paper->bottom != -1 && paper->left != -1 && paper->right != -1) return true;
  if (!devmode) return false;
  const size_t length = static_cast<size_t>(devmode->dmSize) + devmode->dmDriverExtra;
  // Works on a copy so that the paper and orientation set below do not reach the configuration's
  // own DEVMODE. The driver's extra bytes go along, and the buffer holds at least a whole
  // DEVMODEW, zero-filled, even if dmSize is smaller.
  std::vector<BYTE> copy(std::max(length, sizeof(DEVMODEW)), 0);
  std::memcpy(copy.data(), devmode, length);
  auto* mode = reinterpret_cast<DEVMODEW*>(copy.data());
  bool turned = false;
  // An id above 65536 stands for a turned paper: 65545 is asked for as paper 9 in portrait, and
  // width and height are swapped at the end.
  if (paperId > 65536) {
    paperId -= 65536;
    mode->dmOrientation = DMORIENT_PORTRAIT;
    turned = true;
  }
  mode->dmFields |= DM_PAPERSIZE;
  mode->dmPaperSize = static_cast<int16_t>(paperId);
  HDC dc = CreateDCW(driverstring, plot_name, nullptr, mode);
  if (!dc) return false;
  const double dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  const int horz = GetDeviceCaps(dc, HORZRES), vert = GetDeviceCaps(dc, VERTRES);
  const int physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH), physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  DeleteDC(dc);
  if (paper->paperUnit == CKvDriverManager::Unit_Pixel) {
    paper->top = offsetY;
    // What remains below the printable area: 7016 pixels high, offset 50 and 6900 printable leave
    // 66.
    paper->bottom = physicalHeight - offsetY - vert;
    paper->left = offsetX;
    paper->right = physicalWidth - offsetX - horz;
  } else {
    // Guards the divisions below.
    if (dpiX <= 0 || dpiY <= 0) return false;
    paper->top = static_cast<int32_t>(offsetY / dpiY * 254 + 0.5);
    paper->left = static_cast<int32_t>(offsetX / dpiX * 254 + 0.5);
    // An inch is 254 tenths of a millimetre, and 0.5 rounds. At 600 dpi an offset of 100 gives a
    // top of 42; with 200 unprintable pixels in all (84.67 tenths) the bottom is 43. Subtracting
    // the rounded top keeps the sum of both at the rounded total.
    paper->bottom = static_cast<int32_t>((physicalHeight - vert) / dpiY * 254 - paper->top + 0.5);
    paper->right = static_cast<int32_t>((physicalWidth - horz) / dpiX * 254 - paper->left + 0.5);
    // A device that reports no margin on any side gets 32 tenths, or 3.2 mm, on all four.
    if (paper->top == 0 && paper->left == 0 && paper->bottom == 0 && paper->right == 0)
      paper->top = paper->left = paper->bottom = paper->right = 32;
    paper->width = static_cast<int32_t>(physicalWidth / dpiX * 254 + 0.5);
    paper->height = static_cast<int32_t>(physicalHeight / dpiY * 254 + 0.5);
  }
  if (turned) std::swap(paper->width, paper->height);
  return true;
}

bool PC3File::getSysPaperMarInfo(int& top, int& left, int& right, int& bottom) {
  if (paper_size < 0 || !driverManager) return false;
  // Every margin unknown, so that the printer is asked; tenths of a millimetre.
  Papersize paper;
  paper.top = paper.bottom = paper.left = paper.right = -1;
  paper.unit = paper.paperUnit = CKvDriverManager::Unit_Millimeter;
  // The caller's four values are written only after this succeeds.
  if (!getPaperInfoOfSystemOfDev(paper_size, &paper)) return false;
  top = paper.top;
  left = paper.left;
  right = paper.right;
  bottom = paper.bottom;
  return true;
}

// ---- papers on the driver ----

int PC3File::createCustomPaper(const Papersize& paper) {
  // Returns -1 when there is no driver manager.
  return driverManager ? driverManager->createCustomPaper(paper) : -1;
}

void PC3File::deleteCustomPaper(int id) {
  if (driverManager) driverManager->deleteCustomPaper(id);
}

bool PC3File::createTempPaper(const Papersize& paper) {
  if (!driverManager) return false;
  // The handle belongs to this method, which frees it whether or not the paper was made, so the
  // driver manager may use it only during the call.
  void* handle = get_DevmodeHandle();
  const bool made = driverManager->createTempPaper(paper, handle);
  if (handle) GlobalFree(handle);
  return made;
}

void PC3File::DeleteTempPaper(int id) {
  if (driverManager) driverManager->DeleteTempPaper(id);
}

bool PC3File::modifyPaper(const Papersize& paper, int index) {
  return driverManager ? driverManager->modifyPaper(paper, index) : false;
}
