#include "DwgCompareImpl.h"

#include <host/SaveVeto.h>

#include <drawing/DbDatabase.h>
#include <drawing/RxObjectImpl.h>

namespace {

// The drawing library's version number of the saved files, passed on as it is.
constexpr int kSaveVersion = 33;
// Deny-write, as the drawings are read.
constexpr int kShareDenyWrite = 0x20;

}  // namespace

CDwgCompareImpl::~CDwgCompareImpl() = default;

// ---- the drawing slots ----

void CDwgCompareImpl::open(OdDbDatabase*& slot, const wchar_t* path) {
  if (!path)
    return;
  delete slot;
  slot = new OdRxObjectImpl<OdDbDatabase>(false, false);
  if (slot->readDwgFile(OdString(path), kShareDenyWrite, false, nullptr) != eOk) {
    delete slot;
    slot = nullptr;
  }
}

// An empty slot answers an error and leaves the caller's name as it was.
OdResult CDwgCompareImpl::fileNameOf(const OdDbDatabase* database, const wchar_t*& name) {
  if (!database)
    return eNoDatabase;
  return database->getFilename(name);
}

void CDwgCompareImpl::OpenDwgA(const wchar_t* path) { open(m_drawingA, path); }
void CDwgCompareImpl::SetDatabaseA(OdDbDatabase* database) { m_drawingA = database; }
OdResult CDwgCompareImpl::GetFileNameA(const wchar_t*& name) { return fileNameOf(m_drawingA, name); }
OdDbDatabase* CDwgCompareImpl::GetDatabaseA() { return m_drawingA; }

void CDwgCompareImpl::OpenDwgB(const wchar_t* path) { open(m_drawingB, path); }
void CDwgCompareImpl::SetDatabaseB(OdDbDatabase* database) { m_drawingB = database; }
OdResult CDwgCompareImpl::GetFileNameB(const wchar_t*& name) { return fileNameOf(m_drawingB, name); }
OdDbDatabase* CDwgCompareImpl::GetDatabaseB() { return m_drawingB; }

void CDwgCompareImpl::OpenDwgC(const wchar_t* path) { open(m_drawingC, path); }
void CDwgCompareImpl::SetDatabaseC(OdDbDatabase* database) { m_drawingC = database; }
OdResult CDwgCompareImpl::GetFileNameC(const wchar_t*& name) { return fileNameOf(m_drawingC, name); }
OdDbDatabase* CDwgCompareImpl::GetDatabaseC() { return m_drawingC; }

// ---- the comparison ----

double CDwgCompareImpl::tolerance() const {
  // A caller's tolerance that is no number falls back to the least one too:
  // with it every real would compare different.
  const double given = m_options ? m_options->tolerance : 0.0;
  return given > 1e-10 ? given : 1e-10;
}

void CDwgCompareImpl::count(DwgCompareCategory category, DwgCompareState state) {
  ++m_statistics.counters[DwgCompareStatistics::index(counterGroupOf(category), state)];
}

bool CDwgCompareImpl::save(OdDbDatabase* database) {
  const OdChar* name = nullptr;
  if (database->getFilename(name) != eOk)
    return false;
  // The name is the database's own text, which the save gives it again.
  const OdString fileName(name);
  return database->saveAs(fileName, true, kSaveVersion, nullptr) == eOk;
}

int32_t CDwgCompareImpl::Compare(const DwgCompareOptions* options, const DwgCompareColors* colors, int32_t, int32_t) {
  if (!m_drawingA || !m_drawingC)
    return 0;
  m_options = options;
  m_colors = colors;
  m_entityMap.clear();
  m_recordMap.clear();
  m_blockMap.clear();
  m_comparedBlocks.clear();
  m_blockNames.clear();
  m_pairedBlocks.clear();
  collectObjects();
  compareObjects();
  markDifferences();
  m_comparedBlocks.clear();
  m_blockNames.clear();
  m_pairedBlocks.clear();
  KvDbDisableCheckSaveVeto saveVetoOff;
  return save(m_drawingC) && save(m_drawingA) ? 1 : 0;
}

void CDwgCompareImpl::GetStatistics(DwgCompareStatistics* out) {
  if (out)
    *out = m_statistics;
}
