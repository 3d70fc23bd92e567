#include <host/DrawingView.h>

#include <host/Documents.h>
#include <host/GsView.h>
#include <host/System.h>

#include <algorithm>

bool CJwDrawingView::addDrawable(OdGiDrawable* drawable, int, int, int, int, int, int) {
  if (!drawable || shows(drawable)) return false;
  m_drawables.push_back(drawable);
  return true;
}

bool CJwDrawingView::removeDrawable(OdGiDrawable* drawable, int) {
  auto at = std::find(m_drawables.begin(), m_drawables.end(), drawable);
  if (at == m_drawables.end()) return false;
  m_drawables.erase(at);
  return true;
}

bool CJwDrawingView::refreshDrawable(OdGiDrawable* drawable, int, int) {
  if (!shows(drawable)) return false;
  for (auto& entry : m_refreshes)
    if (entry.first == drawable) {
      ++entry.second;
      return true;
    }
  m_refreshes.emplace_back(drawable, 1);
  return true;
}

bool CJwDrawingView::shows(const OdGiDrawable* drawable) const {
  return std::find(m_drawables.begin(), m_drawables.end(), drawable) != m_drawables.end();
}

int CJwDrawingView::refreshes(const OdGiDrawable* drawable) const {
  for (const auto& entry : m_refreshes)
    if (entry.first == drawable) return entry.second;
  return 0;
}

void CJwDrawingView::reset() {
  m_drawables.clear();
  m_refreshes.clear();
  m_updates = 0;
}

CJwDrawingView* CJwDocumentContext::drawingView() {
  static CJwDrawingView view;
  return &view;
}

OdGsView* CJwDrawingView::gsView() const {
  if (!CJwSystem::instance()->documentContext().curDocument()) return nullptr;
  static OdGsView view(nullptr);  // the current document's
  return &view;
}
