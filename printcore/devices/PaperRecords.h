#pragma once
// The paper records of devices and of user-defined paper files. In memory
// the names are wide strings; in files and in the driver library's buffers
// the records have fixed little-endian layouts with names of 64 UTF-16
// units, converted field by field here (never by copying a struct).
#include <printcore/PrintcoreApi.h>

#include <win32/Types.h>

#include <cstdint>

class CArchive;
class ArchiveReader;

// Characters of a paper name with its terminator.
inline constexpr int kPaperNameUnits = 64;

// One paper of a device. Sizes and margins are tenths of a millimetre
// (units 0 and 1) or device pixels (unit 2); a margin of -1 is not known.
struct Papersize {
  int32_t id = 0;  // 1 to 118 Windows' paper numbers; + 65536 a turned copy
  wchar_t name[kPaperNameUnits] = {};
  int32_t width = 0;
  int32_t height = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t unit = 0;       // 0 inches, 1 millimetres, 2 pixels (the driver library's unit)
  int32_t paperUnit = 0;  // the same again; the one that comparisons and margins read
};

// A standard paper that the user hid.
struct FilterStandardPapersizeName {
  wchar_t name[kPaperNameUnits] = {};
  int32_t id = 0;
  BYTE hidden = 0;  // non-zero: hidden
};

// Bytes of the records in files and buffers.
inline constexpr size_t kPapersizeRecordSize = 164;
inline constexpr size_t kFilterPaperRecordSize = 136;
// The driver library's paper record: a Papersize without the second unit.
inline constexpr size_t kDriverPaperRecordSize = 160;

// Record bytes from and to memory. A name without a terminator in its 64
// units gets one in its last unit; a name longer than 63 units is cut.
PRINTCORE_API void decodePapersize(const BYTE* bytes, Papersize& paper);
PRINTCORE_API void encodePapersize(const Papersize& paper, BYTE* bytes);
PRINTCORE_API void decodeFilterPaper(const BYTE* bytes, FilterStandardPapersizeName& paper);
PRINTCORE_API void encodeFilterPaper(const FilterStandardPapersizeName& paper, BYTE* bytes);
// The driver library's record; its one unit goes to both units.
PRINTCORE_API void decodeDriverPaper(const BYTE* bytes, Papersize& paper);
PRINTCORE_API void encodeDriverPaper(const Papersize& paper, BYTE* bytes);

// A record through an archive; reading throws endOfFile when the file
// holds less than a whole record.
PRINTCORE_API void readPapersize(ArchiveReader& reader, Papersize& paper);
PRINTCORE_API void writePapersize(CArchive& archive, const Papersize& paper);
PRINTCORE_API void readFilterPaper(ArchiveReader& reader, FilterStandardPapersizeName& paper);
PRINTCORE_API void writeFilterPaper(CArchive& archive, const FilterStandardPapersizeName& paper);

// Copies a name into a record's name field, cut to 63 characters.
PRINTCORE_API void setPaperName(wchar_t (&field)[kPaperNameUnits], const wchar_t* name);
