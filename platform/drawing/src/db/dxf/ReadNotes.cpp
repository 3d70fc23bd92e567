#include "ReadNotes.h"

namespace oddb::dxf {
namespace {

// Names beyond this many are counted rather than listed.
constexpr size_t kNamesListed = 6;

OdString joined(const std::vector<OdString>& parts, const wchar_t* separator) {
  OdString text;
  for (size_t i = 0; i < parts.size(); ++i)
    text += (i ? OdString(separator) : OdString()) + parts[i];
  return text;
}

OdString counted(int count, const wchar_t* one, const wchar_t* many) {
  OdString text;
  return text.format(L"%d %s", count, count == 1 ? one : many);
}

}  // namespace

void ReadNotes::made(const OdString& kind, const OdString& name) {
  for (auto& [madeKind, names] : m_made) {
    if (madeKind == kind) {
      names.push_back(name);
      return;
    }
  }
  m_made.push_back({kind, {name}});
}

void ReadNotes::dropped(const OdString& type, const OdString& handle, int line, const OdString& why) {
  OdString text = L"Dropped the " + type + (handle.isEmpty() ? OdString(L" without a handle") : L" " + handle);
  if (line > 0) {
    OdString at;
    text += at.format(L" at line %d", line);
  }
  OdString reason = why;
  m_dropped.push_back(text + L": " + reason.trimRight(L'.') + L".");
}

std::vector<OdString> ReadNotes::repairLines() const {
  std::vector<OdString> lines;
  std::vector<OdString> repairs;
  if (m_handlesGiven > 0)
    repairs.push_back(counted(m_handlesGiven, L"object given a handle", L"objects given handles"));
  if (m_ownersSet > 0)
    repairs.push_back(counted(m_ownersSet, L"owner set", L"owners set"));
  std::vector<OdString> made;
  for (const auto& [kind, names] : m_made) {
    const OdString plural = kind == L"dictionary" ? OdString(L"dictionaries") : kind + L"s";
    if (names.size() > kNamesListed)
      made.push_back(OdString().format(L"%d %s", static_cast<int>(names.size()), plural.c_str()));
    else if (names.size() == 1)
      made.push_back(L"the " + kind + (names[0].isEmpty() ? OdString() : L" " + names[0]));
    else
      made.push_back(L"the " + plural + L" " + joined(names, L", "));
  }
  if (!made.empty())
    repairs.push_back(L"made " + joined(made, L"; "));
  repairs.insert(repairs.end(), m_mended.begin(), m_mended.end());
  if (!repairs.empty())
    lines.push_back(L"Repaired on reading: " + joined(repairs, L"; ") + L".");
  lines.insert(lines.end(), m_dropped.begin(), m_dropped.end());
  return lines;
}

std::vector<OdString> ReadNotes::noticeLines() const {
  std::vector<OdString> lines;
  if (!m_keptUnused.empty()) {
    std::vector<OdString> kept;
    for (const auto& [type, count] : m_keptUnused)
      kept.push_back(OdString().format(L"%d %s", count, type.c_str()));
    lines.push_back(L"Kept but not drawn or measured (modeler data of another program): " + joined(kept, L", ") +
                    L".");
  }
  return lines;
}

}  // namespace oddb::dxf
