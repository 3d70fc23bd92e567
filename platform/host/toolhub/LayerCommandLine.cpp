/*
 * Runs the layer command as a dialogue on the command line, working on the current document's
 * database. A loop asks for an option and hands it to a handler, which asks for its value, then
 * for the layers, and then writes the change to each layer chosen. Layer lists pass through one
 * resolver that accepts names and wildcard patterns and refuses the whole list when one item names
 * nothing. Handlers return true to come back to the option prompt, also after telling of bad
 * input, and false to end the command. Values are read and checked before the layers are asked
 * for, so a cancelled prompt leaves the layers as they were.
 */
#include "LayerCommandLine.h"

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/HostText.h>
#include <host/WcMatch.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbSymbolTable.h>

#include <win32/Format.h>

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace toolhub {
namespace {

constexpr size_t kTextSize = 2049;

// runOption compares the answer with these exact spellings, capitals included. A keyword changed
// here must be changed there and in the prompt below too, or it matches no branch and the option
// prompt just comes back.
const wchar_t* const kOptions =
    L"? Make Set New ON OFF Color Ltype LWeight TRansparency Plot Freeze Thaw LOck Unlock Description rEconcile "
    L"_? Make Set New ON OFF Color Ltype LWeight TRansparency Plot Freeze Thaw LOck Unlock Description rEconcile";
constexpr ZarnHostText kOptionPrompt = {
    47000, L"\nEnter an option "
           L"[?/Make/Set/New/ON/OFF/Color/Ltype/LWeight/TRansparency/Plot/Freeze/Thaw/LOck/Unlock/Description/rEconcile]: "};
constexpr ZarnHostText kInvalidLayerName = {47001, L"\nInvalid layer name \"%s\"."};
constexpr ZarnHostText kLayerNotFound = {47002, L"\nLayer \"%s\" not found."};
constexpr ZarnHostText kDefault = {47058, L"Default"};

// The standard lineweights, in hundredths of a millimetre.
const int kLineWeights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// Null when there is no document manager, no current document or no database behind it; the caller
// tests for that once, before the command starts.
OdDbDatabase* currentDatabase() {
  const KvApDocumentManager* manager = kvDocManagerPtr();
  const KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// Strips spaces and tabs at both ends and keeps those inside, as layer names may hold them. Blank
// text returns early because substr would throw if its start were npos.
std::wstring trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos)
    return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

std::wstring lower(std::wstring text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

// Splits at commas, trims the items and drops empty ones: "A, ,B," gives A and B. After a final
// comma, start equals the length, which substr accepts and answers with an empty string.
std::vector<std::wstring> splitList(const std::wstring& text) {
  std::vector<std::wstring> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(L',', start);
    const std::wstring item = trimmed(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
    if (!item.empty())
      items.push_back(item);
    if (comma == std::wstring::npos)
      return items;
    start = comma + 1;
  }
}

// Chooses between pattern matching and a direct lookup in resolve. Some of these characters are
// also found in ordinary names, so "A.1" counts as a pattern here.
bool hasWildcards(const std::wstring& text) {
  return text.find_first_of(L"*?#@.[~`") != std::wstring::npos;
}

// A prompt's text answer; nullopt when cancelled.
std::optional<std::wstring> askText(const std::wstring& prompt, bool spaces = false) {
  wchar_t answer[kTextSize] = {};
  kvedInitGet(0, nullptr);
  // Any status but RTNORM counts as cancelled. The description prompt is the one caller that
  // passes spaces as true, since its text may be several words.
  if (kvedGetString(spaces ? 1 : 0, prompt.c_str(), answer, kTextSize) != RTNORM)
    return std::nullopt;
  return std::wstring(answer);
}

struct Layer {
  OdDbObjectId id;
  std::wstring name;
};

// One run of the command over a database that it uses but does not own. It keeps no other state
// between options, so the layer table is read afresh each time and sees what earlier options
// changed.
class LayerCommand {
 public:
  explicit LayerCommand(OdDbDatabase* database) : m_database(database) {}

  void run() {
    for (;;) {
      wchar_t option[64] = {};
      kvedInitGet(0, kOptions);
      const int status = kvedGetKword(kOptionPrompt, option, 64);
      // Whatever is not a keyword ends the command here, a cancel as well as an empty answer.
      if (status != RTNORM)
        return;
      if (!runOption(option))
        return;
    }
  }

 private:
  // False when the command is to end (a prompt was cancelled).
  bool runOption(const std::wstring& option) {
    if (option == L"?")
      return list();
    if (option == L"Make")
      return makeOrSet(true);
    if (option == L"Set")
      return makeOrSet(false);
    if (option == L"New")
      return newLayers();
    // The plain switches differ just in the phrase put into the prompt and in the setter called,
    // so apply does the asking and the writing for them.
    if (option == L"ON")
      return apply(ZarnHostText{47003, L"to turn on"}.c_str(), [](OdDbLayerTableRecord& layer) { layer.setIsOff(false); });
    if (option == L"OFF")
      return apply(ZarnHostText{47004, L"to turn off"}.c_str(), [](OdDbLayerTableRecord& layer) { layer.setIsOff(true); });
    if (option == L"Freeze")
      return freeze();
    if (option == L"Thaw")
      return apply(ZarnHostText{47005, L"to thaw"}.c_str(), [](OdDbLayerTableRecord& layer) { layer.setIsFrozen(false); });
    if (option == L"LOck")
      return apply(ZarnHostText{47006, L"to lock"}.c_str(), [](OdDbLayerTableRecord& layer) { layer.setIsLocked(true); });
    if (option == L"Unlock")
      return apply(ZarnHostText{47007, L"to unlock"}.c_str(), [](OdDbLayerTableRecord& layer) { layer.setIsLocked(false); });
    if (option == L"rEconcile")
      return apply(ZarnHostText{47008, L"to reconcile"}.c_str(), [](OdDbLayerTableRecord& layer) { layer.setIsReconciled(true); });
    if (option == L"Color")
      return color();
    if (option == L"Ltype")
      return linetype();
    if (option == L"LWeight")
      return lineweight();
    if (option == L"TRansparency")
      return transparency();
    if (option == L"Plot")
      return plot();
    if (option == L"Description")
      return description();
    // A keyword without a branch above changes nothing and brings the option prompt back.
    return true;
  }

  // ---- the drawing ----

  std::vector<Layer> layers() const {
    // Copies ids and names, then closes the table, so that callers can prompt or open records for
    // writing without holding it open. The result is empty when the table cannot be opened.
    std::vector<Layer> all;
    OdDbLayerTable* table = nullptr;
    if (m_database->getLayerTable(table, OdDb::kForRead) != eOk)
      return all;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbSymbolTableRecordPtr record = it->getRecord();
      if (!record.isNull())
        all.push_back(Layer{it->getRecordId(), record->getName().c_str()});
    }
    table->close();
    return all;
  }

  std::wstring currentName() const {
    OdDbObjectPtr layer = m_database->getCLAYER().openObject();
    return layer.isNull() ? std::wstring() : OdDbLayerTableRecord::cast(layer.get())->getName().c_str();
  }

  // The layers that the names and patterns of the list name; nullopt (after
  // a message) when a name is invalid or names no layer.
  std::optional<std::vector<Layer>> resolve(const std::wstring& list) const {
    const std::vector<Layer> all = layers();
    std::vector<Layer> chosen;
    // Each layer is taken once however many items name it; over a large
    // table a set keeps this linear in the matches.
    std::unordered_set<OdDbObjectId> taken;
    // The set decides whether a layer is new and the vector keeps the order of first mention: for
    // "Wall,W*" Wall comes first and is not added again by the pattern.
    const auto take = [&](const Layer& layer) {
      if (taken.insert(layer.id).second)
        chosen.push_back(layer);
    };
    for (const std::wstring& item : splitList(list)) {
      bool found = false;
      // A name may hold a wildcard character (Level#2, A.1): the layer it
      // names exactly is taken besides those the pattern matches.
      if (hasWildcards(item)) {
        for (const Layer& layer : all) {
          if (kvutWcMatchEx(layer.name.c_str(), item.c_str(), true) != RTNORM &&
              OdString(layer.name.c_str()).iCompare(item.c_str()) != 0)
            continue;
          found = true;
          take(layer);
        }
      } else if (const OdDbObjectId id = find(item); !id.isNull()) {
        found = true;
        OdDbObjectPtr record = id.openObject();
        // Keeps the name as the drawing spells it instead of as it was typed, so a layer Walls
        // asked for as "walls" appears as Walls in later messages.
        take(Layer{id, record.isNull() ? item : std::wstring(OdDbSymbolTableRecord::cast(record.get())->getName().c_str())});
      }
      if (!found) {
        if (hasWildcards(item))
          kvutPrintf(ZarnHostText{47009, L"\nNo layer matches \"%s\"."}, item.c_str());
        else if (!OdDbSymbolTableRecord::isValidName(item.c_str(), false))
          kvutPrintf(kInvalidLayerName, item.c_str());
        else
          kvutPrintf(kLayerNotFound, item.c_str());
        // Layers gathered from earlier items are dropped with this return, so a list with one bad
        // item changes nothing at all.
        return std::nullopt;
      }
    }
    return chosen;
  }

  // Opens the layers for writing one at a time and passes over those that cannot be opened. The
  // cast is unchecked and relies on the ids having come from the layer table, as those from
  // resolve do.
  void change(const std::vector<Layer>& chosen, const std::function<void(OdDbLayerTableRecord&)>& edit) {
    for (const Layer& layer : chosen) {
      OdDbObjectPtr object = layer.id.openObject(OdDb::kForWrite);
      if (!object.isNull())
        edit(static_cast<OdDbLayerTableRecord&>(*object));
    }
  }

  // Asks for the layers; Enter takes the current layer where `current` is set.
  // False when cancelled; chosen is empty when nothing is to change.
  bool askLayers(const std::wstring& what, bool current, std::vector<Layer>& chosen) {
    // Cleared first, because the paths below that return true without a layer leave it as it is
    // here.
    chosen.clear();
    const std::wstring name = currentName();
    const std::wstring prompt =
        current ? zarnFormat(ZarnHostText{47010, L"\nEnter name list of layer(s) %s <%s>: "}, what.c_str(), name.c_str())
                : zarnFormat(ZarnHostText{47011, L"\nEnter name list of layer(s) %s: "}, what.c_str());
    const std::optional<std::wstring> answer = askText(prompt);
    if (!answer)
      return false;
    // On a blank answer the current layer's name takes the place of the list and goes through
    // resolve like typed text. Without `current`, the blank list ends the option on the next line.
    const std::wstring list = trimmed(*answer).empty() && current ? name : *answer;
    if (trimmed(list).empty())
      return true;
    // When this fails, resolve has already told why. The list stays empty and the result is still
    // true, so the caller's change does nothing and the command goes on.
    if (std::optional<std::vector<Layer>> resolved = resolve(list))
      chosen = *resolved;
    return true;
  }

  // Asks without offering the current layer, so a blank answer changes nothing. False comes back
  // just when the prompt was cancelled.
  bool apply(const std::wstring& what, const std::function<void(OdDbLayerTableRecord&)>& edit) {
    std::vector<Layer> chosen;
    if (!askLayers(what, false, chosen))
      return false;
    change(chosen, edit);
    return true;
  }

  // ---- the options ----

  // One row of the list: each column as wide on the command line as the
  // heading's, Chinese names and words taking two columns a character.
  static void printListRow(const std::vector<std::wstring>& cells) {
    // Nine widths serve ten cells: the description comes last and is appended unpadded, so its
    // length cannot shift another column. A new column needs a width here at the same position.
    static const int kWidths[] = {24, 5, 8, 10, 12, 12, 10, 12, 8};
    std::wstring row = L"\n";
    for (size_t i = 0; i < cells.size(); ++i)
      row += i < std::size(kWidths) ? zarnInColumns(cells[i], -kWidths[i]) + L" " : cells[i];
    // The row is passed as an argument and not as the format, because a percent sign in a layer
    // name or description would otherwise be read as a conversion.
    kvutPrintf(L"%s", row.c_str());
  }

  bool list() {
    const std::optional<std::wstring> answer = askText(ZarnHostText{47012, L"\nEnter layer name(s) to list <*>: "}.c_str());
    if (!answer)
      return false;
    // Unlike the other options, the answer goes to the matcher whole instead of through splitList
    // and resolve. A pattern that matches nothing therefore prints the heading alone, without a
    // message.
    const std::wstring pattern = trimmed(*answer).empty() ? L"*" : trimmed(*answer);
    printListRow({ZarnHostText{47013, L"Layer name"}.c_str(), ZarnHostText{47014, L"State"}.c_str(),
                  ZarnHostText{47015, L"Freeze"}.c_str(), ZarnHostText{47016, L"Lock"}.c_str(),
                  ZarnHostText{47017, L"Color"}.c_str(), ZarnHostText{47018, L"Linetype"}.c_str(),
                  ZarnHostText{47019, L"Lineweight"}.c_str(), ZarnHostText{47020, L"Transparency"}.c_str(),
                  ZarnHostText{47021, L"Plot"}.c_str(), ZarnHostText{47022, L"Description"}.c_str()});
    for (const Layer& entry : layers()) {
      if (kvutWcMatchEx(entry.name.c_str(), pattern.c_str(), true) != RTNORM)
        continue;
      OdDbObjectPtr object = entry.id.openObject();
      if (object.isNull())
        continue;
      const auto& layer = static_cast<const OdDbLayerTableRecord&>(*object);
      if (layer.isHidden())
        continue;  // system layers stay out of sight, as in the layer dialogs
      // Shown when the layer's linetype record cannot be opened.
      OdString linetype = L"Continuous";
      if (OdDbObjectPtr record = layer.linetypeObjectId().openObject(); !record.isNull())
        linetype = OdDbSymbolTableRecord::cast(record.get())->getName();
      // Stored in hundredths of a millimetre, so 25 prints as "0.25 mm". Negative values are not
      // widths and print as the word for default.
      const int weight = layer.lineWeight();
      const std::wstring weightText = weight < 0 ? std::wstring(kDefault.c_str()) : zarnFormat(L"%.2f mm", weight / 100.0);
      printListRow({entry.name.c_str(), (layer.isOff() ? ZarnHostText{47023, L"Off"} : ZarnHostText{47024, L"On"}).c_str(),
                    (layer.isFrozen() ? ZarnHostText{47025, L"Frozen"} : ZarnHostText{47026, L"Thawed"}).c_str(),
                    (layer.isLocked() ? ZarnHostText{47027, L"Locked"} : ZarnHostText{47028, L"Unlocked"}).c_str(),
                    layer.color().colorNameForDisplay().c_str(), linetype.c_str(), weightText,
                    std::to_wstring(percentOf(layer.transparency())),
                    (layer.isPlottable() ? ZarnHostText{47029, L"Plot"} : ZarnHostText{47030, L"No plot"}).c_str(),
                    layer.description().c_str()});
    }
    return true;
  }

  // Make and Set share the checks and differ in the prompt and in what follows when the name is
  // not found: Make creates the layer, Set reports it. A blank answer means the current layer for
  // both. Refusals return true, so the command goes on.
  bool makeOrSet(bool make) {
    const std::wstring current = currentName();
    const std::optional<std::wstring> answer =
        make ? askText(zarnFormat(ZarnHostText{47031, L"\nEnter name for new layer (becomes the current layer) <%s>: "},
                                  current.c_str()))
             : askText(ZarnHostText{47032, L"\nEnter layer name to make current: "}.c_str());
    if (!answer)
      return false;
    const std::wstring name = trimmed(*answer).empty() ? current : trimmed(*answer);
    if (name.empty())
      return true;
    // An xref's layer exists under a name no new layer may take: it is
    // found first, so that the refusal says why.
    OdDbObjectId id = find(name);
    if (id.isNull()) {
      // Validity is tested just for names that are not in the table, since an existing layer may
      // bear a name that a new one could not.
      if (!OdDbSymbolTableRecord::isValidName(name.c_str(), false)) {
        kvutPrintf(kInvalidLayerName, name.c_str());
        return true;
      }
      if (!make) {
        kvutPrintf(kLayerNotFound, name.c_str());
        return true;
      }
      id = create(name);
      if (id.isNull())
        return true;
    } else {
      OdDbObjectPtr object = id.openObject();
      const auto* layer = object.isNull() ? nullptr : static_cast<const OdDbLayerTableRecord*>(object.get());
      // Either sign is enough to refuse: the record's own dependent flag, or a bar in the typed
      // name, as in "plan|walls", which joins an external reference's name to its layer's.
      if (layer && (layer->isDependent() || name.find(L'|') != std::wstring::npos)) {
        kvutPrintf(ZarnHostText{48232, L"\nCannot make layer \"%s\" current: it depends on an external reference."},
                   layer->getName().c_str());
        return true;
      }
      // The counterpart of the check in freeze, which refuses to freeze the current layer. Both
      // are needed to keep the current layer from being a frozen one.
      if (layer && layer->isFrozen()) {
        kvutPrintf(ZarnHostText{47033, L"\nCannot make layer \"%s\" current: it is frozen."}, name.c_str());
        return true;
      }
    }
    // Reached with a layer just created or with an existing one that passed the checks. For an
    // existing layer, Make changes none of its properties.
    m_database->setCLAYER(id);
    return true;
  }

  bool newLayers() {
    const std::optional<std::wstring> answer = askText(ZarnHostText{47034, L"\nEnter name list for new layer(s): "}.c_str());
    if (!answer)
      return false;
    const std::vector<std::wstring> names = splitList(*answer);
    // A pass of its own ahead of the creating one, so that an invalid name anywhere in the list
    // stops the option before a single layer is made.
    for (const std::wstring& name : names) {
      if (!OdDbSymbolTableRecord::isValidName(name.c_str(), false)) {
        kvutPrintf(kInvalidLayerName, name.c_str());
        return true;
      }
    }
    for (const std::wstring& name : names) {
      // Existing names are passed over without a message. The lookup runs again before each
      // creation and ignores case, so "A,a" makes one layer: the second item finds the first.
      if (find(name).isNull())
        create(name);
    }
    return true;
  }

  bool freeze() {
    std::vector<Layer> chosen;
    if (!askLayers(ZarnHostText{47035, L"to freeze"}.c_str(), false, chosen))
      return false;
    // The current layer cannot be frozen: it is skipped, the others are.
    const OdDbObjectId current = m_database->getCLAYER();
    // One hit is enough because resolve lists a layer once. The break is also required: erase
    // invalidates the iterator, so the loop must not step it again.
    for (auto it = chosen.begin(); it != chosen.end(); ++it) {
      if (it->id == current) {
        kvutPrintf(ZarnHostText{47036, L"\nCannot freeze layer \"%s\": it is the current layer."}, it->name.c_str());
        chosen.erase(it);
        break;
      }
    }
    change(chosen, [](OdDbLayerTableRecord& layer) { layer.setIsFrozen(true); });
    return true;
  }

  // A colour that cannot be read is told and asked for again.
  bool color() {
    OdCmColor chosen;
    for (;;) {
      wchar_t answer[kTextSize] = {};
      // RSG_OTHER lets text that is no keyword come back as the answer, which is how a colour name
      // or number reaches readIndexColor below.
      kvedInitGet(RSG_OTHER, L"Truecolor _Truecolor");
      const int status = kvedGetKword(ZarnHostText{47037, L"\nEnter color name or number (1-255) or [Truecolor]: "}, answer, kTextSize);
      // An empty answer (RTNONE) leaves just this option and returns to the option prompt; any
      // other status ends the command.
      if (status != RTNORM)
        return status == RTNONE;
      if (std::wstring(answer) == L"Truecolor") {
        const std::optional<OdCmColor> read = askRgb();
        if (!read)
          return false;
        chosen = *read;
        break;
      }
      if (const std::optional<OdCmColor> read = readIndexColor(trimmed(answer))) {
        chosen = *read;
        break;
      }
      kvutPrintf(ZarnHostText{47040, L"\nInvalid colour \"%s\": an index from 1 to 255 or a colour name is needed."}, answer);
    }
    std::vector<Layer> chosenLayers;
    // The colour is settled before the layers are asked for, so its name can stand in the prompt.
    // Enter takes the current layer here.
    if (!askLayers(zarnFormat(ZarnHostText{47041, L"for color %s"}, chosen.colorNameForDisplay().c_str()), true, chosenLayers))
      return false;
    change(chosenLayers, [&](OdDbLayerTableRecord& layer) { layer.setColor(chosen); });
    return true;
  }

  // Asked until it reads as three numbers; nothing when cancelled.
  std::optional<OdCmColor> askRgb() {
    // An empty answer does not read as three numbers either, so Enter brings the message and the
    // question again. Cancelling is the way out without a colour, and color then ends the command.
    for (;;) {
      const std::optional<std::wstring> rgb = askText(ZarnHostText{47038, L"\nRed, Green, Blue: "}.c_str());
      if (!rgb)
        return std::nullopt;
      if (const std::optional<OdCmColor> read = readRgb(trimmed(*rgb)))
        return read;
      kvutPrintf(ZarnHostText{47039, L"\nInvalid true colour \"%s\": three numbers from 0 to 255 are needed."}, trimmed(*rgb).c_str());
    }
  }

  bool linetype() {
    const std::optional<std::wstring> answer = askText(ZarnHostText{47042, L"\nEnter a loaded linetype name <Continuous>: "}.c_str());
    if (!answer)
      return false;
    const std::wstring name = trimmed(*answer).empty() ? L"Continuous" : trimmed(*answer);
    OdDbObjectId id;
    OdDbLinetypeTable* table = nullptr;
    // The table is closed straight after the lookup, so it is not held open while the layers are
    // asked for. If it cannot be opened, the id stays null and the linetype is reported as not
    // found.
    if (m_database->getSymbolTable(table, OdDb::kForRead) == eOk) {
      id = table->getAt(name.c_str());
      table->close();
    }
    if (id.isNull()) {
      kvutPrintf(ZarnHostText{47043, L"\nLinetype \"%s\" not found."}, name.c_str());
      return true;
    }
    std::vector<Layer> chosen;
    if (!askLayers(zarnFormat(ZarnHostText{47044, L"for linetype \"%s\""}, name.c_str()), true, chosen))
      return false;
    change(chosen, [&](OdDbLayerTableRecord& layer) { layer.setLinetypeObjectId(id); });
    return true;
  }

  bool lineweight() {
    // Kept when Default is chosen. Being negative, it is worded as default in the prompt below and
    // in the list.
    int weight = -3;
    for (;;) {
      wchar_t answer[kTextSize] = {};
      kvedInitGet(RSG_OTHER, L"Default _Default");
      const int status = kvedGetKword(ZarnHostText{47045, L"\nEnter lineweight (0.0mm - 2.11mm) or [Default]: "}, answer, kTextSize);
      if (status != RTNORM)
        return status == RTNONE;
      if (std::wstring(answer) == L"Default")
        break;
      // Just the standard widths are accepted: "0.25" gives 25, while "0.26" is refused and asked
      // for again.
      if (const std::optional<int> read = readLineweight(trimmed(answer))) {
        weight = *read;
        break;
      }
      kvutPrintf(ZarnHostText{47046, L"\nInvalid lineweight \"%s\": one of the standard lineweights in millimetres is needed."}, answer);
    }
    std::vector<Layer> chosen;
    const std::wstring text = weight < 0 ? std::wstring(kDefault.c_str()) : zarnFormat(L"%.2fmm", weight / 100.0);
    if (!askLayers(zarnFormat(ZarnHostText{47047, L"for lineweight %s"}, text.c_str()), true, chosen))
      return false;
    change(chosen, [&](OdDbLayerTableRecord& layer) { layer.setLineWeight(static_cast<OdDb::LineWeight>(weight)); });
    return true;
  }

  bool transparency() {
    long percent = 0;
    for (;;) {
      const std::optional<std::wstring> answer = askText(ZarnHostText{47048, L"\nEnter transparency value (0-90): "}.c_str());
      if (!answer)
        return false;
      const std::wstring text = trimmed(*answer);
      // Must come before the conversion: wcstol reads an empty string as 0 with `end` at the
      // terminator, so a bare Enter would pass the test below as a transparency of 0.
      if (text.empty())
        return true;
      wchar_t* end = nullptr;
      percent = std::wcstol(text.c_str(), &end, 10);
      // Requiring `end` at the terminator refuses trailing text such as "50%" or "12.5". A number
      // too large for a long comes back as the largest long and fails the range test.
      if (*end == L'\0' && percent >= 0 && percent <= 90)
        break;
      kvutPrintf(ZarnHostText{47049, L"\nInvalid transparency \"%s\": a whole number from 0 to 90 is needed."}, text.c_str());
    }
    std::vector<Layer> chosen;
    if (!askLayers(zarnFormat(ZarnHostText{47050, L"for transparency %ld"}, percent), true, chosen))
      return false;
    // Turns a percentage of transparency into opacity from 0 to 255, dropping the fraction: 50
    // gives 127.5 and so 127, and 90 gives 25. The loss is under one step of 255, less than half a
    // percent, so the rounding in percentOf gets the entered number back.
    const auto alpha = static_cast<OdUInt8>(static_cast<int>((100 - percent) / 100.0 * 255.0) & 0xFF);
    change(chosen, [&](OdDbLayerTableRecord& layer) { layer.setTransparency(OdCmTransparency(alpha)); });
    return true;
  }

  bool plot() {
    wchar_t answer[64] = {};
    kvedInitGet(0, L"Plot No _Plot No");
    const int status = kvedGetKword(ZarnHostText{47051, L"\nEnter a plotting preference [Plot/No plot] <Plot>: "}, answer, 64);
    // Enter is an answer here and takes the default, Plot, whereas in color and lineweight it
    // leaves the option.
    if (status != RTNORM && status != RTNONE)
      return false;
    const bool plottable = status == RTNONE || std::wstring(answer) == L"Plot";
    std::vector<Layer> chosen;
    if (!askLayers((plottable ? ZarnHostText{47052, L"to plot"} : ZarnHostText{47053, L"not to plot"}).c_str(), true, chosen))
      return false;
    change(chosen, [&](OdDbLayerTableRecord& layer) { layer.setIsPlottable(plottable); });
    return true;
  }

  bool description() {
    const std::optional<std::wstring> answer = askText(ZarnHostText{47054, L"\nEnter layer description: "}.c_str(), true);
    if (!answer)
      return false;
    // An empty text is not refused: it goes on to the layers chosen and replaces their description
    // with nothing.
    const std::wstring text = trimmed(*answer);
    std::vector<Layer> chosen;
    if (!askLayers(ZarnHostText{47055, L"to take the description"}.c_str(), true, chosen))
      return false;
    change(chosen, [&](OdDbLayerTableRecord& layer) { layer.setDescription(text.c_str()); });
    return true;
  }

  // ---- helpers ----

  // By the table's own index of names (case-insensitive, as layer names are).
  OdDbObjectId find(const std::wstring& name) const {
    // Opens and closes the table within the call, so create can open it for writing right
    // afterwards. The id is null when the name is not there and also when the table cannot be
    // opened.
    OdDbLayerTable* table = nullptr;
    if (m_database->getLayerTable(table, OdDb::kForRead) != eOk)
      return OdDbObjectId();
    const OdDbObjectId id = table->getAt(name.c_str());
    table->close();
    return id;
  }

  OdDbObjectId create(const std::wstring& name) {
    OdDbLayerTable* table = nullptr;
    if (m_database->getLayerTable(table, OdDb::kForWrite) != eOk)
      return OdDbObjectId();
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    OdDbObjectId id;
    // The || keeps a record whose name was refused from being added. Both failures are told here
    // and answered with a null id, so callers need no message of their own.
    if (layer->setName(name.c_str()) != eOk || table->add(id, layer.get()) != eOk) {
      kvutPrintf(ZarnHostText{47056, L"\nCannot create layer \"%s\"."}, name.c_str());
      id.setNull();
    }
    table->close();
    return id;
  }

  // The reverse of the conversion in transparency: alpha 127 is 49.8 percent opaque, rounds to 50
  // and gives 50. A transparency that holds no alpha of its own counts as opaque and gives 0.
  static int percentOf(const OdCmTransparency& transparency) {
    const int alpha = transparency.isByAlpha() ? transparency.alpha() : 255;
    return 100 - static_cast<int>(alpha / 255.0 * 100.0 + 0.5);
  }

  // Takes digits alone, so signs, spaces and points are refused. The limit of four characters
  // keeps the value far from overflow and still allows a leading zero: "0255" reads as 255,
  // "00255" is refused.
  static std::optional<int> number(const std::wstring& text, int most) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of(L"0123456789") != std::wstring::npos)
      return std::nullopt;
    const int value = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
    return value <= most ? std::optional<int>(value) : std::nullopt;
  }

  static std::optional<OdCmColor> readIndexColor(const std::wstring& text) {
    // A name's position plus one is its colour index, red being 1 and white 7, so the order must
    // not change. The names are in lower case because the input is lowered before comparing.
    static const wchar_t* const kNames[] = {L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};
    for (int i = 0; i < 7; ++i) {
      if (lower(text) == kNames[i])
        return OdCmColor::fromIndex(static_cast<OdInt16>(i + 1));
    }
    const std::optional<int> index = number(text, 255);
    if (!index || *index < 1)
      return std::nullopt;
    return OdCmColor::fromIndex(static_cast<OdInt16>(*index));
  }

  static std::optional<OdCmColor> readRgb(const std::wstring& text) {
    int channels[3] = {};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
      const size_t comma = text.find(L',', start);
      // The first two numbers must be followed by a comma and the third must not: "1,2" fails on
      // the second pass and "1,2,3,4" on the third.
      if ((i < 2) == (comma == std::wstring::npos))
        return std::nullopt;
      const std::optional<int> value =
          number(trimmed(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start)), 255);
      if (!value)
        return std::nullopt;
      channels[i] = *value;
      // On the last pass comma is npos and this wraps to 0, which does no harm because start is
      // not read again.
      start = comma + 1;
    }
    return OdCmColor::fromRGB(static_cast<OdUInt8>(channels[0]), static_cast<OdUInt8>(channels[1]),
                              static_cast<OdUInt8>(channels[2]));
  }

  static std::optional<int> readLineweight(const std::wstring& text) {
    // A lone point holds no number (read as one it was 0.00 mm).
    if (text.find_first_of(L"0123456789") == std::wstring::npos ||
        text.find_first_not_of(L"0123456789.") != std::wstring::npos || text.find(L'.') != text.rfind(L'.'))
      return std::nullopt;
    const double hundredths = std::wcstod(text.c_str(), nullptr) * 100.0;
    for (int weight : kLineWeights) {
      // Compared with a tolerance because a decimal fraction times 100 need not come out as an
      // exact whole number in binary. The table's whole number is returned, not the product.
      if (std::fabs(hundredths - weight) < 1e-6)
        return weight;
    }
    return std::nullopt;
  }

  // Not owned and never null: runLayerCommandLine tests it before making the command.
  OdDbDatabase* m_database;
};

}  // namespace

// The entry point of the command. It tells when no drawing is open; otherwise it runs a temporary
// LayerCommand, which returns when the user ends the dialogue.
void runLayerCommandLine() {
  OdDbDatabase* database = currentDatabase();
  if (!database) {
    kvutPrintf(ZarnHostText{47057, L"\nNo drawing is open."});
    return;
  }
  LayerCommand(database).run();
}

}  // namespace toolhub
