/*
 * Writes numbers and points as text through the host's number format, trims character buffers in
 * place, and reads command-line strings with a mode of the document context switched on around the
 * prompt. The point functions join results of the number function; the two string readers differ
 * in where the buffer's size comes from.
 */
#include <kitbase/utils/EditorTexts.h>

#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/System.h>

#include <win32/Format.h>

#include <cwchar>

namespace {

constexpr size_t kNumberSize = 255;
constexpr int kSpecialStringSize = 133;

// wcschr also finds the terminator, so the test of c keeps a zero character out of the set.
bool inSet(wchar_t c, const wchar_t* characters) { return std::wcschr(characters ? characters : L" ", c) && c; }

int getStringInSpecialMode(int allowSpaces, const wchar_t* prompt, wchar_t* result, size_t size) {
  CJwSystem* system = CJwSystem::instance();
  if (system) system->documentContext().setSpecialInput(true);
  const int status = kvedGetString(allowSpaces, prompt, result, size);
  // Switched off whatever the status, or later prompts would still run in the special mode.
  if (system) system->documentContext().setSpecialInput(false);
  return status;
}

}  // namespace

OdString kvUtReal2String(double value, int unit, int precision) {
  wchar_t text[kNumberSize] = {};
  kvdbRToS(value, unit, precision, text, kNumberSize);
  return OdString(text);
}

OdString kvUt2dPoint2String(double* point, int unit, int precision) {
  const OdString x = kvUtReal2String(point[0], unit, precision);
  const OdString y = kvUtReal2String(point[1], unit, precision);
  return OdString(zarnFormat(L"%s,%s", x.c_str(), y.c_str()).c_str());
}

OdString kvUt3dPoint2String(double* point, int unit, int precision) {
  const OdString x = kvUtReal2String(point[0], unit, precision);
  const OdString y = kvUtReal2String(point[1], unit, precision);
  const OdString z = kvUtReal2String(point[2], unit, precision);
  return OdString(zarnFormat(L"%s,%s,%s", x.c_str(), y.c_str(), z.c_str()).c_str());
}

void kvUtTrimLeftString(wchar_t* text, const wchar_t* characters) {
  if (!text || !*text) return;
  size_t start = 0;
  while (text[start] && inSet(text[start], characters)) ++start;
  // The ranges overlap, hence wmemmove; for two spaces and ab, start is 2 and 3 characters move,
  // the terminator among them.
  if (start > 0) std::wmemmove(text, text + start, std::wcslen(text + start) + 1);
}

void kvUtTrimRightString(wchar_t* text, const wchar_t* characters) {
  if (!text || !*text) return;
  for (size_t end = std::wcslen(text); end > 0 && inSet(text[end - 1], characters); --end) text[end - 1] = L'\0';
}

void kvUtTrimString(wchar_t* text, const wchar_t* characters) {
  kvUtTrimRightString(text, characters);
  kvUtTrimLeftString(text, characters);
}

int vcmdGetStringSpecial(int allowSpaces, const wchar_t* prompt, wchar_t* result) {
  // No length comes in, so the caller's buffer has to hold kSpecialStringSize characters.
  return getStringInSpecialMode(allowSpaces, prompt, result, kSpecialStringSize);
}

int vcmdGetStringBSpedial(int allowSpaces, const wchar_t* prompt, wchar_t* result, int length) {
  // A negative length would turn into a huge size_t.
  if (length <= 0) return RTERROR;
  return getStringInSpecialMode(allowSpaces, prompt, result, static_cast<size_t>(length));
}
