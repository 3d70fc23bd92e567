// The column settings of a multiline text.
#include <drawing/DbFiler.h>
#include <drawing/DbMText.h>

#include <cmath>

namespace {

bool validSize(double value) { return std::isfinite(value) && value >= 0.0; }

}  // namespace

OdDbMText::ColumnType OdDbMText::getColumnType() const {
  assertReadEnabled();
  return m_columns.type;
}
void OdDbMText::setColumnType(ColumnType type) {
  assertWriteEnabled();
  m_columns.type = type;
}

int OdDbMText::getColumnCount() const {
  assertReadEnabled();
  return m_columns.count;
}
OdResult OdDbMText::setColumnCount(int count) {
  if (count < 0)
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.count = count;
  m_columns.heights.resize(static_cast<unsigned>(count), 0.0);
  return eOk;
}

double OdDbMText::getColumnWidth() const {
  assertReadEnabled();
  return m_columns.width;
}
OdResult OdDbMText::setColumnWidth(double width) {
  if (!validSize(width))
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.width = width;
  return eOk;
}

double OdDbMText::getColumnGutterWidth() const {
  assertReadEnabled();
  return m_columns.gutter;
}
OdResult OdDbMText::setColumnGutterWidth(double width) {
  if (!validSize(width))
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.gutter = width;
  return eOk;
}

bool OdDbMText::getColumnAutoHeight() const {
  assertReadEnabled();
  return m_columns.autoHeight;
}
void OdDbMText::setColumnAutoHeight(bool autoHeight) {
  assertWriteEnabled();
  m_columns.autoHeight = autoHeight;
}

bool OdDbMText::getColumnFlowReversed() const {
  assertReadEnabled();
  return m_columns.flowReversed;
}
void OdDbMText::setColumnFlowReversed(bool reversed) {
  assertWriteEnabled();
  m_columns.flowReversed = reversed;
}

double OdDbMText::height() const {
  assertReadEnabled();
  return m_columns.definedHeight;
}
OdResult OdDbMText::setHeight(double height) {
  if (!validSize(height))
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.definedHeight = height;
  return eOk;
}

double OdDbMText::getColumnHeight(int index) const {
  assertReadEnabled();
  return index >= 0 && index < m_columns.count ? m_columns.heights[static_cast<unsigned>(index)] : 0.0;
}
OdResult OdDbMText::setColumnHeight(int index, double height) {
  if (index < 0 || index >= m_columns.count || !validSize(height))
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.heights[static_cast<unsigned>(index)] = height;
  return eOk;
}

void OdDbMText::dwgInColumns(OdDbDwgFiler* filer) {
  m_columns = Columns{};
  m_columns.type = static_cast<ColumnType>(filer->rdInt16());
  m_columns.width = filer->rdDouble();
  m_columns.gutter = filer->rdDouble();
  m_columns.autoHeight = filer->rdBool();
  m_columns.flowReversed = filer->rdBool();
  m_columns.definedHeight = filer->rdDouble();
  const OdInt32 count = filer->rdInt32();
  for (OdInt32 i = 0; i < count && filer->filerStatus() == eOk; ++i)
    m_columns.heights.append(filer->rdDouble());
  m_columns.count = static_cast<int>(m_columns.heights.size());
}

void OdDbMText::dwgOutColumns(OdDbDwgFiler* filer) const {
  filer->wrInt16(static_cast<OdInt16>(m_columns.type));
  filer->wrDouble(m_columns.width);
  filer->wrDouble(m_columns.gutter);
  filer->wrBool(m_columns.autoHeight);
  filer->wrBool(m_columns.flowReversed);
  filer->wrDouble(m_columns.definedHeight);
  filer->wrInt32(static_cast<OdInt32>(m_columns.heights.size()));
  for (double height : m_columns.heights)
    filer->wrDouble(height);
}
