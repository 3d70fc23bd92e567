#pragma once
// Records, for an RxSelectSet, the points picked during its interactive
// selection: every point given at a point prompt, less the first corner
// of each window closed at a corner prompt.
#include <host/InputContext.h>

class RxSelectSet;

class CSSGetPointReactor : public KvEdInputContextReactor {
 public:
  explicit CSSGetPointReactor(RxSelectSet* selectSet) : m_selectSet(selectSet) {}

  void endGetPoint(int status, const OdGePoint3d& point, const wchar_t* keyword) override;
  void endGetCorner(int status, const OdGePoint3d& corner, const wchar_t* keyword) override;

 private:
  RxSelectSet* m_selectSet;
};
