#pragma once
// The printers of the spool folder, as their printer.ini files describe
// them, and the DEVMODE each printer starts from.
#include <win32/DevMode.h>
#include <win32/GdiTypes.h>

#include <string>
#include <vector>

namespace zwin32::spool {

struct Paper {
  WORD number = 0;
  std::wstring name;
  LONG width = 0;   // tenths of a millimetre
  LONG height = 0;
};

struct NamedCode {
  DWORD code = 0;
  std::wstring name;
};

struct Printer {
  std::wstring name;
  std::wstring folder;  // Windows form, no trailing backslash
  std::wstring port;
  std::wstring driver;
  std::wstring comment;
  std::wstring location;
  bool isDefault = false;
  bool offline = false;
  bool refusesOpen = false;  // listed, but OpenPrinterW fails (access denied)
  std::vector<Paper> papers;
  int resolution = 600;
  LONG margins[4] = {0, 0, 0, 0};  // left, top, right, bottom; tenths of a millimetre
  POINT minExtent{10, 10};
  POINT maxExtent{32767, 32767};
  std::vector<NamedCode> bins;
  std::vector<NamedCode> mediaTypes;
  std::vector<std::wstring> mediaReady;
  std::vector<POINT> resolutions;  // x, y dots per inch
  int duplex = 0;
  int color = 1;
  int trueType = 1;  // DCTT_BITMAP
  int collate = 1;
  int copies = 99;
  int memory = 65536;  // kilobytes
  int defaultPaper = 0;  // 0: the first paper
  int orientation = 1;
  WORD driverVersion = 0x0100;
  WORD privateBytes = 16;
  WORD publicBytes = 220;  // dmSize: drivers of newer DEVMODE versions report more
  std::wstring driverPath;
  std::wstring dataFile;
  std::wstring configFile;
  std::wstring helpFile;
  std::vector<std::wstring> dependentFiles;

  const Paper* paper(int number) const;
};

// The spool root: ZARN_SPOOL, else ~/.zarn/spool (native form).
std::wstring spoolRoot();
// Every printer, in the case-insensitive order of their folders.
std::vector<Printer> listPrinters();
// The printer of that name (any letter case); false when there is none.
bool findPrinter(const wchar_t* name, Printer& printer);

// Ports: LPT1:, COM1: and FILE:, then every folder of the ports root
// (ZARN_PORTS, else the spool root's sibling "<root>-ports") named after
// its port, in the case-insensitive order of the folders.
std::vector<std::wstring> listPorts();
// For a name that is a port (any letter case): the native path of a new
// file in the port's folder ("jobN.prn", the first free N), the folders
// made as needed. False for any other name.
bool portOutputPath(const std::wstring& name, std::string& nativePath);

// The printer's own DEVMODE: dmSize 220 and its private bytes.
std::vector<BYTE> printerDevmode(const Printer& printer);
// Merges the caller's orientation and paper into `devmode` (a block of
// the printer's); false, nothing changed, for values the printer refuses.
bool mergeDevmode(const Printer& printer, const DEVMODEW& input, DEVMODEW& devmode);

// The page a DEVMODE selects: its size (tenths of a millimetre) turned for
// landscape; false when its paper is none of the printer's.
bool pageOf(const Printer& printer, const DEVMODEW* devmode, LONG& width, LONG& height, bool& landscape);

}  // namespace zwin32::spool
