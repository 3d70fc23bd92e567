#pragma once
// The error-reporting objects of the plot object model. Every reporting
// operation answers a fixed value: the handlers keep no state and write no
// log; only messageBox shows something, the host's message box. The lock
// that would install a handler for a job is not implemented.
#include <printcore/engine/PlotObject.h>

class KvPlPlotLogger;
class KvPlPlotErrorHandlerImp;

class PRINTCORE_API KvPlPlotErrorHandler : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotErrorHandler);

 public:
  enum ErrorResult { kAbort = 0, kRetry = 1, kIgnore = 2 };
  enum Handler { kDefault = 0, kReporter = 1 };

  KvPlPlotErrorHandler();

  // Each forwards to the same operation of the implementation object.
  virtual void infoMessage(const wchar_t* text);
  // The host's message box with the text, the host's caption and an OK
  // button; the caption, type and default result given are not used.
  virtual int messageBox(const wchar_t* text, const wchar_t* caption, unsigned int type, int defaultResult);
  virtual void info(unsigned long errorId, unsigned int errorCode, const wchar_t* text, const wchar_t* argument,
                    const wchar_t* extra);
  virtual ErrorResult warning(unsigned long errorId, unsigned int errorCode, const wchar_t* text,
                              const wchar_t* argument, const wchar_t* extra);
  virtual void severeError(unsigned long errorId, unsigned int errorCode, const wchar_t* text,
                           const wchar_t* argument, const wchar_t* extra);
  virtual ErrorResult error(unsigned long errorId, unsigned int errorCode, const wchar_t* text,
                            const wchar_t* argument, const wchar_t* extra);
  virtual ErrorResult ariError(unsigned long errorId, unsigned int errorCode, const wchar_t* text,
                               const wchar_t* argument, const wchar_t* extra);
  virtual void terminalError(unsigned long errorId, unsigned int errorCode, const wchar_t* text,
                             const wchar_t* argument, const wchar_t* extra);
  virtual void logMessage(const wchar_t* heading, const wchar_t* text);
  virtual bool takeResponsibility(Handler handler);
  virtual bool setLogHandle(const wchar_t* fileName);
  virtual void setQuietMode(bool quiet);
  virtual void setLogMode(bool log);
  virtual bool quietMode() const;
  virtual bool logMode() const;
  virtual const wchar_t* warningTitle() const;
  virtual const wchar_t* severeTitle() const;
  virtual const wchar_t* errorTitle() const;
  virtual const wchar_t* ariTitle() const;
  virtual const wchar_t* terminalTitle() const;
  virtual const wchar_t* infoTitle() const;

 protected:
  explicit KvPlPlotErrorHandler(KvPlObjectImp* implementation) : KvPlObject(implementation) {}

 private:
  KvPlPlotErrorHandlerImp* handler() const;
};

class PRINTCORE_API KvPlPlotLoggingErrorHandler : public KvPlPlotErrorHandler {
  KVPL_DECLARE_MEMBERS(KvPlPlotLoggingErrorHandler);

 public:
  KvPlPlotLoggingErrorHandler();
  // The logger is not kept: the handler behaves as the one without.
  explicit KvPlPlotLoggingErrorHandler(KvPlPlotLogger* logger);
};

class PRINTCORE_API KvPlPlotErrorHandlerLock : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotErrorHandlerLock);

 public:
  enum LockStatus { kUnlocked = 0, kLocked = 1 };

  // Both leave the lock empty; the arguments are not kept.
  KvPlPlotErrorHandlerLock();
  KvPlPlotErrorHandlerLock(KvPlPlotErrorHandler* handler, const wchar_t* jobName);

  // Not implemented: each throws OdError(eNotImplementedYet).
  void lock(KvPlPlotErrorHandler* handler, const wchar_t* jobName);
  void unLock(KvPlPlotErrorHandler* handler);
  LockStatus status() const;
  void getErrorHandler(KvPlPlotErrorHandler*& handler) const;
  const wchar_t* appName() const;
};
