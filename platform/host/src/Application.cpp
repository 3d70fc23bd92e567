/*
 * Keeps a mutex-guarded log in memory of the plot document calls made on the application object,
 * for callers to copy out or clear.
 */
#include <host/Application.h>

#include <mutex>

namespace {

std::mutex& callsLock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::wstring>& calls() {
    static std::vector<std::wstring> all;
    return all;
}

void record(const std::wstring& call) {
    std::lock_guard<std::mutex> lock(callsLock());
    calls().push_back(call);
}

CJwApplication theApplication;

}  // namespace

CJwApplication* gJwApp = &theApplication;

void CJwApplication::beginPlotDocument(const wchar_t* documentName) {
    // A null name is logged like an empty one, as "10 " with its blank.
    record(std::wstring(L"10 ") + (documentName ? documentName : L""));
}

void CJwApplication::endPlotDocument() { record(L"11"); }

std::vector<std::wstring> zarnApplicationCalls() {
    std::lock_guard<std::mutex> lock(callsLock());
    // The copy is made before the lock is released.
    return calls();
}

void zarnClearApplicationCalls() {
    std::lock_guard<std::mutex> lock(callsLock());
    calls().clear();
}
