#include <host/ui/TrueColorComboBox.h>

void CKvUiTrueColorComboBox::fill() {
  if (!m_colors.empty())
    return;
  m_colors.push_back(OdCmColor(OdCmEntityColor::kByLayer));
  m_colors.push_back(OdCmColor(OdCmEntityColor::kByBlock));
  for (OdInt16 index = 1; index <= 7; ++index) m_colors.push_back(OdCmColor::fromIndex(index));
  for (const OdCmColor& color : m_colors) AddString(color.colorNameForDisplay().c_str());
}

int CKvUiTrueColorComboBox::AddColorToMRU(const OdCmColor& color) {
  if (!GetSafeHwnd())
    return -1;
  fill();
  for (size_t i = 0; i < m_colors.size(); ++i)
    if (m_colors[i] == color) return static_cast<int>(i);
  m_colors.push_back(color);
  return AddString(color.colorNameForDisplay().c_str());
}

OdCmColor CKvUiTrueColorComboBox::GetCurrentItemColor() const {
  const int selected = GetSafeHwnd() ? GetCurSel() : -1;
  if (selected < 0 || selected >= static_cast<int>(m_colors.size()))
    return OdCmColor(OdCmEntityColor::kByLayer);
  return m_colors[static_cast<size_t>(selected)];
}
