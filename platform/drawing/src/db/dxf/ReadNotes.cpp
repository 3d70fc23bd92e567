/*
 * Collects what a reader repaired, dropped or kept, and turns it into lines for the user. The
 * recording methods only store; the wording is chosen in repairLines and noticeLines, which are
 * const and can be called again. Texts are looked up by id with a built-in English format beside
 * them, so both must take the same arguments in the same order. Stored reasons lose their closing
 * full stop, because the line formats bring their own.
 */
#include "ReadNotes.h"

#include <win32/HostLibraryText.h>

namespace oddb::dxf {
namespace {

// Names beyond this many are counted rather than listed.
constexpr size_t kNamesListed = 6;

// The kinds of part a reading makes, as the reader names them, with the
// texts that name one, several by name and many by count: ids from `id` on.
struct PartKind {
  const wchar_t* kind;
  // Three ids in a row belong to a kind: id for one, id + 1 for several, id + 2 for many. For a
  // layer these are 40948, 40949 and 40950, so a new kind needs three free ids.
  unsigned id;
  const wchar_t* one;
  const wchar_t* several;
  const wchar_t* many;
};

// The kind is compared with the string given to made, so a spelling changed here or there falls
// back to the untranslated wording in repairLines.
const PartKind kPartKinds[] = {
    {L"table", 40930, L"the table %s", L"the tables %s", L"%d tables"},
    {L"dictionary", 40933, L"the dictionary %s", L"the dictionaries %s", L"%d dictionaries"},
    {L"dictionary of named objects", 40936, L"the dictionary of named objects %s",
     L"the dictionaries of named objects %s", L"%d dictionaries of named objects"},
    {L"record", 40939, L"the record %s", L"the records %s", L"%d records"},
    {L"layout", 40942, L"the layout %s", L"the layouts %s", L"%d layouts"},
    {L"block record", 40945, L"the block record %s", L"the block records %s", L"%d block records"},
    {L"layer", 40948, L"the layer %s", L"the layers %s", L"%d layers"},
    {L"linetype", 40951, L"the linetype %s", L"the linetypes %s", L"%d linetypes"},
    {L"block", 40954, L"the block %s", L"the blocks %s", L"%d blocks"},
    {L"application", 48640, L"the application %s", L"the applications %s", L"%d applications"},
    {L"text style", 48643, L"the text style %s", L"the text styles %s", L"%d text styles"},
    {L"dimension style", 48646, L"the dimension style %s", L"the dimension styles %s", L"%d dimension styles"},
    {L"end marker", 40957, L"the end marker %s", L"the end markers %s", L"%d end markers"},
};

// The separator goes before every part but the first, so an empty list gives an empty text and a
// single part stands alone.
OdString joined(const std::vector<OdString>& parts, const OdString& separator) {
  OdString text;
  for (size_t i = 0; i < parts.size(); ++i)
    text += (i ? separator : OdString()) + parts[i];
  return text;
}

// The id of the plural text must be oneId + 1: owners set use 40913 for one and 40914 for more.
// Both formats take the count as their only argument.
OdString counted(int count, unsigned oneId, const wchar_t* one, const wchar_t* many) {
  OdString text;
  return text.format(count == 1 ? readNoteText(oneId, one).c_str() : readNoteText(oneId + 1, many).c_str(), count);
}

}  // namespace

OdString readNoteText(unsigned id, const wchar_t* builtIn) { return zarnHostLibraryText(id, builtIn); }

OdString readNoteText(unsigned id, const wchar_t* builtIn, const OdString& argument) {
  OdString text;
  return text.format(readNoteText(id, builtIn).c_str(), argument.c_str());
}

void ReadNotes::made(const OdString& kind, const OdString& name) {
  // A linear search over a vector, so kinds are told in the order they first came up. A name given
  // twice is listed and counted twice.
  for (auto& [madeKind, names] : m_made) {
    if (madeKind == kind) {
      names.push_back(name);
      return;
    }
  }
  m_made.push_back({kind, {name}});
}

void ReadNotes::mended(const OdString& type, const OdString& handle, const OdString& what) {
  m_mended.push_back({type, handle, what});
}

void ReadNotes::dropped(const OdString& type, const OdString& handle, int line, const OdString& why) {
  // Copied because the argument is const and the trimming changes the string.
  OdString reason = why;
  m_dropped.push_back({type, handle, line, reason.trimRight(L'.')});
}

void ReadNotes::keptAsRead(const OdString& type, const OdString& handle, int line, const OdString& why,
                           const OdString& drawn) {
  OdString reason = why;
  OdString shown = drawn;
  // Reason and display share the one why field, so the two stops are trimmed separately: "bad
  // data." and "shown as a box." become "bad data; shown as a box".
  m_keptAsRead.push_back({type, handle, line, reason.trimRight(L'.') + readNoteText(40916, L"; ") + shown.trimRight(L'.')});
}

// All repairs are gathered into one line; each dropped or kept object then gets a line of its own.
// With one handle given and two owners set, the first line reads "Repaired on reading: 1 object
// given a handle; 2 owners set."
std::vector<OdString> ReadNotes::repairLines() const {
  std::vector<OdString> lines;
  std::vector<OdString> repairs;
  if (m_handlesGiven > 0)
    repairs.push_back(counted(m_handlesGiven, 40911, L"%d object given a handle", L"%d objects given handles"));
  if (m_ownersSet > 0)
    repairs.push_back(counted(m_ownersSet, 40913, L"%d owner set", L"%d owners set"));
  const OdString names = readNoteText(40917, L", ");
  std::vector<OdString> made;
  for (const auto& [kind, madeNames] : m_made) {
    // Stays null for a kind the table does not hold; the built-in wording below is used then.
    const PartKind* part = nullptr;
    for (const PartKind& known : kPartKinds)
      if (kind == known.kind) part = &known;
    const int count = static_cast<int>(madeNames.size());
    OdString text;
    // Six names are still listed, seven become a count. A kind outside the table gets an "s"
    // added, as in "7 views"; the formats of known kinds use just the count and leave the second
    // argument unread.
    if (count > static_cast<int>(kNamesListed))
      text.format(part ? readNoteText(part->id + 2, part->many).c_str() : L"%d %ss", count, kind.c_str());
    else if (!part)
      text = L"the " + kind + L" " + joined(madeNames, names);
    else
      text.format(count == 1 ? readNoteText(part->id, part->one).c_str()
                             : readNoteText(part->id + 1, part->several).c_str(),
                  joined(madeNames, names).c_str());
    // A part made without a name leaves the space before %s at the end, which would stand before
    // the next separator.
    made.push_back(text.trimRight());
  }
  const OdString separator = readNoteText(40916, L"; ");
  if (!made.empty())
    repairs.push_back(readNoteText(40915, L"made %s", joined(made, separator)));
  for (const Mended& mend : m_mended) {
    OdString part;
    repairs.push_back(part.format(readNoteText(40926, L"the %s %s: %s").c_str(), mend.type.c_str(),
                                  mend.handle.c_str(), mend.what.c_str()));
  }
  // With nothing repaired there is no line at all, rather than one with an empty list.
  if (!repairs.empty())
    lines.push_back(readNoteText(40910, L"Repaired on reading: %s.", joined(repairs, separator)));
  for (const Dropped& drop : m_dropped) {
    OdString text;
    // Four wordings, by whether a handle and a position are known. A position of 0 or less counts
    // as unknown, and in a binary file the same number is told as a byte offset.
    if (!drop.handle.isEmpty() && drop.line > 0)
      text.format((m_positionsInBytes ? readNoteText(48203, L"Dropped the %s %s at byte %d: %s.")
                                     : readNoteText(40921, L"Dropped the %s %s at line %d: %s."))
                      .c_str(), drop.type.c_str(),
                  drop.handle.c_str(), drop.line, drop.why.c_str());
    else if (!drop.handle.isEmpty())
      text.format(readNoteText(40922, L"Dropped the %s %s: %s.").c_str(), drop.type.c_str(), drop.handle.c_str(),
                  drop.why.c_str());
    else if (drop.line > 0)
      text.format((m_positionsInBytes ? readNoteText(48204, L"Dropped the %s without a handle at byte %d: %s.")
                                     : readNoteText(40923, L"Dropped the %s without a handle at line %d: %s."))
                      .c_str(), drop.type.c_str(),
                  drop.line, drop.why.c_str());
    else
      text.format(readNoteText(40924, L"Dropped the %s without a handle: %s.").c_str(), drop.type.c_str(),
                  drop.why.c_str());
    lines.push_back(text);
  }
  // Uses the Dropped record for its fields only; these objects are still in the drawing.
  for (const Dropped& kept : m_keptAsRead) {
    OdString text;
    text.format((m_positionsInBytes ? readNoteText(48971, L"Kept the %s %s at byte %d as read: %s.")
                                   : readNoteText(48970, L"Kept the %s %s at line %d as read: %s."))
                    .c_str(),
                kept.type.c_str(), kept.handle.c_str(), kept.line, kept.why.c_str());
    lines.push_back(text);
  }
  return lines;
}

std::vector<OdString> ReadNotes::noticeLines() const {
  std::vector<OdString> lines;
  // The map orders the types by name and counts them, so the line reads like "2 BODY, 5 REGION"
  // whatever order they were read in.
  if (!m_keptUnused.empty()) {
    std::vector<OdString> kept;
    for (const auto& [type, count] : m_keptUnused)
      kept.push_back(OdString().format(L"%d %s", count, type.c_str()));
    lines.push_back(readNoteText(40925, L"Kept but not drawn or measured (modeler data that cannot be read): %s.",
                                 joined(kept, readNoteText(40917, L", "))));
  }
  return lines;
}

}  // namespace oddb::dxf
