// The PC3 file: one archive of the configuration's identity, its DEVMODE
// block, its settings and the path of its PMP file.
#include <printcore/devices/PC3File.h>

#include <printcore/files/ArchiveReader.h>
#include <printcore/files/AtomicFileWriter.h>

#include <host/AppFolders.h>
#include <host/StatusCodes.h>

#include <win32/ShellPath.h>

namespace {

const wchar_t kVersion10[] = L"PC3Version 1.0";
const wchar_t kVersion11[] = L"PC3Version 1.1";
constexpr uint32_t kLargestDevmode = 0x100000;  // a DEVMODE block is below 1 MiB

// The application data folder with a trailing backslash; empty when the
// host cannot say.
CString appDataFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (kvutGetAppDataDir(folder, MAX_PATH, false) != RTNORM) return CString();
  if (!PathAddBackslashW(folder)) return CString();
  return CString(folder);
}

// "\r\n", two hex digits per byte (the low nibble's first), "\r\n".
CString driverDataText(const DEVMODEW* devmode) {
  static const wchar_t kDigits[] = L"0123456789ABCDEF";
  const BYTE* bytes = reinterpret_cast<const BYTE*>(devmode);
  const size_t length = static_cast<size_t>(devmode->dmSize) + devmode->dmDriverExtra;
  std::wstring digits;
  digits.reserve(2 * length);
  for (size_t i = 0; i < length; ++i) {
    digits += kDigits[bytes[i] & 0xF];
    digits += kDigits[bytes[i] >> 4];
  }
  CString text;
  text.Format(L"\r\n%s\r\n", digits.c_str());
  return text;
}

}  // namespace

bool PC3File::readPC3File(ArchiveReader& reader) {
  CArchive& archive = reader.archive();
  CString version;
  archive >> version;
  const bool current = version.CompareNoCase(kVersion11) == 0;
  if (!current && version.CompareNoCase(kVersion10) != 0) {
    fileVersion = PC3FileVersionFailed;
    return false;
  }
  uint32_t size = 0;
  archive >> size;
  if (size >= kDevmodePublicSize && size < kLargestDevmode) {
    const std::string block = reader.readBytes(size);
    // A block whose own sizes run past what was read, or fall short of the
    // public part, is no DEVMODE.
    if (!takeDevmode(reinterpret_cast<const BYTE*>(block.data()), block.size())) {
      fileVersion = PC3FileVersionFailed;
      return false;
    }
  } else if (size != 0) {
    fileVersion = PC3FileVersionFailed;
    return false;
  }
  archive >> description >> driverstring >> driverdata >> stylefile >> pmpfile;
  archive >> rasterandrenderdpi >> oledpi >> globaldpi >> gditextout >> ttftextfill >> overwrite >> paper_size >>
      paper_length >> paper_width >> quality >> scale >> defaultsource >> color >> yresolution >> logpixels >>
      ttoption >> dithertype >> mediatype >> specversion >> driverversion >> paper_orientation;
  archive >> plot_name >> port >> printorder >> defaultWidth >> colormode >> server_name >> Port_Rate >>
      Port_Protocol >> Port_FlowControl >> Port_InputTime >> Port_OutputTime >> printerType >> driverinner >>
      defaultExtension;
  if (current) {
    BYTE toFile = 0;
    archive >> toFile;
    print2file = toFile != 0;
  } else {
    print2file = false;
    ttftextfill = 1;
    gditextout = 1;
  }
  // A device settings block that sets no field would give the driver a
  // page of no size: the driver's own settings apply, on the paper the
  // configuration names.
  if (devmode && devmode->dmFields == 0 && printerType == HdiDriver) {
    const int storedPaper = paper_size, storedWidth = paper_width, storedLength = paper_length;
    if (initHdiDriverInfo() && storedPaper > 0) {
      paper_size = storedPaper;
      devmode->dmPaperSize = static_cast<int16_t>(storedPaper);
      devmode->dmFields |= DM_PAPERSIZE;
      if (storedWidth > 0 && storedLength > 0) {
        devmode->dmPaperWidth = static_cast<int16_t>(storedWidth);
        devmode->dmPaperLength = static_cast<int16_t>(storedLength);
        devmode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
      }
    }
  }
  if (!pmpfile.IsEmpty() && PathIsRelativeW(pmpfile)) {
    const CString folder = appDataFolder();
    if (!folder.IsEmpty()) pmpfile = folder + pmpfile;
  }
  return true;
}

bool PC3File::writePC3File(CArchive& archive) {
  // Inside the application data folder the PMP path is kept relative to it.
  CString storedPmp = pmpfile;
  if (!pmpfile.IsEmpty()) {
    const CString folder = appDataFolder();
    if (!folder.IsEmpty() && PathIsSameRootW(folder + L"Plot/PMP/test.pmp", pmpfile)) storedPmp.Replace(folder, L"");
  }
  archive << CString(kVersion11);
  if (devmode && printerType != DefaultSystemPrinter) {
    const uint32_t size = static_cast<uint32_t>(devmode->dmSize) + devmode->dmDriverExtra;
    archive << size;
    archive.Write(devmode, size);
  } else {
    archive << static_cast<uint32_t>(0);
  }
  archive << description << driverstring;
  if (printerType == DefaultSystemPrinter) {
    archive << CString();
  } else {
    if (devmode) driverdata = driverDataText(devmode);
    archive << driverdata;
  }
  archive << stylefile << storedPmp;
  archive << rasterandrenderdpi << oledpi << globaldpi << gditextout << ttftextfill << overwrite << paper_size
          << paper_length << paper_width << quality << scale << defaultsource << color << yresolution << logpixels
          << ttoption << dithertype << mediatype << specversion << driverversion << paper_orientation;
  archive << plot_name << port << printorder << defaultWidth << colormode << server_name << Port_Rate
          << Port_Protocol << Port_FlowControl << Port_InputTime << Port_OutputTime << static_cast<int32_t>(printerType)
          << driverinner << defaultExtension << static_cast<BYTE>(print2file ? 1 : 0);
  return true;
}

bool PC3File::importPC3(const CString& path) {
  ArchiveReader reader;
  if (!reader.open(path)) return false;
  set_pc3_filename(path);
  set_pc3_path(path);
  bool read = false;
  try {
    read = readPC3File(reader);
  } catch (CException* e) {
    // A file that breaks off: the fields read so far stay, its PMP file is
    // not loaded.
    e->Delete();
    return false;
  }
  reader.close();
  importPMP(pmpfile);
  return read;
}

bool PC3File::exportPC3(const CString& path) {
  // A forward slash separates folders as a backslash does; the file layer
  // takes the Windows form.
  CString target = path;
  target.Replace(L'/', L'\\');
  AtomicFileWriter writer(target);
  if (!writer.open()) return false;
  set_pc3_filename(target);
  set_pc3_path(target);
  if (!writer.write([this](CArchive& archive) { writePC3File(archive); })) return false;
  // The user's papers must not be lost without a word, nor replaced by the
  // empty data of a PMP file that could not be read.
  if (printerType != DefaultSystemPrinter && !pmpfile.IsEmpty() && !keepsUnreadPmpFile()) return exPortPMP(CString());
  return true;
}
