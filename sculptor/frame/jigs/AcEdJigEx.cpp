/*
 * Keeps a jig's input settings in members and passes them to the host together; angle sampling
 * simply forwards to acquireAngle.
 */
#include <sculptor/frame/jigs/AcEdJigEx.h>

AcEdJigEx::~AcEdJigEx() = default;

KvEdJig::DragStatus AcEdJigEx::acquireAngleEx(double& angle, const OdGePoint3d& base) {
  return acquireAngle(angle, base);
}

void AcEdJigEx::setKeywords(const wchar_t* text) {
  if (text && *text)
    m_keywords = text;
  else
    m_keywords.empty();
}

void AcEdJigEx::applyInputSettings() {
  if (!m_keywords.isEmpty())
    setKeywordList(m_keywords.c_str());
  setSpecialCursorType(static_cast<CursorType>(m_cursorType));
  setUserInputControls(static_cast<UserInputControls>(m_inputControls));
}
