// Tables and styles in memory.
#include <host/PlotStyleTables.h>

#include <win32/Strings.h>

#include <algorithm>
#include <cstddef>

// Colour-dependent tables start with 255 styles, Color_1 at index 0 to Color_255 at index 254, so
// colour n sits at index n - 1. A named table starts with the single style Normal.
KvPlotStyleTable::KvPlotStyleTable(bool colorDependent)
    : m_colorDependent(colorDependent), m_legacyMapping(colorDependent), m_lineweights(standardLineweights()) {
  if (colorDependent) {
    for (int index = 1; index <= 255; ++index) {
      const OdString name = OdString().format(L"Color_%d", index);
      appendStyle(name, name);
    }
  } else {
    appendStyle(L"Normal", L"Normal");
  }
}

OdString KvPlotStyleTable::name() const {
  // A path may mix both separators, and the later one counts: C:\plots/a.x gives a.x.
  const int slash = std::max(m_fileName.reverseFind(L'\\'), m_fileName.reverseFind(L'/'));
  return m_fileName.mid(slash + 1);
}

// An index out of range gives 0.0, which is also the first standard width, so the result alone
// does not tell the two apart.
double KvPlotStyleTable::lineweightAt(int index) const {
  return index >= 0 && index < lineweightCount() ? m_lineweights[static_cast<size_t>(index)] : 0.0;
}

void KvPlotStyleTable::setLineweights(const double* values, int count) {
  // Null values or a negative count empty the list; otherwise values must hold count numbers.
  m_lineweights.assign(values, values + (values ? std::max(count, 0) : 0));
}

// The table keeps ownership. Styles are allocated one by one, so the pointer survives later
// additions and ends when its style is deleted.
KvPlotStyle* KvPlotStyleTable::styleAt(int index) const {
  return index >= 0 && index < styleCount() ? m_styles[static_cast<size_t>(index)].get() : nullptr;
}

KvPlotStyle* KvPlotStyleTable::findStyle(const OdString& name, bool byKeyName) const {
  for (const auto& style : m_styles) {
    const OdString candidate = byKeyName ? style->keyName() : style->displayName();
    if (_wcsicmp(candidate.c_str(), name.c_str()) == 0)
      return style.get();
  }
  return nullptr;
}

// The new style uses the name as key and as display name, so it must clash with neither, upper and
// lower case being equal.
KvPlotStyle* KvPlotStyleTable::addStyle(const OdString& name) {
  // A colour-dependent table has a style per colour index, no more.
  if (m_colorDependent || name.isEmpty() || findStyle(name, false) || findStyle(name, true))
    return nullptr;
  return appendStyle(name, name);
}

bool KvPlotStyleTable::deleteStyle(const OdString& displayName, int) {
  if (m_colorDependent) return false;
  // Starts at 1 because the first style, Normal in a new named table, cannot be deleted. Styles
  // behind the erased one move down an index.
  for (size_t i = 1; i < m_styles.size(); ++i) {
    if (_wcsicmp(m_styles[i]->displayName().c_str(), displayName.c_str()) == 0) {
      m_styles.erase(m_styles.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

KvPlotStyleTable* KvPlotStyleTable::clone() const {
  auto* copy = new KvPlotStyleTable(m_colorDependent);
  // The constructor has already added its default styles; they go first, or the copies would line
  // up behind them.
  copy->m_styles.clear();
  copy->m_scaleNonIso = m_scaleNonIso;
  copy->m_scaleFactor = m_scaleFactor;
  copy->m_inches = m_inches;
  copy->m_legacyMapping = m_legacyMapping;
  copy->m_fileName = m_fileName;
  copy->m_description = m_description;
  copy->m_lineweights = m_lineweights;
  copy->m_packedForm = m_packedForm;
  for (const auto& style : m_styles) {
    KvPlotStyle* twin = copy->appendStyle(style->keyName(), style->displayName());
    twin->setDescription(style->description());
    twin->setData(*style->data());
    // With the packed form and each style's place in it, the clone can be saved in the compressed
    // form too. The caller owns the clone.
    twin->setPackedIndex(style->packedIndex());
  }
  return copy;
}

KvPlotStyle* KvPlotStyleTable::appendStyle(const OdString& keyName, const OdString& displayName) {
  m_styles.push_back(std::make_unique<KvPlotStyle>(keyName, displayName));
  return m_styles.back().get();
}

// One list for the whole program; the constructor copies it, so setLineweights on one table leaves
// the others alone. Index 7, for example, is 0.20 mm.
const std::vector<double>& KvPlotStyleTable::standardLineweights() {
  static const std::vector<double> millimetres = {0.00, 0.05, 0.09, 0.10, 0.13, 0.15, 0.18, 0.20, 0.25,
                                                  0.30, 0.35, 0.40, 0.45, 0.50, 0.53, 0.60, 0.65, 0.70,
                                                  0.80, 0.90, 1.00, 1.06, 1.20, 1.40, 1.58, 2.00, 2.11};
  return millimetres;
}
