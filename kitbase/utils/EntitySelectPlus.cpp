/*
 * Runs the host's selection prompt with typed input routed through a callback, and reads the pick
 * point, direction and marker back out of a selection set. While the prompt is up, typed text goes
 * to a static function, which finds the call in progress through one shared static pointer and
 * leaves its verdict there. The prompting loop then reads that verdict in place of the host's
 * status and returns, asks again or goes on to a two-corner box.
 */
#include <kitbase/utils/EntitySelectPlus.h>
#include <kitbase/utils/SimplePrompts.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/Selection.h>

#include <cwchar>
#include <string>

namespace {

constexpr const wchar_t* kModeBase = L":S:?:$:K:N-P-B";
// Counts the terminating zero: the base takes 14 characters, so a suffix of 245 still passes and
// one of 246 gives RTERROR.
constexpr size_t kModeSize = 260;
constexpr const wchar_t* kBoxKeywords = L"Box _Box";
// The prompts and messages of the picking call, from kitbaseres.
ResText invalidSelectionText() {
  return ResText(209902,
                 L"\n*无效选择*\n需要点或窗口(W)/上一个(L)/窗交(C)/框(BOX)/全部(ALL)/栏选(F)/圈围(WP)/圈交(CP)/编组(G)");
}
ResText invalidWindowText() { return ResText(209903, L"窗口说明无效。\n"); }
ResText firstCornerText() { return ResText(209904, L"\n指定第一个角点: "); }
ResText otherCornerText() { return ResText(209905, L"指定对角点: "); }

// The picking call in progress, which the input callback decides for.
class EntSelPlus {
 public:
  // The host's callbacks are plain function pointers without a context argument, so the object
  // registers itself in the static pointer for them to find.
  explicit EntSelPlus(int (*callback)(const wchar_t*)) : m_callback(callback) { s_active = this; }
  virtual ~EntSelPlus() { s_active = nullptr; }
  EntSelPlus(const EntSelPlus&) = delete;
  EntSelPlus& operator=(const EntSelPlus&) = delete;

  static EntSelPlus* active() { return s_active; }

  // Taken for keywords and other input alike: always an empty entity name,
  // which ends the host's selection at once.
  static resbuf* onInput(const wchar_t* text) {
    resbuf* result = odutNewRb(RTENAME);
    if (EntSelPlus* picking = s_active) picking->decide(text ? text : L"");
    return result;
  }

  // Set once typed text has been judged; status means something only while this is true.
  bool answered = false;
  int status = RTNONE;

 private:
  // The order matters: Box is matched first, in any case, so the caller's callback never sees it.
  // Text that the callback accepts with a nonzero result, or that reads as a number, ends the
  // prompt with RTNONE; anything else is rejected.
  void decide(const std::wstring& text) {
    answered = true;
    double value = 0.0;
    if (wcscasecmp(text.c_str(), L"Box") == 0)
      status = RTKWORD;
    else if (m_callback && m_callback(text.c_str()) != 0)
      status = RTNONE;
    else if (kvdbDisToF(text.c_str(), -1, &value) == RTNORM)
      status = RTNONE;
    else
      status = RTREJ;
  }

  int (*m_callback)(const wchar_t*);
  static EntSelPlus* s_active;
};

EntSelPlus* EntSelPlus::s_active = nullptr;

// Returns only RTNORM or RTCAN. Enter prints the invalid window message and asks again; other
// results ask again silently.
int askFirstCorner(double* corner) {
  for (;;) {
    kvedInitGet(RSG_NOLIM, nullptr);
    const int status = kvedGetPoint(nullptr, firstCornerText().load(), corner);
    if (status == RTNONE)
      kvutPrintf(L"%s", invalidWindowText().load());
    else if (status == RTNORM || status == RTCAN)
      return status;
  }
}

// The box asked after "Box": RTNORM with what it holds, RTCAN.
int selectByBox(AdsName ss) {
  double first[3] = {0, 0, 0};
  const int firstStatus = askFirstCorner(first);
  if (firstStatus != RTNORM) return firstStatus;
  for (;;) {
    double second[3] = {0, 0, 0};
    kvedInitGet(RSG_NOLIM, nullptr);
    const int status = kvedGetCorner(first, otherCornerText().load(), second);
    if (status == RTNONE) {
      kvutPrintf(L"%s", invalidWindowText().load());
    } else if (status == RTNORM) {
      // The interrupted selection may have left a set in ss, which is freed before the box
      // selection overwrites the name.
      if (ss[0] != 0 || ss[1] != 0) kvedSSFree(ss);
      return kvedSSGet(L"_B", first, second, nullptr, ss);
    } else if (status == RTCAN) {
      return RTCAN;
    }
  }
}

}  // namespace

int kvedEntSelPlus(const wchar_t* prompt, const wchar_t* modeSuffix, const wchar_t* invalidMessage, AdsName ss,
                   const wchar_t* keywords, int (*callback)(const wchar_t*)) {
  std::wstring mode = kModeBase;
  if (modeSuffix) mode += modeSuffix;
  // Checked before the callbacks are replaced, so this early return has nothing to restore.
  if (mode.size() + 1 > kModeSize) return RTERROR;
  EntSelPlus picking(callback);
  const wchar_t* const prompts[2] = {prompt ? prompt : L"", L""};
  // A caller's list replaces the default one, so it has to contain Box itself if the box is to
  // stay on offer.
  const wchar_t* keywordList = keywords && *keywords ? keywords : kBoxKeywords;

  // The callbacks found here are put back after the loop, so every way out of the loop must be a
  // break, not a return.
  KvSSInputCallback keptKeyword = nullptr;
  KvSSInputCallback keptOther = nullptr;
  kvedSSGetKwordCallbackPtr(&keptKeyword);
  kvedSSGetOtherCallbackPtr(&keptOther);
  kvedSSSetKwordCallbackPtr(&EntSelPlus::onInput);
  kvedSSSetOtherCallbackPtr(&EntSelPlus::onInput);

  int status = RTNORM;
  for (;;) {
    status = kvedSSGet(mode.c_str(), prompts, keywordList, nullptr, ss);
    if (picking.answered) {
      status = picking.status;
      if (status == RTKWORD) status = selectByBox(ss);
      // Cleared for the next round; otherwise a plain pick after rejected text would be overridden
      // by the old verdict.
      picking.answered = false;
    }
    if (status == RTREJ) {
      kvutPrintf(L"%s", invalidMessage && *invalidMessage ? invalidMessage : invalidSelectionText().load());
      // When this gives RTNORM the prompt is not repeated and the caller receives RTREJ.
      if (kvedTerminalLsp(0) == RTNORM) break;
      continue;
    }
    // Errors from the host's selection or from the box reach the caller as RTNONE, the same as no
    // selection.
    if (status == RTERROR) status = RTNONE;
    break;
  }

  kvedSSSetKwordCallbackPtr(keptKeyword);
  kvedSSSetOtherCallbackPtr(keptOther);
  return status;
}

int kvedEntSelPlus(const wchar_t* prompt, const wchar_t* modeSuffix, const wchar_t* invalidMessage, AdsName ss) {
  return kvedEntSelPlus(prompt, modeSuffix, invalidMessage, ss, nullptr, nullptr);
}

int kvedGetSelectPoint(AdsName ss, int index, double* point, double* direction, int* marker) {
  resbuf* details = nullptr;
  if (kvedSSNameX(&details, ss, index) != RTNORM || !details) return RTERROR;
  // Default for an entry whose point has no second point after it.
  if (direction) {
    direction[0] = 0.0;
    direction[1] = 0.0;
    direction[2] = 1.0;
  }
  int nodes = 0;
  for (const resbuf* node = details; node; node = node->rbnext) ++nodes;
  if (nodes < 4) {
    odutRelRb(details);
    return RTERROR;
  }
  const resbuf* fourth = details->rbnext->rbnext->rbnext;
  // Written before the search for a point, so marker and direction are set even when the result is
  // RTNONE; point is then left untouched.
  if (marker) *marker = fourth->resval.rlong;
  int status = RTNONE;
  for (const resbuf* node = details; node; node = node->rbnext) {
    if (node->restype != RT3DPOINT) continue;
    if (point)
      for (int i = 0; i < 3; ++i) point[i] = node->resval.rpoint[i];
    // The first point in the chain is the pick point, and a point directly after it is taken as
    // the direction.
    if (direction && node->rbnext && node->rbnext->restype == RT3DPOINT)
      for (int i = 0; i < 3; ++i) direction[i] = node->rbnext->resval.rpoint[i];
    status = RTNORM;
    break;
  }
  odutRelRb(details);
  return status;
}
