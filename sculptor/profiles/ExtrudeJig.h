#pragma once
// The drag of EXTRUDE's height: turns pointer movement or typed input into
// a height measured from the base point and asks the command, through the
// callback, to rebuild the preview at that height.
#include <host/Jig.h>
#include <mfc/CString.h>
#include <drawing/GePoint3d.h>

#include <functional>

#pragma GCC visibility push(hidden)

class ExtrudeJig : public KvEdJig {
 public:
  // Rebuilds the preview entity at the height; its answer is not looked at.
  using Callback = std::function<int(OdDbEntity*, const double&)>;

  ExtrudeJig() = default;
  ~ExtrudeJig() override = default;

  void setCallback(Callback callback) { m_callback = std::move(callback); }
  void setPreview(OdDbEntity* preview) { m_preview = preview; }
  void setKeywords(const CString& keywords) { m_keywords = keywords; }
  void setBasePoint(const OdGePoint3d& basePoint) { m_basePoint = basePoint; }
  void setAcceptEmpty(bool acceptEmpty) { m_acceptEmpty = acceptEmpty; }
  void setActive(bool active) { m_active = active; }
  double height() const { return m_height; }

  DragStatus sampler() override;
  // Calls the callback with the height, or 0.00001 for a height of about
  // zero so that the modeler is never asked for a flat body.
  bool update() override;
  OdDbEntity* entity() const override { return m_preview; }

 private:
  Callback m_callback;
  OdDbEntity* m_preview = nullptr;
  CString m_keywords;
  OdGePoint3d m_basePoint;
  double m_height = 0.0;
  bool m_active = true;
  bool m_acceptEmpty = false;
};

#pragma GCC visibility pop
