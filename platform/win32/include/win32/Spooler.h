#pragma once
// The print spooler over folders. The spool root is named by the
// environment variable ZARN_SPOOL (default ~/.zarn/spool); every folder in
// it is one printer, named after the folder, described by its printer.ini
// (read through the profile functions, so read afresh by every call):
//
//   [Printer]  Port, Driver (the Windows driver name), Comment, Location,
//              Default (1: the default printer), Offline (1: offline),
//              RefuseOpen (1: listed, but OpenPrinterW is denied)
//   [Papers]   NUMBER=NAME,WIDTH,HEIGHT, one line per paper in the order
//              the printer reports them, sizes in tenths of a millimetre
//   [Device]   Resolution (dots per inch), Margins (left, top, right and
//              bottom that cannot be printed, tenths of a millimetre),
//              MinExtent and MaxExtent (x,y in tenths of a millimetre) and
//              further keys with their defaults in docs/printing.md
//   [Bins]     NUMBER=NAME;  [MediaTypes] NUMBER=NAME;  [Driver] its files
//
// Printers are listed in the case-insensitive order of their folders. A
// RAW job is written to a file in the printer's folder (or to the output
// file its document names) and put in place when the job ends.
//
// Strings of the records handed out (PRINTER_INFO_2W ...) point into the
// caller's buffer, after the records, as Windows packs them; the size is
// asked first with a buffer too small, as on Windows.
#include <win32/DevMode.h>
#include <win32/GdiTypes.h>
#include <win32/Types.h>

// EnumPrintersW flags.
#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
#define PRINTER_ENUM_NETWORK 0x00000040  // no network here: adds nothing

// PRINTER_INFO_2W attributes and status.
#define PRINTER_ATTRIBUTE_QUEUED 0x00000001
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_ATTRIBUTE_WORK_OFFLINE 0x00000400
// An offline printer carries 0x400 in its status as in its attributes.
#define PRINTER_STATUS_WORK_OFFLINE 0x00000400

// DocumentPropertiesW modes.
#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
#define DM_OUT_DEFAULT DM_UPDATE
#define DM_OUT_BUFFER DM_COPY
#define DM_IN_PROMPT DM_PROMPT
#define DM_IN_BUFFER DM_MODIFY

// DeviceCapabilitiesW capabilities.
#define DC_FIELDS 1
#define DC_PAPERS 2
#define DC_PAPERSIZE 3
#define DC_MINEXTENT 4
#define DC_MAXEXTENT 5
#define DC_BINS 6
#define DC_DUPLEX 7
#define DC_SIZE 8
#define DC_EXTRA 9
#define DC_VERSION 10
#define DC_DRIVER 11
#define DC_BINNAMES 12
#define DC_ENUMRESOLUTIONS 13
#define DC_TRUETYPE 15
#define DC_PAPERNAMES 16
#define DC_ORIENTATION 17
#define DC_COPIES 18
#define DC_COLLATE 22
#define DC_PRINTERMEM 28
#define DC_MEDIAREADY 29
#define DC_COLORDEVICE 32
#define DC_MEDIATYPENAMES 34
#define DC_MEDIATYPES 35

// Characters of one name in the name lists of DeviceCapabilitiesW: a name
// that fills its slot has no terminator.
#define CCHPAPERNAME 64
#define CCHBINNAME 24
#define CCHMEDIATYPENAME 64

// DEVMODE values the spooler uses.
#define DMPAPER_USER 256
#define DMBIN_AUTO 7
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2
#define DMDUP_SIMPLEX 1
#define DMTT_BITMAP 1
#define DMMEDIA_STANDARD 1
#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

#define ERROR_INVALID_LEVEL 124L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_INVALID_PRINTER_NAME 1801L
#define ERROR_INVALID_DATATYPE 1804L
#define ERROR_SPL_NO_STARTDOC 3003L
#define ERROR_CANCELLED 1223L

struct PRINTER_INFO_2W {
  LPWSTR pServerName;
  LPWSTR pPrinterName;
  LPWSTR pShareName;
  LPWSTR pPortName;
  LPWSTR pDriverName;
  LPWSTR pComment;
  LPWSTR pLocation;
  DEVMODEW* pDevMode;
  LPWSTR pSepFile;
  LPWSTR pPrintProcessor;
  LPWSTR pDatatype;
  LPWSTR pParameters;
  void* pSecurityDescriptor;
  DWORD Attributes;
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD Status;
  DWORD cJobs;
  DWORD AveragePPM;
};
typedef PRINTER_INFO_2W* LPPRINTER_INFO_2W;

struct DRIVER_INFO_3W {
  DWORD cVersion;
  LPWSTR pName;
  LPWSTR pEnvironment;
  LPWSTR pDriverPath;
  LPWSTR pDataFile;
  LPWSTR pConfigFile;
  LPWSTR pHelpFile;
  LPWSTR pDependentFiles;  // names each ended by a terminator, the list by another
  LPWSTR pMonitorName;
  LPWSTR pDefaultDataType;
};
typedef DRIVER_INFO_3W* LPDRIVER_INFO_3W;

struct PRINTER_DEFAULTSW {
  LPWSTR pDatatype;
  DEVMODEW* pDevMode;
  ACCESS_MASK DesiredAccess;
};
typedef PRINTER_DEFAULTSW* LPPRINTER_DEFAULTSW;

struct DOC_INFO_1W {
  LPWSTR pDocName;
  LPWSTR pOutputFile;  // null: the printer's folder
  LPWSTR pDatatype;    // null or "RAW"
};
typedef DOC_INFO_1W* LPDOC_INFO_1W;

struct PORT_INFO_1W {
  LPWSTR pName;
};

#define PORT_TYPE_WRITE 0x0001
struct PORT_INFO_2W {
  LPWSTR pPortName;
  LPWSTR pMonitorName;
  LPWSTR pDescription;
  DWORD fPortType;
  DWORD Reserved;
};

extern "C" {

// Level 2 only (ERROR_INVALID_LEVEL otherwise); flags must ask for local
// or connected printers. With a buffer too small (or none): FALSE,
// ERROR_INSUFFICIENT_BUFFER and the bytes needed; TRUE with no printers.
DECLSPEC_EXPORT BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size,
                                   LPDWORD needed, LPDWORD returned);
// The printer of that name (any letter case); ERROR_INVALID_PRINTER_NAME.
DECLSPEC_EXPORT BOOL OpenPrinterW(LPWSTR printerName, HANDLE* printer, LPPRINTER_DEFAULTSW defaults);
// Ends an unfinished job of the handle, leaving no file behind.
DECLSPEC_EXPORT BOOL ClosePrinter(HANDLE printer);
// Level 2: names, port, driver, comment, attributes, status and the
// printer's DEVMODE as DocumentPropertiesW gives it.
DECLSPEC_EXPORT BOOL GetPrinterW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
// Level 3: the driver's name and files ([Driver] of printer.ini).
DECLSPEC_EXPORT BOOL GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, LPBYTE buffer, DWORD size,
                                       LPDWORD needed);
// The first printer marked Default, in characters with its terminator;
// a buffer too small gives ERROR_INSUFFICIENT_BUFFER and the size, none at
// all ERROR_FILE_NOT_FOUND.
DECLSPEC_EXPORT BOOL GetDefaultPrinterW(LPWSTR buffer, LPDWORD size);

// Mode 0: the size of the printer's DEVMODE (its public part, 220 unless
// [Driver] PublicBytes says more, and its private bytes).
// DM_OUT_BUFFER: output takes the printer's DEVMODE; with DM_IN_BUFFER the
// input's orientation, paper number, length and width (as its dmFields
// say) are merged first: a paper the printer does not have, a user size
// (0 or DMPAPER_USER) that is not positive or an orientation other than 1
// and 2 answer -1 and leave output as it was. IDOK (1) otherwise. The
// printer comes from the handle, else from the device name; -1 for none.
DECLSPEC_EXPORT LONG DocumentPropertiesW(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* output,
                                         DEVMODEW* input, DWORD mode);
// The count (or the value) without an output buffer, the entries with
// one; -1 for an unknown printer or capability. The port is not used. A
// DEVMODE selecting a user size (DMPAPER_USER with length and width) adds
// that size, as "User", to the end of the paper lists.
DECLSPEC_EXPORT int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output,
                                        const DEVMODEW* devmode);

// A printer's device context: the page of the DEVMODE's paper (the
// printer's own DEVMODE when null) and orientation. GetDeviceCaps answers
// LOGPIXELSX/Y (the DEVMODE's print quality when positive, else the
// printer's resolution), PHYSICALWIDTH/HEIGHT, PHYSICALOFFSETX/Y (the left
// and top margins) and HORZRES/VERTRES (the page less all four margins);
// a landscape page is the portrait one turned, its left, top, right and
// bottom margins the portrait's bottom, left, top and right. Null for an
// unknown printer. DeleteDC ends it.
// CreateDCW(L"DISPLAY", null, null, null) gives a DC of the screen (a
// memory DC, as CreateCompatibleDC(null) makes), for measuring.
DECLSPEC_EXPORT HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devmode);

// Documents on a printer's DC. StartDocW answers the job number (above 0);
// StartPage gives the DC a white page of its printable area; EndPage keeps
// the whole sheet, margins white, as a PNG: "jobN.png" in the printer's
// folder for page 1, "jobN-2.png" ... for the next, or the DOCINFO's output
// file (page 2 as "name-2.png" ...), written beside it and renamed into
// place. EndDoc ends a page left open; AbortDoc drops it. Out of order, or
// on a DC that is no printer's: 0 (<= 0 for StartDocW).
DECLSPEC_EXPORT int StartDocW(HDC dc, const DOCINFOW* info);
DECLSPEC_EXPORT int StartPage(HDC dc);
DECLSPEC_EXPORT int EndPage(HDC dc);
DECLSPEC_EXPORT int EndDoc(HDC dc);
DECLSPEC_EXPORT int AbortDoc(HDC dc);

// RAW jobs: level 1, data type null or "RAW" (ERROR_INVALID_DATATYPE).
// The job id, 0 on failure; one job per handle at a time.
DECLSPEC_EXPORT DWORD StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE docInfo);
DECLSPEC_EXPORT BOOL WritePrinter(HANDLE printer, LPVOID buffer, DWORD size, LPDWORD written);
// Page brackets of a RAW job: only checked (ERROR_SPL_NO_STARTDOC without a
// job, ERROR_INVALID_PARAMETER out of order); the bytes make the pages.
DECLSPEC_EXPORT BOOL StartPagePrinter(HANDLE printer);
DECLSPEC_EXPORT BOOL EndPagePrinter(HANDLE printer);
// The job's file ("jobN.prn" in the printer's folder, or the document's
// output file) appears whole.
DECLSPEC_EXPORT BOOL EndDocPrinter(HANDLE printer);

// Levels 1 and 2: "LPT1:", "COM1:" and "FILE:", then the ports of the
// ports root: ZARN_PORTS, else the spool root's sibling "<root>-ports",
// one folder per port named after it. CreateFileW on a port's name writes
// a new file "jobN.prn" in its folder.
DECLSPEC_EXPORT BOOL EnumPortsW(LPWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                                LPDWORD returned);

// The system's connect-to-printer dialog, answered without a screen: the
// answers a test queued go first, then the answer source (zarn's script
// lines). A printer's name (any case) connects it: the answer is an open
// handle to it, as OpenPrinterW gives, for ClosePrinter. "cancel" (any
// case) or no answer cancels: null, ERROR_CANCELLED. A printer that
// OpenPrinterW refuses is reported to the source and answers null with
// OpenPrinterW's error.
DECLSPEC_EXPORT HANDLE ConnectToPrinterDlg(HWND owner, DWORD flags);

}  // extern "C"

#include <functional>
#include <optional>
#include <string>
#include <vector>

void zarnQueueConnectToPrinterAnswer(const wchar_t* answer);
void zarnClearConnectToPrinterAnswers();
struct ZarnConnectToPrinterSource {
  std::function<std::optional<std::wstring>()> take;  // the next answer, used up
  std::function<void(const std::wstring& message)> report;
};
void zarnSetConnectToPrinterSource(ZarnConnectToPrinterSource source);

// The size of each WritePrinter call of the last RAW job that ended, in order.
std::vector<DWORD> zarnSpoolerLastJobWrites();
