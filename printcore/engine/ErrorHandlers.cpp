/*
 * Splits each error handler into a public object and an implementation object that gives the
 * answers. A call on the public class goes through handler() to a virtual method of the
 * implementation, so behaviour is changed by constructing the public object with another
 * implementation, as the logging handler does. The lock class stands apart: it has no
 * implementation object, and its operations throw.
 */
#include <printcore/engine/ErrorHandlersImp.h>

#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>
#include <mfc/WinUser.h>
#include <drawing/OdError.h>

// In each line the second name is the direct base class from the header and the third is the
// class's own name as text; keep all three in step when a class is renamed or moved in the
// hierarchy.
KVPL_DEFINE_MEMBERS(KvPlPlotErrorHandler, KvPlObject, L"KvPlPlotErrorHandler")
KVPL_DEFINE_MEMBERS(KvPlPlotErrorHandlerImp, KvPlObjectImp, L"KvPlPlotErrorHandlerImp")
KVPL_DEFINE_MEMBERS(KvPlPlotLoggingErrorHandler, KvPlPlotErrorHandler, L"KvPlPlotLoggingErrorHandler")
KVPL_DEFINE_MEMBERS(KvPlPlotLoggingErrorHandlerImp, KvPlPlotErrorHandlerImp, L"KvPlPlotLoggingErrorHandlerImp")
KVPL_DEFINE_MEMBERS(KvPlPlotErrorHandlerLock, KvPlObject, L"KvPlPlotErrorHandlerLock")

int KvPlPlotErrorHandlerImp::messageBox(const wchar_t* text, const wchar_t*, unsigned int, int) {
  // The title is read through the host's system object, which must exist by the time a message is
  // shown. The box's own result is passed back, not the caller's default result.
  return KvUiMessageBox(text, CJwSystem::instance()->productInfo().productTitle(), MB_OK);
}

// The implementation made here is handed to the KvPlObject base, where handler() finds it again as
// m_pImpl.
KvPlPlotErrorHandler::KvPlPlotErrorHandler() : KvPlObject(new KvPlPlotErrorHandlerImp) {}

// The cast is unchecked. The protected constructor accepts any KvPlObjectImp, so a derived class
// must pass a KvPlPlotErrorHandlerImp or something derived from it, and never null, because every
// forwarder dereferences the result.
KvPlPlotErrorHandlerImp* KvPlPlotErrorHandler::handler() const {
  return static_cast<KvPlPlotErrorHandlerImp*>(m_pImpl);
}

void KvPlPlotErrorHandler::infoMessage(const wchar_t* text) { handler()->infoMessage(text); }
int KvPlPlotErrorHandler::messageBox(const wchar_t* text, const wchar_t* caption, unsigned int type,
                                     int defaultResult) {
  return handler()->messageBox(text, caption, type, defaultResult);
}
void KvPlPlotErrorHandler::info(unsigned long id, unsigned int code, const wchar_t* text, const wchar_t* argument,
                                const wchar_t* extra) {
  handler()->info(id, code, text, argument, extra);
}
KvPlPlotErrorHandler::ErrorResult KvPlPlotErrorHandler::warning(unsigned long id, unsigned int code,
                                                                const wchar_t* text, const wchar_t* argument,
                                                                const wchar_t* extra) {
  // With the implementations defined here the answer is kIgnore, so a caller that obeys it carries
  // on after the warning; error() and ariError() answer the same.
  return handler()->warning(id, code, text, argument, extra);
}
void KvPlPlotErrorHandler::severeError(unsigned long id, unsigned int code, const wchar_t* text,
                                       const wchar_t* argument, const wchar_t* extra) {
  handler()->severeError(id, code, text, argument, extra);
}
KvPlPlotErrorHandler::ErrorResult KvPlPlotErrorHandler::error(unsigned long id, unsigned int code,
                                                              const wchar_t* text, const wchar_t* argument,
                                                              const wchar_t* extra) {
  return handler()->error(id, code, text, argument, extra);
}
KvPlPlotErrorHandler::ErrorResult KvPlPlotErrorHandler::ariError(unsigned long id, unsigned int code,
                                                                 const wchar_t* text, const wchar_t* argument,
                                                                 const wchar_t* extra) {
  return handler()->ariError(id, code, text, argument, extra);
}
void KvPlPlotErrorHandler::terminalError(unsigned long id, unsigned int code, const wchar_t* text,
                                         const wchar_t* argument, const wchar_t* extra) {
  // Returns to the caller like the other reports: nothing here ends the plot, so the caller has to
  // stop by itself.
  handler()->terminalError(id, code, text, argument, extra);
}
void KvPlPlotErrorHandler::logMessage(const wchar_t* heading, const wchar_t* text) {
  handler()->logMessage(heading, text);
}
bool KvPlPlotErrorHandler::takeResponsibility(Handler responsible) { return handler()->takeResponsibility(responsible); }
// Answers false for any file name, as no log is opened.
bool KvPlPlotErrorHandler::setLogHandle(const wchar_t* fileName) { return handler()->setLogHandle(fileName); }
// The mode is not stored: after setQuietMode(true), quietMode() still answers false. setLogMode()
// and logMode() behave alike.
void KvPlPlotErrorHandler::setQuietMode(bool quiet) { handler()->setQuietMode(quiet); }
void KvPlPlotErrorHandler::setLogMode(bool log) { handler()->setLogMode(log); }
bool KvPlPlotErrorHandler::quietMode() const { return handler()->quietMode(); }
bool KvPlPlotErrorHandler::logMode() const { return handler()->logMode(); }
// This and the five titles below are null with the present implementations, so test them before
// using them as text.
const wchar_t* KvPlPlotErrorHandler::warningTitle() const { return handler()->warningTitle(); }
const wchar_t* KvPlPlotErrorHandler::severeTitle() const { return handler()->severeTitle(); }
const wchar_t* KvPlPlotErrorHandler::errorTitle() const { return handler()->errorTitle(); }
const wchar_t* KvPlPlotErrorHandler::ariTitle() const { return handler()->ariTitle(); }
const wchar_t* KvPlPlotErrorHandler::terminalTitle() const { return handler()->terminalTitle(); }
const wchar_t* KvPlPlotErrorHandler::infoTitle() const { return handler()->infoTitle(); }

// Uses the protected base constructor so that only the logging implementation is created, not the
// plain one as well.
KvPlPlotLoggingErrorHandler::KvPlPlotLoggingErrorHandler() : KvPlPlotErrorHandler(new KvPlPlotLoggingErrorHandlerImp) {}
// The logger is left unnamed because it is never touched; it may be null or be destroyed before
// the handler.
KvPlPlotLoggingErrorHandler::KvPlPlotLoggingErrorHandler(KvPlPlotLogger*)
    : KvPlPlotErrorHandler(new KvPlPlotLoggingErrorHandlerImp) {}

// A null implementation is enough because no method of the lock reads it.
KvPlPlotErrorHandlerLock::KvPlPlotErrorHandlerLock() : KvPlObject(nullptr) {}
KvPlPlotErrorHandlerLock::KvPlPlotErrorHandlerLock(KvPlPlotErrorHandler*, const wchar_t*) : KvPlObject(nullptr) {}

void KvPlPlotErrorHandlerLock::lock(KvPlPlotErrorHandler*, const wchar_t*) { throw OdError(eNotImplementedYet); }
void KvPlPlotErrorHandlerLock::unLock(KvPlPlotErrorHandler*) { throw OdError(eNotImplementedYet); }
// Throws even for a newly made lock, so kUnlocked cannot be learned from here.
KvPlPlotErrorHandlerLock::LockStatus KvPlPlotErrorHandlerLock::status() const { throw OdError(eNotImplementedYet); }
// The caller's pointer is not written before the throw and keeps its earlier value.
void KvPlPlotErrorHandlerLock::getErrorHandler(KvPlPlotErrorHandler*&) const { throw OdError(eNotImplementedYet); }
const wchar_t* KvPlPlotErrorHandlerLock::appName() const { throw OdError(eNotImplementedYet); }
