// The connect-to-printer dialog: one answer per call, from the queue a
// test filled, else from the source zarn installs over its script lines.
#include <win32/Format.h>
#include <win32/HostLibraryText.h>
#include <win32/LastError.h>
#include <win32/Spooler.h>

#include <cwctype>
#include <deque>
#include <mutex>

namespace {

// The mutex guards both the queue and the source.
struct ConnectAnswers {
  std::mutex mutex;
  std::deque<std::wstring> queued;
  ZarnConnectToPrinterSource source;
};

ConnectAnswers& connectAnswers() {
  // Never deleted, so calls made while statics are destroyed still find it.
  static auto* answers = new ConnectAnswers;
  return *answers;
}

std::optional<std::wstring> nextConnectAnswer() {
  ConnectAnswers& answers = connectAnswers();
  // The function is copied under the lock but called after its release, so a source that itself
  // queues or clears answers does not deadlock on the mutex.
  std::function<std::optional<std::wstring>()> take;
  {
    std::lock_guard<std::mutex> lock(answers.mutex);
    if (!answers.queued.empty()) {
      std::wstring answer = std::move(answers.queued.front());
      answers.queued.pop_front();
      return answer;
    }
    take = answers.source.take;
  }
  return take ? take() : std::nullopt;
}

bool isCancelAnswer(const std::wstring& answer) {
  std::wstring lower;
  for (wchar_t c : answer) lower += static_cast<wchar_t>(std::towlower(c));
  // The whole text must match in any case: "Cancel" cancels, while "cancel " with a blank is taken
  // as a printer name.
  return lower == L"cancel";
}

}  // namespace

void zarnQueueConnectToPrinterAnswer(const wchar_t* answer) {
  ConnectAnswers& answers = connectAnswers();
  std::lock_guard<std::mutex> lock(answers.mutex);
  // Null is queued as an empty text, which is still an answer and not a cancel.
  answers.queued.emplace_back(answer ? answer : L"");
}

void zarnClearConnectToPrinterAnswers() {
  ConnectAnswers& answers = connectAnswers();
  std::lock_guard<std::mutex> lock(answers.mutex);
  // The installed source stays and answers the next call.
  answers.queued.clear();
}

void zarnSetConnectToPrinterSource(ZarnConnectToPrinterSource source) {
  ConnectAnswers& answers = connectAnswers();
  std::lock_guard<std::mutex> lock(answers.mutex);
  answers.source = std::move(source);
}

extern "C" {

HANDLE ConnectToPrinterDlg(HWND, DWORD) {
  const std::optional<std::wstring> answer = nextConnectAnswer();
  // Having no answer at all counts as the user cancelling.
  if (!answer || isCancelAnswer(*answer)) {
    SetLastError(ERROR_CANCELLED);
    return nullptr;
  }
  HANDLE printer = nullptr;
  if (OpenPrinterW(const_cast<LPWSTR>(answer->c_str()), &printer, nullptr)) return printer;
  // Kept because formatting and the report may change the last error; it is set again before
  // returning, so the caller sees why the opening failed.
  const DWORD error = GetLastError();
  std::function<void(const std::wstring&)> report;
  {
    std::lock_guard<std::mutex> lock(connectAnswers().mutex);
    // Copied under the lock and called outside it, as with `take`.
    report = connectAnswers().source.report;
  }
  if (report)
    report(zarnFormat(zarnHostLibraryText(48506, L"Connect to printer: no printer \"%s\" can be connected."),
                      answer->c_str()));
  SetLastError(error);
  return nullptr;
}

}  // extern "C"
