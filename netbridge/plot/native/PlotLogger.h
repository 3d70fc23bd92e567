#pragma once
// The plot logger interface that the publishing events hand to programs.
// printcore declares the class and makes none; whoever raises those events
// supplies one.
class KvPlPlotLogger {
public:
    virtual ~KvPlPlotLogger() = default;
    virtual int startJob() = 0;
    virtual int startSheet() = 0;
    virtual int logTerminalError(const wchar_t* message) = 0;
    virtual int logAbortRetryIgnoreError(const wchar_t* message) = 0;
    virtual int logSevereError(const wchar_t* message) = 0;
    virtual int logError(const wchar_t* message) = 0;
    virtual int logWarning(const wchar_t* message) = 0;
    virtual int logMessage(const wchar_t* message) = 0;
    virtual int logInformation(const wchar_t* message) = 0;
    virtual int endSheet() = 0;
    virtual bool errorHasHappenedInSheet() const = 0;
    virtual bool warningHasHappenedInSheet() const = 0;
    virtual int endJob() = 0;
    virtual bool errorHasHappenedInJob() const = 0;
    virtual bool warningHasHappenedInJob() const = 0;
};
