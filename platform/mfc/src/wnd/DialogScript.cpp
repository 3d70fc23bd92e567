/*
 * Decides who answers a modal dialog. A queued handler is used first and then the standing one;
 * failing both, the script drives the dialog if a line is waiting. The queue, the standing handler
 * and the records live in one state object that is never freed, so it can still be used at exit.
 */
#include "ModalHandlers.h"

#include <mfc/ScriptLines.h>

#include <deque>

namespace zmfc {
namespace {

struct ModalState {
  std::deque<ZarnModalHandler> queued;
  ZarnModalHandler standing;
  std::vector<ZarnModalRecord> records;
};

ModalState& state() {
  static auto* s = new ModalState;
  return *s;
}

}  // namespace

// The front handler leaves the queue before it runs, so it serves one dialog only. An empty result
// means nobody answers.
ZarnModalHandler takeModalHandler(HWND dialog, UINT templateId) {
  auto& s = state();
  if (!s.queued.empty()) {
    ZarnModalHandler handler = std::move(s.queued.front());
    s.queued.pop_front();
    return handler;
  }
  if (s.standing) return s.standing;
  // Told before the first line is waited for: a person typing them sees no window.
  zarnTellWindowOpened(zarnDialogOpenedNotice(dialog, templateId));
  if (zarnPeekScriptLine()) return zarnDriveDialogFromScript;
  return nullptr;
}

void recordModal(const ZarnModalRecord& record) { state().records.push_back(record); }

}  // namespace zmfc

void zarnQueueModalHandler(ZarnModalHandler handler) { zmfc::state().queued.push_back(std::move(handler)); }
void zarnSetModalHandler(ZarnModalHandler handler) { zmfc::state().standing = std::move(handler); }

// The records stay; zarnClearModalRecords empties those.
void zarnClearModalHandlers() {
  zmfc::state().queued.clear();
  zmfc::state().standing = nullptr;
}

size_t zarnQueuedModalHandlers() { return zmfc::state().queued.size(); }
std::vector<ZarnModalRecord> zarnModalRecords() { return zmfc::state().records; }
void zarnClearModalRecords() { zmfc::state().records.clear(); }
