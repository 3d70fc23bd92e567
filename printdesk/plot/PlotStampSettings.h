#pragma once
// What the plot stamp commands and dialogs share: finding the current
// settings file, the host's fonts a stamp may use, and the lengths kept in
// inches and millimetres side by side.
#include <printcore/publish/PlotstampMark.h>

#include <mfc/CString.h>

class CJwFontItem;

#pragma GCC visibility push(hidden)

namespace plotstamp {

// "Support\Inches.pss" in the host's application data folder; empty when
// the folder cannot be had.
CString defaultSettingsPath();
// The file the host's "PSSFilename" names, else the default one: read into
// the record when it exists (a file that cannot be read leaves the default
// path in the record), else the record keeps its defaults on the default
// path. 5100, or -5002 when no path can be found.
int loadCurrentSettings(CKvPlotstampMark& mark);

// The first font of the host's list that its filter passes and whose name
// equals the name (or, with prefix, begins with it), without regard to
// case; null when none does.
const CJwFontItem* findHostFont(const wchar_t* name, bool prefix);
// The face's weight, italic flag, character set and pitch and family.
void copyFontAttributes(const CJwFontItem& item, LOGFONTW& font);
// The face name, cut to what a logical font holds.
void setFaceName(LOGFONTW& font, const wchar_t* name);

// Offsets and the text height of the units (0 inches, 1 millimetres, 2
// pixels): inches and millimetres are kept in step by 25.4, pixels stand
// apart. False for units of no kind.
bool offsetsOf(const CKvPlotstampMark& mark, int units, double& x, double& y);
void setOffsets(CKvPlotstampMark& mark, int units, double x, double y);
bool heightOf(const CKvPlotstampMark& mark, int units, double& height);
void setHeight(CKvPlotstampMark& mark, int units, double height);

// Whether the path names a file that exists or can be made (made and
// removed again); folders are no files.
bool canWriteFile(const CString& path);

}  // namespace plotstamp

#pragma GCC visibility pop
