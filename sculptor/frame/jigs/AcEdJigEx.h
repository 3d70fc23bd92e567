#pragma once
// A thin jig base with its own keyword list, input controls and cursor
// type, which its subclasses' samplers hand to the host before each
// acquire: the keyword list only when it is not empty, then the cursor
// type, then the input controls. Base of the transform jigs.
#include <host/Jig.h>

#include <drawing/GePoint3d.h>
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

class AcEdJigEx : public KvEdJig {
 public:
  AcEdJigEx() = default;
  ~AcEdJigEx() override;

  // Measured as acquireAngle measures it from the base point.
  DragStatus acquireAngleEx(double& angle, const OdGePoint3d& base) override;

  // Null or empty text empties the list.
  void setKeywords(const wchar_t* text);
  void setInputControls(int controls) { m_inputControls = controls; }

  OdString m_keywords;
  int m_inputControls = 0;
  int m_cursorType = 0;

 protected:
  // The settings to the host in the order the samplers hand them over.
  void applyInputSettings();
};

#pragma GCC visibility pop
