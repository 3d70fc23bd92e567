/*
 * Holds the default answers that the public error handlers forward to: reports are dropped,
 * questions get a constant and setters store nothing. The methods are virtual, so a derived
 * implementation can replace single answers while the public classes stay as they are.
 */
#pragma once
// The implementation halves of the error handlers: the fixed answers.
#include <printcore/engine/ErrorHandlers.h>

class KvPlPlotErrorHandlerImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotErrorHandlerImp);

 public:
  using ErrorResult = KvPlPlotErrorHandler::ErrorResult;

  virtual void infoMessage(const wchar_t*) {}
  // The one answer with an effect, defined in the source file because it needs the host's headers.
  virtual int messageBox(const wchar_t* text, const wchar_t* caption, unsigned int type, int defaultResult);
  virtual void info(unsigned long, unsigned int, const wchar_t*, const wchar_t*, const wchar_t*) {}
  virtual ErrorResult warning(unsigned long, unsigned int, const wchar_t*, const wchar_t*, const wchar_t*) {
    // kIgnore rather than kAbort (0) or kRetry (1), so a reported problem neither stops the caller
    // nor makes it loop.
    return KvPlPlotErrorHandler::kIgnore;
  }
  virtual void severeError(unsigned long, unsigned int, const wchar_t*, const wchar_t*, const wchar_t*) {}
  virtual ErrorResult error(unsigned long, unsigned int, const wchar_t*, const wchar_t*, const wchar_t*) {
    return KvPlPlotErrorHandler::kIgnore;
  }
  virtual ErrorResult ariError(unsigned long, unsigned int, const wchar_t*, const wchar_t*, const wchar_t*) {
    return KvPlPlotErrorHandler::kIgnore;
  }
  virtual void terminalError(unsigned long, unsigned int, const wchar_t*, const wchar_t*, const wchar_t*) {}
  virtual void logMessage(const wchar_t*, const wchar_t*) {}
  // False tells the caller that this handler has not taken over the role asked for.
  virtual bool takeResponsibility(KvPlPlotErrorHandler::Handler) { return false; }
  virtual bool setLogHandle(const wchar_t*) { return false; }
  virtual void setQuietMode(bool) {}
  virtual void setLogMode(bool) {}
  // A constant, independent of setQuietMode().
  virtual bool quietMode() const { return false; }
  virtual bool logMode() const { return false; }
  virtual const wchar_t* warningTitle() const { return nullptr; }
  virtual const wchar_t* severeTitle() const { return nullptr; }
  virtual const wchar_t* errorTitle() const { return nullptr; }
  virtual const wchar_t* ariTitle() const { return nullptr; }
  virtual const wchar_t* terminalTitle() const { return nullptr; }
  virtual const wchar_t* infoTitle() const { return nullptr; }
};

// Overrides no answer, so it differs from its base only in its class identity.
class KvPlPlotLoggingErrorHandlerImp : public KvPlPlotErrorHandlerImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotLoggingErrorHandlerImp);
};
