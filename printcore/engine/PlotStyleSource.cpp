// The seam between the printer proxy and the host's plot style tables,
// named plot style dictionary and colour conversions.
#include <printcore/engine/PlotStyleSource.h>

#include <host/Documents.h>
#include <host/HslColors.h>
#include <host/PlotStyleTables.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>

namespace {

// A field added to the record has to be copied here too, or styleAt and styleNamed leave in it
// whatever the caller had.
void copyStyleData(const KvPlotStyleData& data, KvPlotStyleRecord& record) {
  record.lineweightIndex = data.lineweight;
  record.color = data.color;
  record.flags = data.flags;
  record.screening = data.screening;
  record.pen = data.pen;
  record.virtualPen = data.virtualPen;
  record.linetype = data.linetype;
  record.fillStyle = data.fillStyle;
  record.endStyle = data.endStyle;
  record.joinStyle = data.joinStyle;
  record.adaptive = data.adaptive;
}

// The host's table as the proxy reads it; the table stays the caller's.
class HostPlotStyleSource : public KvPlotStyleSource {
 public:
  // Keeps the bare pointer, so the table has to outlive this object. It must not be null: the
  // methods use it untested, and kvPlotStyleSourceOf turns null away beforehand.
  explicit HostPlotStyleSource(KvPlotStyleTable* table) : m_table(table) {}

  bool isColourDependent() const override { return m_table->isColorDependent(); }
  int styleCount() const override { return m_table->styleCount(); }
  bool styleAt(int index, KvPlotStyleRecord& record) const override {
    return copyOf(m_table->styleAt(index), record);
  }
  bool styleNamed(const OdString& name, KvPlotStyleRecord& record) const override {
    // The search with true runs only when the one with false finds nothing, so a hit of the first
    // is never replaced.
    KvPlotStyle* style = m_table->findStyle(name, false);
    if (!style) style = m_table->findStyle(name, true);
    return copyOf(style, record);
  }
  double lineweightMm(int index) const override { return m_table->lineweightAt(index); }
  int lineweightCount() const override { return m_table->lineweightCount(); }

 private:
  static bool copyOf(KvPlotStyle* style, KvPlotStyleRecord& record) {
    // A missing style and a style without data end the same way: false, with the record untouched.
    const KvPlotStyleData* data = style ? style->data() : nullptr;
    if (!data) return false;
    copyStyleData(*data, record);
    return true;
  }

  KvPlotStyleTable* m_table;
};

}  // namespace

std::unique_ptr<KvPlotStyleSource> kvPlotStyleSourceOf(KvPlotStyleTable* table) {
  // The caller has to test for a null source before using it. The returned pointer owns the
  // adapter alone, not the table.
  if (!table) return nullptr;
  return std::make_unique<HostPlotStyleSource>(table);
}

bool kvPlotStyleNamesOfCurrentDrawing(std::vector<std::pair<OdString, OdDbObjectId>>& names) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  // A missing manager, document or database all arrive as a null database, which the call answers
  // with false.
  return kvPlotStyleNamesOfDrawing(document ? document->database() : nullptr, names);
}

// Appends to names without clearing it: 3 entries already there and a dictionary of 2 leave 5.
// False means that no dictionary could be read and nothing was added; an empty dictionary answers
// true, so the result tells the two apart.
bool kvPlotStyleNamesOfDrawing(OdDbDatabase* database, std::vector<std::pair<OdString, OdDbObjectId>>& names) {
  if (!database) return false;
  const OdDbObjectId dictionaryId = database->getPlotStyleNameDictionaryId(false);
  if (dictionaryId.isNull()) return false;
  OdDbDictionaryPtr dictionary = dictionaryId.openObject(OdDb::kForRead);
  if (dictionary.isNull()) return false;
  for (OdDbDictionaryIteratorPtr entry = dictionary->newIterator(); !entry->done(); entry->next())
    names.emplace_back(entry->name(), entry->objectId());
  return true;
}

// Hands the values on unscaled and unclamped, so the ranges on both sides are those of the host's
// conversion.
void kvPlotRgbToHsl(double red, double green, double blue, double& hue, double& saturation, double& lightness) {
  kvdbConvertRgbToHsl(red, green, blue, hue, saturation, lightness);
}

// The way back, under the same rule: the ranges are the host's, and nothing is adjusted here.
void kvPlotHslToRgb(double hue, double saturation, double lightness, double& red, double& green, double& blue) {
  kvdbConvertHslToRgb(hue, saturation, lightness, red, green, blue);
}
