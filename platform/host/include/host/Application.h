#pragma once
// The host application object: told when a document of a plot begins and
// ends. The headless host records what it is told, for tests.
#include <string>
#include <vector>

class CJwApplication {
public:
    virtual ~CJwApplication() = default;
    // Operation 10: a plotted document begins.
    virtual void beginPlotDocument(const wchar_t* documentName);
    // Operation 11: the plotted document ends.
    virtual void endPlotDocument();
};

// The application object of the process (never null in the host).
extern CJwApplication* gJwApp;

// What gJwApp was told, oldest first: "10 <document name>" and "11".
std::vector<std::wstring> zarnApplicationCalls();
void zarnClearApplicationCalls();
