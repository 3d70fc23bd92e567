/*
 * Keeps the data of a publish job in memory behind thin handles. Each public object allocates its
 * implementation half when constructed, and its getters and setters reach the fields of that half
 * through a cast helper, storing values as given without checking them against each other. Copying
 * runs the default constructor first and then the assignment, so a copy has an implementation
 * object of its own. The job also holds the arrays of sheets and precision presets, and a sorted
 * map of unrecognized pairs that travels in and out as parallel key and value arrays.
 */
#include <printcore/publish/DSDDataImp.h>

#include <win32/Utf16.h>

#include <cwchar>

// The second argument is the direct base from the class declaration. The public classes hang below
// KvPlObject and their halves below KvPlObjectImp, so a new pair of classes needs one line in each
// hierarchy.
KVPL_DEFINE_MEMBERS(KvPlDSDData, KvPlObject, L"KvPlDSDData")
KVPL_DEFINE_MEMBERS(KvPlDSDDataImp, KvPlObjectImp, L"KvPlDSDDataImp")
KVPL_DEFINE_MEMBERS(KvPlDSDEntry, KvPlObject, L"KvPlDSDEntry")
KVPL_DEFINE_MEMBERS(KvPlDSDEntryImp, KvPlObjectImp, L"KvPlDSDEntryImp")
KVPL_DEFINE_MEMBERS(KvPlPrecisionEntry, KvPlObject, L"KvPlPrecisionEntry")
KVPL_DEFINE_MEMBERS(KvPlPrecisionEntryImp, KvPlObjectImp, L"KvPlPrecisionEntryImp")

bool KvPlUtf16Less::operator()(const OdString& a, const OdString& b) const {
  // Comparing UTF-16 units differs from comparing code points once surrogates are involved:
  // U+1F600 is stored as D83D DE00 and so sorts before U+FF21, although its code point is higher.
  // Changing this order changes the order in which getUnrecognizedData returns the pairs.
  return zarnToUtf16(a.c_str()) < zarnToUtf16(b.c_str());
}

namespace {

// The cast is unchecked and relies on the constructor of the matching public class having
// allocated this very type. The reference is writable even when a const getter asks for it,
// because constness of the handle does not extend to the object behind the pointer.
KvPlDSDEntryImp& entryOf(KvPlObjectImp* imp) { return *static_cast<KvPlDSDEntryImp*>(imp); }
KvPlPrecisionEntryImp& presetOf(KvPlObjectImp* imp) { return *static_cast<KvPlPrecisionEntryImp*>(imp); }
KvPlDSDDataImp& jobOf(KvPlObjectImp* imp) { return *static_cast<KvPlDSDDataImp*>(imp); }

// Length plus one takes the terminating zero along, so "ab" allocates and copies three characters.
// The array belongs to the caller and must be released with delete[].
wchar_t* newCopy(const OdString& text) {
  auto* copy = new wchar_t[static_cast<size_t>(text.getLength()) + 1];
  std::wmemcpy(copy, text.c_str(), static_cast<size_t>(text.getLength()) + 1);
  return copy;
}

}  // namespace

// ---- sheets ----

KvPlDSDEntry::KvPlDSDEntry() : KvPlObject(new KvPlDSDEntryImp) {}
// Delegating to the default constructor creates the implementation object first; the assignment
// then has somewhere to write.
KvPlDSDEntry::KvPlDSDEntry(const KvPlDSDEntry& source) : KvPlDSDEntry() { *this = source; }
// Assigns the fields of the implementation object, not the pointer to it, so later changes to
// either sheet do not show in the other.
KvPlDSDEntry& KvPlDSDEntry::operator=(const KvPlDSDEntry& source) {
  entryOf(m_pImpl) = entryOf(source.m_pImpl);
  return *this;
}

OdString KvPlDSDEntry::dwgName() const { return entryOf(m_pImpl).dwgName; }
void KvPlDSDEntry::setDwgName(const OdString& name) { entryOf(m_pImpl).dwgName = name; }
OdString KvPlDSDEntry::layout() const { return entryOf(m_pImpl).layout; }
void KvPlDSDEntry::setLayout(const OdString& name) { entryOf(m_pImpl).layout = name; }
OdString KvPlDSDEntry::title() const { return entryOf(m_pImpl).title; }
void KvPlDSDEntry::setTitle(const OdString& title) { entryOf(m_pImpl).title = title; }
OdString KvPlDSDEntry::NPS() const { return entryOf(m_pImpl).nps; }
// Stores the name only. A new entry still reports kOriginal after this call until setSetupType is
// called as well.
void KvPlDSDEntry::setNPS(const OdString& name) { entryOf(m_pImpl).nps = name; }
OdString KvPlDSDEntry::NPSSourceDWG() const { return entryOf(m_pImpl).npsSourceDwg; }
void KvPlDSDEntry::setNPSSourceDWG(const OdString& name) { entryOf(m_pImpl).npsSourceDwg = name; }
bool KvPlDSDEntry::has3dDwfSetup() const { return entryOf(m_pImpl).has3dDwfSetup; }
void KvPlDSDEntry::setHas3dDwfSetup(bool has) { entryOf(m_pImpl).has3dDwfSetup = has; }
KvPlDSDEntry::SetupType KvPlDSDEntry::setupType() const { return entryOf(m_pImpl).setupType; }
void KvPlDSDEntry::setSetupType(SetupType type) { entryOf(m_pImpl).setupType = type; }

// ---- precision presets ----

KvPlPrecisionEntry::KvPlPrecisionEntry() : KvPlObject(new KvPlPrecisionEntryImp) {}
KvPlPrecisionEntry::KvPlPrecisionEntry(const KvPlPrecisionEntry& source) : KvPlPrecisionEntry() { *this = source; }
// Works like the sheet's assignment: the values are copied between two separate implementation
// objects, and both pointers stay as they are.
KvPlPrecisionEntry& KvPlPrecisionEntry::operator=(const KvPlPrecisionEntry& source) {
  presetOf(m_pImpl) = presetOf(source.m_pImpl);
  return *this;
}

OdString KvPlPrecisionEntry::title() const { return presetOf(m_pImpl).title; }
void KvPlPrecisionEntry::setTitle(const OdString& title) { presetOf(m_pImpl).title = title; }
OdString KvPlPrecisionEntry::description() const { return presetOf(m_pImpl).description; }
void KvPlPrecisionEntry::setDescription(const OdString& text) { presetOf(m_pImpl).description = text; }
OdString KvPlPrecisionEntry::unitType() const { return presetOf(m_pImpl).unitType; }
void KvPlPrecisionEntry::setUnitType(const OdString& type) { presetOf(m_pImpl).unitType = type; }
OdString KvPlPrecisionEntry::unitScale() const { return presetOf(m_pImpl).unitScale; }
void KvPlPrecisionEntry::setUnitScale(const OdString& scale) { presetOf(m_pImpl).unitScale = scale; }
double KvPlPrecisionEntry::desiredPrecision() const { return presetOf(m_pImpl).desiredPrecision; }
// The number is kept apart from unitType and unitScale; changing either of those later does not
// convert it.
void KvPlPrecisionEntry::setDesiredPrecision(double precision) { presetOf(m_pImpl).desiredPrecision = precision; }
int32_t KvPlPrecisionEntry::gradientResolution() const { return presetOf(m_pImpl).gradientResolution; }
void KvPlPrecisionEntry::setGradientResolution(int32_t value) { presetOf(m_pImpl).gradientResolution = value; }
int32_t KvPlPrecisionEntry::colorResolution() const { return presetOf(m_pImpl).colorResolution; }
void KvPlPrecisionEntry::setColorResolution(int32_t value) { presetOf(m_pImpl).colorResolution = value; }
int32_t KvPlPrecisionEntry::monoResolution() const { return presetOf(m_pImpl).monoResolution; }
void KvPlPrecisionEntry::setMonoResolution(int32_t value) { presetOf(m_pImpl).monoResolution = value; }

// ---- the job ----

KvPlDSDData::KvPlDSDData() : KvPlObject(new KvPlDSDDataImp) {}
KvPlDSDData::KvPlDSDData(const KvPlDSDData& source) : KvPlDSDData() { *this = source; }

KvPlDSDData& KvPlDSDData::operator=(const KvPlDSDData& source) {
  KvPlDSDDataImp& to = jobOf(m_pImpl);
  const KvPlDSDDataImp& from = jobOf(source.m_pImpl);
  // Compares the implementation objects, which each handle owns, so assigning a job to itself
  // leaves without copying the map onto itself.
  if (&to == &from) return *this;
  to = from;  // the arrays share their buffers; the map is copied
  return *this;
}

OdString KvPlDSDData::projectPath() const { return jobOf(m_pImpl).projectPath; }
void KvPlDSDData::setProjectPath(const OdString& path) { jobOf(m_pImpl).projectPath = path; }
OdString KvPlDSDData::destinationName() const { return jobOf(m_pImpl).destinationName; }
void KvPlDSDData::setDestinationName(const OdString& name) { jobOf(m_pImpl).destinationName = name; }
OdString KvPlDSDData::password() const { return jobOf(m_pImpl).password; }
void KvPlDSDData::setPassword(const OdString& password) { jobOf(m_pImpl).password = password; }
OdString KvPlDSDData::sheetSetName() const { return jobOf(m_pImpl).sheetSetName; }
void KvPlDSDData::setSheetSetName(const OdString& name) { jobOf(m_pImpl).sheetSetName = name; }
OdString KvPlDSDData::selectionSetName() const { return jobOf(m_pImpl).selectionSetName; }
void KvPlDSDData::setSelectionSetName(const OdString& name) { jobOf(m_pImpl).selectionSetName = name; }
OdString KvPlDSDData::categoryName() const { return jobOf(m_pImpl).categoryName; }
void KvPlDSDData::setCategoryName(const OdString& name) { jobOf(m_pImpl).categoryName = name; }
OdString KvPlDSDData::logFilePath() const { return jobOf(m_pImpl).logFilePath; }
void KvPlDSDData::setLogFilePath(const OdString& path) { jobOf(m_pImpl).logFilePath = path; }
OdString KvPlDSDData::currentPrecision() const { return jobOf(m_pImpl).currentPrecision; }
// Only text is stored. It is not looked up among the precision entries, so replacing those leaves
// this name as it was.
void KvPlDSDData::setCurrentPrecision(const OdString& name) { jobOf(m_pImpl).currentPrecision = name; }

KvPlDSDData::SheetType KvPlDSDData::sheetType() const { return jobOf(m_pImpl).sheetType; }
void KvPlDSDData::setSheetType(SheetType type) { jobOf(m_pImpl).sheetType = type; }
uint32_t KvPlDSDData::majorVersion() const { return jobOf(m_pImpl).majorVersion; }
void KvPlDSDData::setMajorVersion(uint32_t version) { jobOf(m_pImpl).majorVersion = version; }
uint32_t KvPlDSDData::minorVersion() const { return jobOf(m_pImpl).minorVersion; }
void KvPlDSDData::setMinorVersion(uint32_t version) { jobOf(m_pImpl).minorVersion = version; }
uint32_t KvPlDSDData::noOfCopies() const { return jobOf(m_pImpl).copies; }
void KvPlDSDData::setNoOfCopies(uint32_t copies) { jobOf(m_pImpl).copies = copies; }
bool KvPlDSDData::isSheetSet() const { return jobOf(m_pImpl).isSheetSet; }
void KvPlDSDData::setIsSheetSet(bool value) { jobOf(m_pImpl).isSheetSet = value; }
bool KvPlDSDData::isHomogeneous() const { return jobOf(m_pImpl).isHomogeneous; }
void KvPlDSDData::setIsHomogeneous(bool value) { jobOf(m_pImpl).isHomogeneous = value; }
bool KvPlDSDData::plotStampOn() const { return jobOf(m_pImpl).plotStampOn; }
void KvPlDSDData::setPlotStampOn(bool value) { jobOf(m_pImpl).plotStampOn = value; }
bool KvPlDSDData::viewFile() const { return jobOf(m_pImpl).viewFile; }
void KvPlDSDData::setViewFile(bool value) { jobOf(m_pImpl).viewFile = value; }
bool KvPlDSDData::includeLayerInfo() const { return jobOf(m_pImpl).includeLayerInfo; }
void KvPlDSDData::setIncludeLayerInfo(bool value) { jobOf(m_pImpl).includeLayerInfo = value; }
bool KvPlDSDData::lineMerge() const { return jobOf(m_pImpl).lineMerge; }
void KvPlDSDData::setLineMerge(bool value) { jobOf(m_pImpl).lineMerge = value; }
bool KvPlDSDData::promptForDwfName() const { return jobOf(m_pImpl).promptForDwfName; }
void KvPlDSDData::setPromptForDwfName(bool value) { jobOf(m_pImpl).promptForDwfName = value; }
bool KvPlDSDData::pwdProtectPublishedDWF() const { return jobOf(m_pImpl).protectDwf; }
// The flag is independent of the password text: setPassword does not turn it on, and turning it
// off does not clear the password.
void KvPlDSDData::setPwdProtectPublishedDWF(bool value) { jobOf(m_pImpl).protectDwf = value; }
bool KvPlDSDData::promptForPassword() const { return jobOf(m_pImpl).promptForPassword; }
void KvPlDSDData::setPromptForPassword(bool value) { jobOf(m_pImpl).promptForPassword = value; }

// Returns a reference into the implementation object, so it is valid only while this job lives and
// shows whatever a later set3dDwfOptions or job assignment stores there.
const KvPl3dDwfOptions& KvPlDSDData::get3dDwfOptions() const { return jobOf(m_pImpl).options3d; }
void KvPlDSDData::set3dDwfOptions(const KvPl3dDwfOptions& options) { jobOf(m_pImpl).options3d = options; }

// Replaces what the given array held, unlike getUnrecognizedData, which appends.
void KvPlDSDData::getDSDEntries(OdArray<KvPlDSDEntry>& sheets) const { sheets = jobOf(m_pImpl).sheets; }
void KvPlDSDData::setDSDEntries(const OdArray<KvPlDSDEntry>& sheets) { jobOf(m_pImpl).sheets = sheets; }
void KvPlDSDData::getPrecisionEntries(OdArray<KvPlPrecisionEntry>& presets) const {
  presets = jobOf(m_pImpl).presets;
}
void KvPlDSDData::setPrecisionEntries(const OdArray<KvPlPrecisionEntry>& presets) {
  jobOf(m_pImpl).presets = presets;
}
int KvPlDSDData::numberOfDSDEntries() const { return static_cast<int>(jobOf(m_pImpl).sheets.length()); }
// The reference points into the stored array's buffer. Fetch it again after setDSDEntries, which
// replaces that buffer, and after getDSDEntries or a copy of the job, which share it; the array
// separates shared buffers on access through itself, not on a write through an older reference.
KvPlDSDEntry& KvPlDSDData::DSDEntryAt(int index) {
  return jobOf(m_pImpl).sheets[static_cast<OdArray<KvPlDSDEntry>::size_type>(index)];
}

// Each pair adds one element to both arrays, so if they had equal lengths before, a key and its
// value have the same index. Every call allocates fresh copies, two per pair, and later changes to
// the map do not affect them.
void KvPlDSDData::getUnrecognizedData(OdArray<wchar_t*>& keys, OdArray<wchar_t*>& values) const {
  for (const auto& pair : jobOf(m_pImpl).unrecognized) {
    keys.append(newCopy(pair.first));
    values.append(newCopy(pair.second));
  }
}

// The same walk over the map, but the texts manage their own memory and the caller has nothing to
// free.
void KvPlDSDData::getUnrecognizedData(OdArray<OdString>& keys, OdArray<OdString>& values) const {
  for (const auto& pair : jobOf(m_pImpl).unrecognized) {
    keys.append(pair.first);
    values.append(pair.second);
  }
}

void KvPlDSDData::setUnrecognizedData(const OdArray<const wchar_t*>& keys, const OdArray<const wchar_t*>& values) {
  auto& map = jobOf(m_pImpl).unrecognized;
  // Clearing comes first, so passing empty arrays removes every stored pair.
  map.clear();
  // Keys "a", "b", "a" with values "1", "2", "3" leave a=1 and b=2, since emplace does not
  // overwrite. With only two values the third key is not reached. A null key is stored as empty
  // text and therefore counts as the same key as an empty one.
  for (unsigned i = 0; i < keys.length() && i < values.length(); ++i)
    map.emplace(OdString(keys[i] ? keys[i] : L""), OdString(values[i] ? values[i] : L""));
}

void KvPlDSDData::setUnrecognizedData(const OdArray<OdString>& keys, const OdArray<OdString>& values) {
  auto& map = jobOf(m_pImpl).unrecognized;
  map.clear();
  // The same pairing and first-value rule as in the pointer overload, without the null handling,
  // as the elements are text objects.
  for (unsigned i = 0; i < keys.length() && i < values.length(); ++i) map.emplace(keys[i], values[i]);
}

// Adds or overwrites a single pair and leaves the others alone. Here the last value wins, in
// contrast to the array overloads, and a null value stores empty text rather than removing the
// key.
void KvPlDSDData::setUnrecognizedData(const wchar_t* key, const wchar_t* value) {
  jobOf(m_pImpl).unrecognized[OdString(key ? key : L"")] = OdString(value ? value : L"");
}

// Neither call looks at its arguments or changes the job, so true does not mean that a file was
// read or written.
bool KvPlDSDData::readDSD(const wchar_t*, bool) { return true; }
bool KvPlDSDData::writeDSD(const wchar_t*, bool) { return true; }
