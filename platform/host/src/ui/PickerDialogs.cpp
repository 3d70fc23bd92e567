// The host's pickers and file dialog, answered by one script line each.
#include <host/HostText.h>
#include <host/PickerDialogs.h>

#include <host/Documents.h>
#include <host/HookRegistry.h>
#include <host/StatusCodes.h>
#include <host/System.h>

#include <mfc/ScriptLines.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbLinetypeTable.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>
#include <win32/Format.h>

namespace {

std::wstring trimmedAnswer(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  const size_t last = text.find_last_not_of(L" \t");
  return text.substr(first, last - first + 1);
}

std::wstring lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// A picker about to wait for its line says what it takes: `what`, with
// ByLayer and ByBlock where they are allowed.
std::wstring pickerNotice(const wchar_t* picker, const wchar_t* what, bool byBlockByLayer) {
  // The picker and `what` fill the first two places of the format; the third stays empty where
  // ByLayer and ByBlock are not allowed.
  return zarnFormat(zarnHostText(49040, L"%s opened; with no screen to show it, answer it with a line: %s%s, or cancel."),
                    picker, what, byBlockByLayer ? zarnHostText(49045, L", ByLayer, ByBlock") : L"");
}

// The line a picker takes, once it has said what it takes; nothing when
// there is none or it says "cancel".
std::optional<std::wstring> choice(const std::wstring& notice) {
  // The notice goes out before the line is taken, so whoever supplies the answer can learn first
  // what is expected.
  zarnTellWindowOpened(notice);
  const std::optional<std::wstring> line = zarnTakeScriptLine();
  if (!line) return std::nullopt;
  const std::wstring text = trimmedAnswer(*line);
  if (lower(text) == L"cancel") return std::nullopt;
  // A blank line comes back as an empty text, not as a cancel. Each picker decides for itself what
  // a blank answer means.
  return text;
}

// The picker's name and why are texts of the user's language.
void refusePick(const wchar_t* picker, const std::wstring& line, const wchar_t* why) {
  zarnReportScriptLine(zarnFormat(zarnHostText(41050, L"%s line \"%s\" %s; the dialog is cancelled."), picker,
                                  line.c_str(), why));
}

// A whole decimal number from 0 to `most`.
std::optional<int> wholeNumber(const std::wstring& text, int most) {
  // Nine digits at most keep the sum below within a 32-bit int: the largest is 999999999. Longer
  // texts are refused even if they are only leading zeros.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  if (value > most) return std::nullopt;
  return value;
}

// ByLayer or ByBlock, named; -1 and -2 as lineweights count them.
enum class Meta { kNone, kByLayer, kByBlock };
Meta metaName(const std::wstring& text) {
  const std::wstring name = lower(text);
  if (name == L"bylayer") return Meta::kByLayer;
  if (name == L"byblock") return Meta::kByBlock;
  return Meta::kNone;
}

// Reads a colour as an index, a name or three channels, in that order. `why` is set on entry to
// the general reason and replaced when ByLayer or ByBlock is refused, so it is ready for
// refusePick whenever nothing is returned.
std::optional<OdCmColor> readColor(const std::wstring& text, bool allowMeta, const wchar_t*& why) {
  static const wchar_t* const kNames[] = {L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};
  why = zarnHostText(41067, L"is no colour index, name or r,g,b");
  const Meta meta = metaName(text);
  // Up to 256 counts as an index. "300" is none, goes on to the channels and fails there as well,
  // being over 255 and alone.
  std::optional<int> index = wholeNumber(text, 256);
  // The position in the table gives the index: "red" is 1 and "white" is 7.
  for (int i = 0; i < 7; ++i)
    if (lower(text) == kNames[i]) index = i + 1;
  if (meta == Meta::kByLayer) index = 256;
  if (meta == Meta::kByBlock) index = 0;
  if (index) {
    // The check looks at the index, not at the word, so a typed 0 or 256 is refused just like
    // ByBlock or ByLayer.
    if ((*index == 0 || *index == 256) && !allowMeta) {
      why = zarnHostText(41068, L"names ByLayer or ByBlock, which this colour cannot be");
      return std::nullopt;
    }
    return OdCmColor::fromIndex(static_cast<OdInt16>(*index));
  }
  std::vector<int> channels;
  size_t start = 0;
  for (;;) {
    // "255, 128, 0" is cut at the commas into 255, 128 and 0; blanks around a channel are trimmed.
    // A missing channel, as in "1,,2", is an empty text, which wholeNumber refuses.
    const size_t comma = text.find(L',', start);
    const std::optional<int> channel =
        wholeNumber(trimmedAnswer(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start)), 255);
    if (!channel) return std::nullopt;
    channels.push_back(*channel);
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
  // The loop accepts a list of any length, so the count is checked only here.
  if (channels.size() != 3) return std::nullopt;
  return OdCmColor::fromRGB(static_cast<OdUInt8>(channels[0]), static_cast<OdUInt8>(channels[1]),
                            static_cast<OdUInt8>(channels[2]));
}

// Null when there is no document manager or no current document; callers must test for it.
OdDbDatabase* pickerDatabase() {
  const KvApDocumentManager* manager = kvDocManagerPtr();
  const KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// The standard lineweights, in hundredths of a millimetre.
const int kLineWeights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

std::optional<int> readLineWeight(const std::wstring& text) {
  // Only digits and points pass, which keeps out signs, exponents and unit names that wcstod would
  // accept or stop at.
  if (text.empty() || text.find_first_not_of(L"0123456789.") != std::wstring::npos) return std::nullopt;
  if (text.find(L'.') != text.rfind(L'.')) return std::nullopt;
  const double hundredths = std::wcstod(text.c_str(), nullptr) * 100.0;
  // The product with 100 need not be an exact whole number in floating point, hence the small
  // tolerance. "0.25" gives 25, which is in the table; "0.26" gives 26, which is not, and is
  // refused.
  for (int weight : kLineWeights)
    if (std::fabs(hundredths - weight) < 1e-6) return weight;
  return std::nullopt;
}

// The one record of the latest picker call. Pickers write to it through recordCall, and
// zarnLastPickerCall hands out a copy.
ZarnPickerCall& lastCall() {
  static ZarnPickerCall call;
  return call;
}

ZarnPickerCall& recordCall(const wchar_t* picker, bool byBlockByLayer) {
  // Reset first, so that fields set by an earlier picker do not show up in this one's record. The
  // returned reference lets the picker add its own fields.
  lastCall() = ZarnPickerCall();
  lastCall().picker = picker;
  lastCall().byBlockByLayer = byBlockByLayer;
  return lastCall();
}

}  // namespace

ZarnPickerCall zarnLastPickerCall() { return lastCall(); }

// Returns 1 with `color` set, or 0 with `color` left as it was. The tabs and the layer colour are
// only recorded; they do not affect which answers are accepted.
int kvedSetColorDialogTrueColor(OdCmColor& color, bool allowMetaColor, const OdCmColor& currentLayerColor, int tabs) {
  ZarnPickerCall& call = recordCall(L"colour", allowMetaColor);
  call.tabs = tabs;
  call.layerColor = currentLayerColor;
  const std::optional<std::wstring> line =
      choice(pickerNotice(zarnHostText(41051, L"Colour dialog"),
                          zarnHostText(49041, L"a colour index 1 to 255, a colour name or r,g,b"), allowMetaColor));
  if (!line) return 0;
  const wchar_t* why = nullptr;
  const std::optional<OdCmColor> chosen = readColor(*line, allowMetaColor, why);
  if (!chosen) {
    refusePick(zarnHostText(41051, L"Colour dialog"), *line, why);
    return 0;
  }
  color = *chosen;
  return 1;
}

// Looks the answer up in the linetype table of the current drawing. `name` and `id` are written
// only on success, and `name` then receives a newly allocated string.
bool kvedLinetypeDialog(const OdDbObjectId& initial, bool includeByBlockByLayer, OdChar*& name, OdDbObjectId& id) {
  recordCall(L"linetype", includeByBlockByLayer).initialId = initial;
  const std::optional<std::wstring> line =
      choice(pickerNotice(zarnHostText(41052, L"Linetype dialog"),
                          zarnHostText(49042, L"the name of a linetype of the drawing"), includeByBlockByLayer));
  if (!line) return false;
  // Tested before the lookup to give the more exact reason. Where the two names are allowed, they
  // go through the table like any other linetype name.
  if (metaName(*line) != Meta::kNone && !includeByBlockByLayer) {
    refusePick(zarnHostText(41052, L"Linetype dialog"), *line,
               zarnHostText(41060, L"names ByLayer or ByBlock, which this linetype cannot be"));
    return false;
  }
  OdDbDatabase* database = pickerDatabase();
  OdDbLinetypeTableRecord* record = nullptr;
  // `record` starts as null, so a missing database, a blank line and an unknown name all end in
  // the same refusal below.
  if (database && !line->empty()) {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(database->getLinetypeTableId().openObject().get());
    if (!table.isNull()) table->getAt(OdString(line->c_str()), record, OdDb::kForRead);
  }
  if (!record) {
    refusePick(zarnHostText(41052, L"Linetype dialog"), *line,
               zarnHostText(41061, L"names no linetype of the drawing"));
    return false;
  }
  // The id and the name are read while the record is open. It was opened through a plain pointer,
  // so it has to be closed by hand.
  id = record->objectId();
  name = odutNewString(record->getName().c_str());
  record->close();
  return true;
}

// Gives the weight in hundredths of a millimetre or one of the special values; "0.25" sets
// `lineWeight` to 25. On false, `lineWeight` is unchanged.
bool kvedLineWeightDialog(int initial, bool includeByBlockByLayer, int& lineWeight) {
  recordCall(L"lineweight", includeByBlockByLayer).initialWeight = initial;
  const std::optional<std::wstring> line =
      choice(pickerNotice(zarnHostText(41053, L"Lineweight dialog"),
                          zarnHostText(49043, L"a lineweight in millimetres (0.25) or Default"), includeByBlockByLayer));
  if (!line) return false;
  const Meta meta = metaName(*line);
  if (meta != Meta::kNone) {
    if (!includeByBlockByLayer) {
      refusePick(zarnHostText(41053, L"Lineweight dialog"), *line,
                 zarnHostText(41062, L"names ByLayer or ByBlock, which this lineweight cannot be"));
      return false;
    }
    lineWeight = meta == Meta::kByLayer ? OdDb::kLnWtByLayer : OdDb::kLnWtByBlock;
    return true;
  }
  // Default is accepted whether or not ByLayer and ByBlock are allowed.
  if (lower(*line) == L"default") {
    lineWeight = OdDb::kLnWtByLwDefault;
    return true;
  }
  const std::optional<int> weight = readLineWeight(*line);
  if (!weight) {
    refusePick(zarnHostText(41053, L"Lineweight dialog"), *line,
               zarnHostText(41063, L"is no standard lineweight in millimetres nor Default"));
    return false;
  }
  lineWeight = *weight;
  return true;
}

// Any text that is not blank is taken as a plot style name, apart from ByLayer and ByBlock where
// they are not allowed; no list of styles is consulted.
bool kvedPlotstyleDialog(const OdChar* initial, bool includeByBlockByLayer, OdChar*& name) {
  recordCall(L"plot style", includeByBlockByLayer).initialText = initial ? initial : L"";
  // A module's plot style dialog, where one is installed, answers instead.
  CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
  // Once a hook is installed its answer is final: a false return or a null name cancels, and no
  // script line is taken.
  if (hooks.hasHook(L"key_kvedPlotStyleDialog")) {
    auto dialog = hooks.getHookAs<bool(const wchar_t*, int, wchar_t**)>(L"key_kvedPlotStyleDialog");
    wchar_t* chosen = nullptr;
    if (!dialog || !dialog(initial, includeByBlockByLayer ? 1 : 0, &chosen) || !chosen) return false;
    // The hook's name is an array made with new[]. It is copied for the caller and then freed
    // here.
    name = odutNewString(chosen);
    delete[] chosen;
    return true;
  }
  const std::optional<std::wstring> line =
      choice(pickerNotice(zarnHostText(41054, L"Plot style dialog"), zarnHostText(49049, L"the name of a plot style"),
                          includeByBlockByLayer));
  if (!line) return false;
  if (line->empty()) {
    refusePick(zarnHostText(41054, L"Plot style dialog"), *line, zarnHostText(41064, L"names no plot style"));
    return false;
  }
  if (metaName(*line) != Meta::kNone && !includeByBlockByLayer) {
    refusePick(zarnHostText(41054, L"Plot style dialog"), *line,
               zarnHostText(41065, L"names ByLayer or ByBlock, which this plot style cannot be"));
    return false;
  }
  name = odutNewString(line->c_str());
  return true;
}

// Only the title, the flags and the result pointer are used. Bit 1 selects the "Save As" title and
// bit 0x1000 selects an answer of several files.
int kvedGetFileNavDialog(const OdChar* title, const OdChar*, const OdChar*, const OdChar*, int flags, resbuf** result) {
  ZarnPickerCall& call = recordCall(L"file", false);
  call.initialText = title ? title : L"";
  call.flags = flags;
  // Cleared before the first return, so a cancelled call leaves the caller with null and not with
  // an old pointer.
  if (result) *result = nullptr;
  const std::wstring shownTitle = title && *title ? std::wstring(title)
                                                  : std::wstring((flags & 1) ? zarnHostText(49048, L"Save As")
                                                                             : zarnHostText(49047, L"Open"));
  const std::optional<std::wstring> line = choice(zarnFileDialogOpenedNotice(shownTitle, (flags & 0x1000) != 0));
  if (!line) return RTCAN;
  if (line->empty()) {
    refusePick(zarnHostText(41055, L"File dialog"), *line, zarnHostText(41066, L"names no file"));
    return RTCAN;
  }
  // A caller without a result pointer still learns that a file was named.
  if (!result) return RTNORM;
  // Without the bit the line is returned whole as one string, bars included.
  // CKvUiNavDialog::DoModal depends on this and splits it itself.
  if (!(flags & 0x1000)) {
    *result = odutBuildList(RTSTR, line->c_str(), 0);
    return RTNORM;
  }
  // Several files: one RTSTR each, in the order given.
  resbuf* last = nullptr;
  size_t start = 0;
  while (start <= line->size()) {
    // A failed find gives npos, which min turns into the end of the line. For "a|b" the parts are
    // [0,1) and [2,3); then start becomes 4, past the size of 3, and the loop ends.
    const size_t end = std::min(line->find(L'|', start), line->size());
    const std::wstring file = line->substr(start, end - start);
    if (!file.empty()) {
      // The first item becomes the head of the chain and each later one hangs on the item before
      // it.
      resbuf* item = odutBuildList(RTSTR, file.c_str(), 0);
      (last ? last->rbnext : *result) = item;
      last = item;
    }
    start = end + 1;
  }
  // A line of bars alone builds no item and counts as cancelled.
  return *result ? RTNORM : RTCAN;
}

// Answered by an installed hook alone; with no hook the result is false, and no script line is
// taken. The hook's string has the same ownership as in kvedPlotstyleDialog.
bool kvedCurrentPlotstyleDialog(OdChar*& name) {
  CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
  auto dialog = hooks.hasHook(L"key_kvedCurrentPlotStyleDialog")
                    ? hooks.getHookAs<bool(wchar_t**)>(L"key_kvedCurrentPlotStyleDialog")
                    : nullptr;
  wchar_t* chosen = nullptr;
  if (!dialog || !dialog(&chosen) || !chosen) return false;
  name = odutNewString(chosen);
  delete[] chosen;
  return true;
}
