// zarn: the host stand-in as a console program. It opens a drawing (a new
// one, or the file --open names), loads the modules, runs the commands of a
// script (or of standard input) and unloads the modules again; everything
// the command line shows goes to standard output.
#include "Arguments.h"
#include "ScriptInput.h"
#include "StartModules.h"

#include <host/Host.h>
#include <host/PlotDeskServices.h>

#include <win32/Module.h>
#include <win32/Utf16.h>

#include <cstdio>

int main(int argc, char** argv)
{
    zarn::Arguments arguments;
    std::string error;
    if (!zarn::parseArguments(argc, argv, arguments, error)) {
        std::fprintf(stderr, "zarn: %s\n%s", error.c_str(), zarn::kUsage);
        return 2;
    }
    if (arguments.help) {
        std::fputs(zarn::kUsage, stdout);
        return 0;
    }

    std::vector<std::wstring> script;
    if (arguments.scriptPath && !zarn::readScriptFile(*arguments.scriptPath, script)) {
        std::fprintf(stderr, "zarn: cannot read the script file \"%s\".\n", arguments.scriptPath->c_str());
        return 1;
    }

    zarnAttachLoadedModules();
    zarnCommandLine().setEcho(true);
    {
        ZarnSession session;
        std::wstring openError;
        if (arguments.drawingPath && !zarnOpenDrawing(zarnFromUtf8(*arguments.drawingPath), &openError)) {
            std::fprintf(stderr, "zarn: %s\n", zarnToUtf8(openError).c_str());
            return 1;
        }
        // A first start gives the user the shipped plotter configurations.
        zarnSeedShippedPlotters();
        // The host's own module of common commands comes first.
        HMODULE toolhub = LoadLibraryW(L"toolhub.nrx");
        ZarnModuleLoader modules;
        for (const std::wstring& name : arguments.modules ? *arguments.modules : zarn::buildModules())
            modules.load(name.c_str());

        // A script file runs as a script; standard input is typed at the keyboard.
        if (arguments.scriptPath) {
            zarnRunScriptFile(script);
        } else {
            zarnEditorInput().setLineSource(zarn::readStandardInputLine);
            zarnRunScript();
        }
        modules.unloadAll();
        if (toolhub)
            FreeLibrary(toolhub);
    }
    zarnCommandLine().finish();
    return 0;
}
