#pragma once
// What the primitive commands other than BOX share: their texts, the
// current UCS, system variables they read, the remembered sizes and the
// start of a new drag.
#include <sculptor/frame/SculptorText.h>
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <string>

class KvGlobalVarManager;
class OdDbEntity;

#pragma GCC visibility push(hidden)

namespace primitives {

// A text of sculptor's resource library (or of the host keyword library)
// with its built-in default.
using sculptortext::Text;

// Said when the modeler makes no solid of the sizes given (too large for
// it, or too thin to hold a volume), so that a command never ends silently
// without its solid.
inline constexpr Text kOutOfRange = {5137, L"\n值超出范围。"};

// The text as the resource library has it, for one statement.
std::wstring textOf(const Text& text);
std::wstring keywordsOf(const Text& text);
// Printed with kvutPrintf / kvedPromptF.
void printText(const Text& text);
void promptText(const Text& text);

// The current UCS: origin, unit axes and normal (x cross y), WCS.
struct Ucs {
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
};
Ucs currentUcs();
OdGePoint3d ucsToWcs(const double point[3]);
OdGePoint3d ucsToWcs(const OdGePoint3d& point);
OdGePoint3d wcsToUcs(const OdGePoint3d& point);

short readShort(const wchar_t* name, short fallback);
// DYNMODE, 0 when it cannot be read.
short dynamicInputMode();
// A mesh division from its system variable; fallback when unreadable.
int meshDivisions(const wchar_t* name, int fallback);
// The remembered smoothness as a 16-bit level; -1 (which the level check
// refuses) for a value no 16-bit integer holds.
short smoothnessLevel(double smoothness);

bool equalsIgnoringCase(const wchar_t* a, const wchar_t* b);

// The length with DIMZIN 1 (formatRealOf3dsolid), as the prompts show
// their defaults.
std::wstring formattedLength(double value);
// The length as FormatReal gives it.
std::wstring formatReal(double value);
// The length through kvdbRToS in the current units and precision with
// DIMZIN 1 (scientific from 1e11 on when asked, or when the current units
// write it longer than a text holds), DIMZIN put back.
std::wstring hostLength(double value, bool scientificWhenLarge = false);

// A remembered double: true when the key holds one.
bool remembered(KvGlobalVarManager* values, const wchar_t* key, double& value);
void remember(KvGlobalVarManager* values, int mode, const wchar_t* key, double value);

// The next sample counts as a change whatever it brings: the jig holds no
// value and no point yet.
void restartSampling(Jw3DJigBase& jig);

// A new entity on the heap; null when there is no memory.
template <class Entity>
Entity* newEntity() {
  try {
    return new Entity;
  } catch (...) {
    return nullptr;
  }
}

}  // namespace primitives

#pragma GCC visibility pop
