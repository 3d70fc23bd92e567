/*
 * Reads and writes a list of makers and their models through an archive. The layout is a version
 * number, a header text and a count of makers, then for each maker its name, a count and that many
 * records. Loading accepts either of two headers and uses the version to decide whether a record
 * ends with an extension; saving writes one fixed header and version 4097. The archive stores no
 * field names, so readRecord and writeRecord have to keep the same order.
 */
#include <printcore/devices/PC3Template.h>

#include <printcore/files/ArchiveReader.h>
#include <printcore/files/AtomicFileWriter.h>

#include <host/ui/KvUiMessageBox.h>
#include <mfc/WinUser.h>

#include <algorithm>

namespace {

const wchar_t kHeader[] = L"ZARN HDI Driver List;Draft by Tolvex";
const wchar_t kOlderHeader[] = L"QOVA HDI Driver List;Draft by Tolvex";
constexpr int32_t kVersion = 4097;
constexpr int32_t kVersionWithoutExtensions = 4096;
// The least a group and a record take in the file: strings of one length
// byte, and the integers.
constexpr size_t kSmallestGroup = 1 + 4;
// Six strings and one integer, 10 bytes, are a version 4096 record. The seventh string of version
// 4097 only makes records longer, so the bound holds for both.
constexpr size_t kSmallestRecord = 6 * 1 + 4;

void readRecord(CArchive& archive, DriverData& record, int32_t version) {
  // The file keeps driver data, port and inner driver name in this order.
  archive >> record.modelName >> record.driverVersion >> record.secondText >> record.driverData >> record.port >>
      record.innerDriver >> record.description;
  if (version > kVersionWithoutExtensions) archive >> record.defaultExtension;
}

void writeRecord(CArchive& archive, const DriverData& record) {
  archive << record.modelName << record.driverVersion << record.secondText << record.driverData << record.port
          << record.innerDriver << record.description << record.defaultExtension;
}

}  // namespace

int CPC3Template::LoadFromFile(const wchar_t* path) {
  ArchiveReader reader;
  if (!reader.open(path)) return 0;
  try {
    CArchive& archive = reader.archive();
    int32_t version = 0;
    CString header;
    archive >> version >> header;
    // Thrown before companies is cleared, so a foreign header leaves the earlier list in place.
    if (header != kHeader && header != kOlderHeader) AfxThrowArchiveException(CArchiveException::badSchema);
    companies.clear();
    int32_t groups = 0;
    archive >> groups;
    reader.requireRecords(groups, kSmallestGroup);
    // A negative count becomes 0 here instead of turning into a huge unsigned size.
    companies.resize(static_cast<size_t>(std::max(groups, 0)));
    for (CompanyDriver& company : companies) {
      int32_t records = 0;
      archive >> company.name >> records;
      reader.requireRecords(records, kSmallestRecord);
      for (int32_t i = 0; i < records; ++i) {
        company.drivers.emplace_back();
        readRecord(archive, company.drivers.back(), version);
      }
    }
  } catch (CException* e) {
    // An exception caught by pointer has to be deleted here. The reader is closed before the
    // message box, which waits for the user.
    e->Delete();
    reader.close();
    KvUiMessageBox(L"Invalid Format!", nullptr, MB_OK);
    return 0;
  }
  return 1;
}

int CPC3Template::Save2File(const wchar_t* path) {
  AtomicFileWriter writer(path);
  if (!writer.open()) return 0;
  return writer.write([this](CArchive& archive) {
    // Counts are cast to 32 bits because loading reads them back as int32_t.
    archive << kVersion << CString(kHeader) << static_cast<int32_t>(companies.size());
    for (const CompanyDriver& company : companies) {
      archive << company.name << static_cast<int32_t>(company.drivers.size());
      for (const DriverData& record : company.drivers) writeRecord(archive, record);
    }
  }) ? 1 : 0;
}
