/*
 * Keeps the DWF precision presets of a manager in step with an INI file. Loading lists the file's
 * sections, sends those with a built-in key to the three fixed members and makes a user preset of
 * others that contain a colon; each preset then reads its own keys. Saving runs the other way,
 * into a new file that takes the old one's place only after the last section was written. Section
 * names link both directions: built-in presets use fixed English keys, user presets a prefix and
 * their escaped name.
 */
#include <printcore/publish/DwfPrecision.h>

#include <printcore/files/AtomicFileWriter.h>
#include <printcore/publish/IniFileReader.h>

#include <moduleframe/ResText.h>

#include <host/AppFolders.h>
#include <host/StatusCodes.h>

#include <mfc/ArrayClasses.h>
#include <win32/Profile.h>
#include <win32/Strings.h>

namespace {

// Indexed by PrecisionUnit, so the order must stay that of the enum: Unit_inch is 3 and
// kUnitTexts[3] is "inch". The UnitScale key holds these texts, so a changed text is no longer
// recognised in files saved before.
const wchar_t* const kUnitTexts[] = {L"mm", L"cm", L"m", L"inch", L"foot"};
const wchar_t kManufacturing[] = L"For Manufacturing";
const wchar_t kArchitecture[] = L"For Architecture";
const wchar_t kCivilEngineering[] = L"For Civil Engineering";
const wchar_t kUserPrefix[] = L"Precision:";
OdString readValue(const OdString& filePath, const OdString& section, const wchar_t* key) {
  return OdString(readIniText(filePath.c_str(), section.c_str(), key, L"").GetString());
}

void makeBuiltIn(CKvDWFPrecision& precision, const wchar_t* key, const wchar_t* name, const wchar_t* description,
                 CKvDWFPrecision::PrecisionUnit unit, double desired) {
  // The key is the same in every interface language, while name and description come from the
  // resources. Loading matches sections against the key, so a file written under one language
  // reads under another. The three resolutions keep their defaults of 200.
  precision.keyName = key;
  precision.name = name;
  precision.description = description;
  precision.unit = unit;
  precision.desiredPrecision = desired;
  precision.builtIn = 1;
}

OdString presetsFile() {
  wchar_t folder[MAX_PATH] = {};
  if (kvutGetAppDataDir(folder, MAX_PATH, false) != RTNORM) return OdString();
  return OdString(folder) + L"\\DwfPrecision.ini";
}

}  // namespace

// ---- one preset ----

int CKvDWFPrecision::precisionUnit2S(PrecisionUnit unit, OdString& text) {
  if (unit < Unit_mm || unit > Unit_foot) return RTREJ;
  text = kUnitTexts[unit];
  return RTNORM;
}

int CKvDWFPrecision::precisionUnit2Enum(const OdString& text, PrecisionUnit& unit) {
  for (int i = Unit_mm; i <= Unit_foot; ++i) {
    if (_wcsicmp(text.c_str(), kUnitTexts[i]) == 0) {
      unit = static_cast<PrecisionUnit>(i);
      return RTNORM;
    }
  }
  return RTREJ;
}

int CKvDWFPrecision::loadPrecision(const OdString& filePath, const OdString& section) {
  description = readValue(filePath, section, L"Description");
  precisionUnit2Enum(readValue(filePath, section, L"UnitScale"), unit);  // an unknown text keeps the unit
  desiredPrecision = _wtof(readValue(filePath, section, L"DesiredPrecision").c_str());
  gradientResolution = _wtoi(readValue(filePath, section, L"GradientResolution").c_str());
  colorAndGrayscaleResolution = _wtoi(readValue(filePath, section, L"ColorAndGrayscaleResolution").c_str());
  blackAndWhiteResolution = _wtoi(readValue(filePath, section, L"BlackAndWhiteResolution").c_str());
  return RTNORM;
}

int CKvDWFPrecision::savePrecision(const OdString& filePath, const OdString& section) const {
  OdString unitText;
  precisionUnit2S(unit, unitText);  // empty for a unit outside the five
  OdString precision, gradient, colour, blackAndWhite;
  // Six decimals, as the file has always held them; more only where six
  // would lose the value (1/128 inch, 0.0000001 of the metric lists).
  for (int decimals = 6; decimals <= 17; ++decimals) {
    // 0.0625 gives "0.062500" and reads back equal at once; 0.0078125 does not survive six digits,
    // and the loop ends at seven with "0.0078125". If no count of decimals reads back equal, the
    // text with 17 remains.
    precision.format(L"%.*f", decimals, desiredPrecision);
    if (_wtof(precision.c_str()) == desiredPrecision) break;
  }
  gradient.format(L"%d", gradientResolution);
  colour.format(L"%d", colorAndGrayscaleResolution);
  blackAndWhite.format(L"%d", blackAndWhiteResolution);
  // UnitType follows from the unit and is not read by loadPrecision, which takes the unit from
  // UnitScale alone.
  const std::pair<const wchar_t*, OdString> keys[] = {
      {L"Description", description},
      {L"UnitType", OdString(unit > Unit_m ? L"Imperial" : L"Metric")},
      {L"UnitScale", unitText},
      {L"DesiredPrecision", precision},
      {L"GradientResolution", gradient},
      {L"ColorAndGrayscaleResolution", colour},
      {L"BlackAndWhiteResolution", blackAndWhite},
  };
  // Stops at the first key that fails, with the earlier ones already in the file; the manager
  // therefore has this write to a new file.
  for (const auto& [key, value] : keys)
    if (!WritePrivateProfileStringW(section.c_str(), key, value.c_str(), filePath.c_str())) return RTERROR;
  return RTNORM;
}

// ---- the manager ----

CKvDwfPrecisionManager::CKvDwfPrecisionManager() {
  makeBuiltIn(manufacturing, kManufacturing, ResText(20719, L"适用于制造业").load(),
              ResText(20720, L"适用于制造业领域的标准精度预设").load(), CKvDWFPrecision::Unit_mm, 0.001);
  makeBuiltIn(architecture, kArchitecture, ResText(20721, L"适用于建筑").load(),
              ResText(20722, L"适用于建筑领域的标准精度预设").load(), CKvDWFPrecision::Unit_inch, 0.0625);
  makeBuiltIn(civilEngineering, kCivilEngineering, ResText(20723, L"适用于土木工程").load(),
              ResText(20724, L"适用于土木工程领域的标准精度预设").load(), CKvDWFPrecision::Unit_inch, 0.125);
}

CKvDwfPrecisionManager::CKvDwfPrecisionManager(const CKvDwfPrecisionManager& other)
    : manufacturing(other.manufacturing), architecture(other.architecture), civilEngineering(other.civilEngineering) {
  copyUserPrecisions(other);
}

CKvDwfPrecisionManager& CKvDwfPrecisionManager::operator=(const CKvDwfPrecisionManager& other) {
  // Without this test copyUserPrecisions would empty the list it is about to copy from.
  if (this == &other) return *this;
  manufacturing = other.manufacturing;
  architecture = other.architecture;
  civilEngineering = other.civilEngineering;
  copyUserPrecisions(other);
  return *this;
}

// Each manager owns its presets, so copying the pointers alone would leave two owners for one
// object.
void CKvDwfPrecisionManager::copyUserPrecisions(const CKvDwfPrecisionManager& other) {
  m_userPrecisions.removeAll();
  for (CKvDWFPrecision* precision : other.m_userPrecisions.items())
    m_userPrecisions.append(new CKvDWFPrecision(*precision));
}

CKvDWFPrecision* CKvDwfPrecisionManager::findUserDefinePrecision(const OdString& name) const {
  for (CKvDWFPrecision* precision : m_userPrecisions.items())
    if (_wcsicmp(precision->name.c_str(), name.c_str()) == 0) return precision;
  return nullptr;
}

// Names should differ, case ignored: two presets of one name are saved into the same section, and
// the later one's values win.
void CKvDwfPrecisionManager::addPrecision(CKvDWFPrecision* precision) {
  if (precision) m_userPrecisions.append(precision);
}

void CKvDwfPrecisionManager::removePrecision(CKvDWFPrecision* precision) {
  for (jwutads::ReleasePtrArray<CKvDWFPrecision>::size_type i = 0; i < m_userPrecisions.length(); ++i) {
    if (m_userPrecisions[i] == precision) {
      m_userPrecisions.release(i);
      return;
    }
  }
}

int CKvDwfPrecisionManager::loadPrecision() { return loadPrecision(presetsFile()); }

int CKvDwfPrecisionManager::loadPrecision(const OdString& filePath) {
  CStringArray sections;
  const int found = CKvIniFileReader().getInIFileSections(filePath.c_str(), sections);
  if (found != RTNORM) return found;
  // Only after the sections were listed, so a missing file leaves the user presets as they are.
  // Built-in presets are not reset: one without a section keeps its current values.
  m_userPrecisions.removeAll();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    const OdString section(sections[i].GetString());
    if (_wcsicmp(section.c_str(), kManufacturing) == 0) {
      manufacturing.loadPrecision(filePath, section);
    } else if (_wcsicmp(section.c_str(), kArchitecture) == 0) {
      architecture.loadPrecision(filePath, section);
    } else if (_wcsicmp(section.c_str(), kCivilEngineering) == 0) {
      civilEngineering.loadPrecision(filePath, section);
    } else if (const int colon = section.find(L':'); colon >= 0) {
      // The part after the colon is the escaped name: "Precision:A\U+005DB" gives "A]B". Text
      // before the colon is not compared with kUserPrefix, and sections with neither a built-in
      // key nor a colon are passed over.
      CKvDWFPrecision* precision = new CKvDWFPrecision();
      precision->name = precision->keyName =
          OdString(CKvIniFileReader().parseString(section.mid(colon + 1).c_str()).GetString());
      precision->loadPrecision(filePath, section);
      m_userPrecisions.append(precision);
    }
  }
  return RTNORM;
}

int CKvDwfPrecisionManager::savePrecision() {
  const OdString path = presetsFile();
  if (path.isEmpty()) return RTERROR;
  // Written whole beside the old file, which it replaces only when complete.
  AtomicFileWriter writer(path.c_str());
  if (!writer.openPath()) return RTERROR;
  if (savePrecision(OdString(writer.newFilePath().GetString())) != RTNORM) return RTERROR;
  return writer.commit() ? RTNORM : RTERROR;
}

int CKvDwfPrecisionManager::savePrecision(const OdString& filePath) const {
  // Built-in presets go under their key, user presets under their current name, so a user preset
  // renamed in memory moves to a new section on the next save.
  for (const CKvDWFPrecision* precision : {&manufacturing, &architecture, &civilEngineering})
    if (precision->savePrecision(filePath, precision->keyName) != RTNORM) return RTERROR;
  for (const CKvDWFPrecision* precision : m_userPrecisions.items())
    if (precision->savePrecision(filePath,
                                 OdString(kUserPrefix) + escapeIniSectionName(precision->name.c_str()).GetString()) != RTNORM) return RTERROR;
  return RTNORM;
}
