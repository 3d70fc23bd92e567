#pragma once
// Papers of the plotter drivers. A driver's papers live in its paper file,
// an INI file of plotbay's own: one section per paper, in order, each with
// the keys Id, Name, Width, Length, Top, Bottom, Left and Right (sizes in
// tenths of a millimetre). Papers made by a user get ids from 650 on.
// Between the drivers and the host a paper is the 160-byte record below,
// written field by field, little-endian, with the name in UTF-16.
#include <win32/Types.h>

#include <string>
#include <vector>

struct DEVMODEW;

inline constexpr int kPaperRecordBytes = 160;
inline constexpr int kPaperCapability = 19;  // HT_DefaultDeviceCapabilities: the papers
inline constexpr int kFirstCustomPaper = 650;

// One paper. The margins are top, bottom, left, right (m1 to m4); unit 1
// says tenths of a millimetre.
struct PaperSize {
  int32_t id = 0;
  std::wstring name;  // at most 63 characters go into a record
  int32_t width = 0;
  int32_t length = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t unit = 1;
};

DECLSPEC_EXPORT void HT_EncodePaper(const PaperSize& paper, BYTE* record);
DECLSPEC_EXPORT PaperSize HT_DecodePaper(const BYTE* record);

// The papers of a paper file, in order; empty when it holds none. A paper
// file missing in its folder is read from the file of its name beside zarn,
// the papers the build ships; changes are written to the file asked for.
DECLSPEC_EXPORT std::vector<PaperSize> HT_ReadPaperFile(const wchar_t* paperFile);

extern "C" {

// Capability 19: with a null output the number of papers, else that many
// records written into output; other capabilities answer 0. The DEVMODEW
// is not read.
DECLSPEC_EXPORT int HT_DefaultDeviceCapabilities(int capability, void* output, const DEVMODEW* devmode,
                                                 const wchar_t* paperFile);
// A new paper from a record (its id is not read): its new id, 0 when the
// record has no size or the file cannot be written.
DECLSPEC_EXPORT int HT_DefaultCreatePaper(const DEVMODEW* devmode, const BYTE* paper, const wchar_t* paperFile);
// The paper of the record's id takes its name, sizes and margins: the id, 0
// when there is none or the file cannot be written.
DECLSPEC_EXPORT int HT_DefaultModifyPaper(const DEVMODEW* devmode, const BYTE* paper, const wchar_t* paperFile);
// Nonzero when the paper of that id was there and is gone.
DECLSPEC_EXPORT int HT_DefaultDeletePaper(const DEVMODEW* devmode, int id, const wchar_t* paperFile);
// Rewrites the file with these records, in order, through a temporary file
// beside it: a failed write leaves the old file whole. Nonzero on success.
DECLSPEC_EXPORT int HT_WritePaperFile(const wchar_t* paperFile, const BYTE* records, int count);

}  // extern "C"
