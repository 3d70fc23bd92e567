#pragma once
// Plot style tables as the host holds them: colour-dependent (".ctb", one
// style per colour index 1 to 255, "Color_1" ...) and named (".stb", "Normal"
// first). Tables are reached only through the plot style table service
// (host/HostFunctions.h); a table, and the styles it owns, belongs to the
// caller that received it, who ends it with release().
//
// The file is the host's own text format (see PlotStyleTableFile.cpp): a
// heading line, then "key=value" lines, each style opened by "[style]".
// The compressed tables other programs write are read too, and a table read
// from one is written back in that form, with every value the file held.
#include <drawing/OdArray.h>
#include <drawing/OdString.h>
#include <drawing/OdTypes.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// One style's data as editors and the plot read it; the offsets are those of
// the record the host hands out.
struct KvPlotStyleData {
  enum : OdUInt16 { kDither = 1, kGrayscale = 2, kExplicitColor = 4 };

  double reserved = 0.0;    // carried unchanged
  double lineweight = 0.0;  // 0 the object's, n the n-th entry of the table's lineweights
  // The colour in the drawing library's packed form: blue, green, red, then
  // the method byte (0xC2 a true colour, 0xC3 an index colour).
  OdUInt32 color = 0xC2FFFFFFu;
  OdUInt16 flags = kDither;  // kDither | kGrayscale | kExplicitColor (else the object's colour)
  OdInt16 screening = 100;   // 0..100 percent
  OdInt16 pen = 0;           // 0 automatic
  OdInt16 virtualPen = 0;    // 0 automatic
  OdInt16 linetype = 31;     // 0..30 the plot style's, 31 the object's
  OdInt16 fillStyle = 73;    // 64 solid .. 73 the object's
  OdInt16 endStyle = 4;      // 0 butt, 1 square, 2 round, 3 diamond, 4 the object's
  OdInt16 joinStyle = 5;     // 0 miter, 1 bevel, 2 round, 3 diamond, 5 the object's
  OdUInt8 adaptive = 1;      // adaptive linetype

  OdUInt8 blue() const { return static_cast<OdUInt8>(color); }
  OdUInt8 green() const { return static_cast<OdUInt8>(color >> 8); }
  OdUInt8 red() const { return static_cast<OdUInt8>(color >> 16); }
  static OdUInt32 trueColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue) {
    return 0xC2000000u | static_cast<OdUInt32>(red) << 16 | static_cast<OdUInt32>(green) << 8 | blue;
  }
};
static_assert(offsetof(KvPlotStyleData, lineweight) == 8, "the record's layout");
static_assert(offsetof(KvPlotStyleData, color) == 16, "the record's layout");
static_assert(offsetof(KvPlotStyleData, flags) == 20, "the record's layout");
static_assert(offsetof(KvPlotStyleData, screening) == 22, "the record's layout");
static_assert(offsetof(KvPlotStyleData, linetype) == 28, "the record's layout");
static_assert(offsetof(KvPlotStyleData, joinStyle) == 34, "the record's layout");
static_assert(offsetof(KvPlotStyleData, adaptive) == 36, "the record's layout");

class KvPlotStyleTable;
namespace zarn::host::plotstyles {
struct PackedForm;
}

// A style, owned by its table.
class KvPlotStyle {
 public:
  KvPlotStyle(const OdString& keyName, const OdString& displayName) : m_key(keyName), m_display(displayName) {}
  virtual ~KvPlotStyle() = default;

  virtual OdString keyName() const { return m_key; }
  virtual OdString description() const { return m_description; }
  // The style's data; stays with the style.
  virtual KvPlotStyleData* data() { return &m_data; }
  virtual OdString displayName() const { return m_display; }
  virtual void setData(const KvPlotStyleData& data) { m_data = data; }
  virtual void setDescription(const OdString& text) { m_description = text; }
  // Both names are set together.
  virtual void setNames(const OdString& keyName, const OdString& displayName) {
    m_key = keyName;
    m_display = displayName;
  }

  // For the service: the style of a compressed file this one was read
  // from (its place among the file's styles), -1 for none.
  int packedIndex() const { return m_packedIndex; }
  void setPackedIndex(int index) { m_packedIndex = index; }

 private:
  int m_packedIndex = -1;
  OdString m_key;
  OdString m_display;
  OdString m_description;
  KvPlotStyleData m_data;
};

class KvPlotStyleTable {
 public:
  // A new table: colour-dependent with the 255 styles "Color_1" ...
  // "Color_255" (style i - 1 for colour index i), or named with "Normal";
  // every style with the default data (the object's colour, linetype,
  // lineweight, ends, joins and fill). Both get the standard lineweights.
  explicit KvPlotStyleTable(bool colorDependent);
  virtual ~KvPlotStyleTable() = default;
  KvPlotStyleTable(const KvPlotStyleTable&) = delete;
  KvPlotStyleTable& operator=(const KvPlotStyleTable&) = delete;

  // Ends the table and its styles.
  virtual void release() { delete this; }
  virtual bool isColorDependent() const { return m_colorDependent; }
  // The file's name with its extension ("monochrome.ctb"); empty for a table never read or saved.
  virtual OdString name() const;
  // The file's full path (Windows form); empty as above.
  virtual OdString fileName() const { return m_fileName; }
  virtual OdString description() const { return m_description; }
  virtual void setDescription(const OdString& text) { m_description = text; }
  // An independent copy to edit; the copy names the same file.
  virtual KvPlotStyleTable* clone() const;

  // Whether non-ISO linetypes and fill patterns are scaled, and by what factor.
  virtual bool scalesNonIsoPatterns() const { return m_scaleNonIso; }
  virtual void setScalesNonIsoPatterns(bool on) { m_scaleNonIso = on; }
  virtual double scaleFactor() const { return m_scaleFactor; }
  virtual void setScaleFactor(double factor) { m_scaleFactor = factor; }
  // Whether editors show the lineweights in inches.
  virtual bool lineweightsInInches() const { return m_inches; }
  virtual void setLineweightsInInches(bool on) { m_inches = on; }
  // Whether the table keeps the colour mapping of old drawings (every
  // colour-dependent table does; a named one made from such a table may).
  virtual bool keepsLegacyColorMapping() const { return m_legacyMapping; }
  virtual void setKeepsLegacyColorMapping(bool on) { m_legacyMapping = on; }
  // Forgets the mapping's data; the table then keeps none.
  virtual void dropLegacyColorMapping() { m_legacyMapping = false; }

  virtual int lineweightCount() const { return static_cast<int>(m_lineweights.size()); }
  // Entry i (from 0) in millimetres; 0.0 outside the list.
  virtual double lineweightAt(int index) const;
  // The whole list; null when it is empty.
  virtual const double* lineweights() const { return m_lineweights.empty() ? nullptr : m_lineweights.data(); }
  virtual void setLineweights(const double* values, int count);

  virtual int styleCount() const { return static_cast<int>(m_styles.size()); }
  // Index 0 is the first style; null outside the table.
  virtual KvPlotStyle* styleAt(int index) const;
  // By display name (byKeyName false) or key name, without regard to case; null when absent.
  virtual KvPlotStyle* findStyle(const OdString& name, bool byKeyName) const;
  // A new style of that name (both names) at the end, with the default data;
  // null for an empty name, a name already taken, or a colour-dependent table.
  virtual KvPlotStyle* addStyle(const OdString& name);
  // Deletes the style of that display name (without regard to case); false
  // when there is none, for the first style of a named table ("Normal") and
  // for a colour-dependent table.
  virtual bool deleteStyle(const OdString& displayName, int reserved = 0);

  // The standard lineweights in millimetres, 0.00 to 2.11.
  static const std::vector<double>& standardLineweights();

  // For the service's reader and writer.
  void setFileName(const OdString& path) { m_fileName = path; }
  KvPlotStyle* appendStyle(const OdString& keyName, const OdString& displayName);
  void clearStyles() { m_styles.clear(); }
  // What the compressed file the table was read from held; null for a
  // table of the host's own format or a new one.
  const std::shared_ptr<const zarn::host::plotstyles::PackedForm>& packedForm() const { return m_packedForm; }
  void setPackedForm(std::shared_ptr<const zarn::host::plotstyles::PackedForm> form) {
    m_packedForm = std::move(form);
  }

 private:
  std::shared_ptr<const zarn::host::plotstyles::PackedForm> m_packedForm;
  bool m_colorDependent;
  bool m_scaleNonIso = false;
  double m_scaleFactor = 1.0;
  bool m_inches = false;
  bool m_legacyMapping;
  OdString m_fileName;
  OdString m_description;
  std::vector<double> m_lineweights;
  std::vector<std::unique_ptr<KvPlotStyle>> m_styles;
};
