/*
 * Runs a command from program code, its answers given either as a variadic argument list or as a
 * chain of result buffers. Both entry points turn their arguments into lines of text, the
 * command's name first, and hand them to one runner. The runner swaps the shared editor input for
 * a fresh one that holds just these answers, runs the command by name, and then puts the caller's
 * input back, so that the command cannot use up lines waiting for the caller.
 */
#include <host/CommandCalls.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/EditorInput.h>
#include <host/SelectionHelper.h>
#include <host/SysVars.h>

#include <win32/Format.h>

#include <cstdarg>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::wstring numberText(double value)
{
    // Seventeen significant digits let a double read back as the same value: 0.1 is written
    // 0.10000000000000001.
    return zarnFormat(L"%.17g", value);
}

std::wstring pointText(const double* point, bool threeD)
{
    // Without threeD the third coordinate is not even read: (1, 2, 5) gives "1,2".
    return threeD ? numberText(point[0]) + L"," + numberText(point[1]) + L"," + numberText(point[2])
                  : numberText(point[0]) + L"," + numberText(point[1]);
}

bool cmdechoIsOff()
{
    resbuf value{};
    return kvedGetVar(L"CMDECHO", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint == 0;
}

// The command and its answers: the name first.
int runWithAnswers(const std::vector<std::wstring>& words)
{
    if (words.empty() || words.front().empty())
        return RTERROR;
    // Answers the command leaves unread go with the temporary input when the saved one is moved
    // back.
    ZarnEditorInput saved = std::move(zarnEditorInput());
    zarnEditorInput() = ZarnEditorInput();
    for (size_t i = 1; i < words.size(); ++i)
        zarnEditorInput().queueLine(words[i]);
    ZarnCommandLine& commandLine = zarnCommandLine();
    // Quiet is switched on here but not off: a command line that was quiet already stays so
    // whatever CMDECHO says, and the earlier state returns after the run.
    const bool wasQuiet = commandLine.quiet();
    if (cmdechoIsOff())
        commandLine.setQuiet(true);
    const bool ran = zarnRunCommand(words.front().c_str());
    commandLine.setQuiet(wasQuiet);
    zarnEditorInput() = std::move(saved);
    return ran ? RTNORM : RTERROR;
}

}  // namespace

int kvedCommand(int type, ...)
{
    std::vector<std::wstring> words;
    va_list args;
    va_start(args, type);
    bool readable = true;
    // Each pass reads one value by its type code, then the next code; RTNONE or 0 ends the list.
    for (; type != RTNONE && type != 0 && readable; type = va_arg(args, int)) {
        switch (type) {
        case RTSTR: {
            const wchar_t* text = va_arg(args, const wchar_t*);
            words.push_back(text ? text : L"");
            break;
        }
        // A short passed through the ellipsis arrives promoted to int, so it must be read as one.
        case RTSHORT:
        case RTLONG:
            words.push_back(std::to_wstring(va_arg(args, int)));
            break;
        case RTREAL:
            words.push_back(numberText(va_arg(args, double)));
            break;
        case RTPOINT:
        case RT3DPOINT: {
            const double* point = va_arg(args, const double*);
            readable = point != nullptr;
            if (readable)
                words.push_back(pointText(point, type == RT3DPOINT));
            break;
        }
        default:
            readable = false;
        }
    }
    va_end(args);
    // One unreadable argument drops the whole call before anything has run.
    return readable ? runWithAnswers(words) : RTERROR;
}

int kvedCommandS(const resbuf* list)
{
    std::vector<std::wstring> words;
    // The chain may end with RTNONE or simply with a null link; an empty chain yields no name,
    // which the runner answers with RTERROR.
    for (const resbuf* node = list; node; node = node->rbnext) {
        switch (node->restype) {
        case RTNONE:
            return runWithAnswers(words);
        case RTSTR:
            words.push_back(node->resval.rstring ? node->resval.rstring : L"");
            break;
        case RTSHORT:
            words.push_back(std::to_wstring(node->resval.rint));
            break;
        case RTLONG:
            words.push_back(std::to_wstring(node->resval.rlong));
            break;
        case RTREAL:
            words.push_back(numberText(node->resval.rreal));
            break;
        case RTPOINT:
        case RT3DPOINT:
            words.push_back(pointText(node->resval.rpoint, node->restype == RT3DPOINT));
            break;
        case RTPICKS: {
            // A selection set answers a selection prompt as the previous set.
            CJwSSGet* selection = gSSGet();
            if (!selection || selection->setPrevious(node->resval.rlname) != RTNORM)
                return RTERROR;
            words.push_back(L"P");
            break;
        }
        default:
            return RTERROR;
        }
    }
    return runWithAnswers(words);
}
