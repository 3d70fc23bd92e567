/*
 * Keeps the LISP functions that applications define in each document and runs a typed line such as
 * (name 1 2.5) against them. A name leads to a code and the code to a function pointer, so a
 * function needs both kvedDefun and kvedRegFunc, in either order, before it can run. runLispLine
 * parses the line into a chain of result buffers and publishes it through g_running; the function
 * fetches its arguments from there and hands its answer back through the kvedRet calls, which
 * store it by way of setResult. The answer is then echoed as LISP would print it.
 */
#include <host/LispFunctions.h>

#include "TextUtil.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/HostText.h>
#include <host/Documents.h>
#include <host/EditorReactor2.h>
#include <host/LispControl.h>
#include <host/StatusCodes.h>

#include <win32/Format.h>

#include <cstdio>
#include <cwctype>
#include <map>
#include <memory>

namespace {

struct DocumentLisp {
    std::map<std::wstring, short, zarn::host::NoCaseLess> codes;
    std::map<int, KvLispFunction> functions;
    std::map<std::wstring, std::wstring, zarn::host::NoCaseLess> help;
};

// Forgets a document's definitions when it goes.
class LispDocumentWatch : public KvApDocManagerReactor {
public:
    // The watch is a static object, so there is nothing for reference counting to free.
    void addRef() override {}
    void release() override {}
    void documentToBeDestroyed(KvApDocument* document) override;
};

std::map<const KvApDocument*, DocumentLisp>& lispByDocument()
{
    static std::map<const KvApDocument*, DocumentLisp> documents;
    return documents;
}

LispDocumentWatch g_lispDocumentWatch;

void LispDocumentWatch::documentToBeDestroyed(KvApDocument* document)
{
    // Documents are keyed by address, so the entry must go with its document: a later one placed
    // at the same address would otherwise inherit these functions.
    lispByDocument().erase(document);
}

DocumentLisp* currentLisp()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager || !manager->curDocument())
        return nullptr;
    // The watch is added on first use, because a document manager must exist by then; the test
    // keeps it from being added again on each call.
    if (!manager->hasReactor(&g_lispDocumentWatch))
        manager->addReactor(&g_lispDocumentWatch);
    // A document seen for the first time gets an empty record here. Map nodes do not move, so the
    // pointer stays good until this document's entry is erased.
    return &lispByDocument()[manager->curDocument()];
}

// The call running now: its arguments and the result handed back so far.
struct RunningCall {
    resbuf* args = nullptr;
    resbuf* result = nullptr;
};
RunningCall* g_running = nullptr;

// Takes ownership of the buffer in both cases: with no call running it is released at once,
// otherwise it replaces and frees an earlier answer, so the last kvedRet call of a function wins.
int setResult(resbuf* result)
{
    if (!g_running) {
        odutRelRb(result);
        return RTERROR;
    }
    odutRelRb(g_running->result);
    g_running->result = result;
    return RTNORM;
}

std::wstring echoReal(double value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.6g", value);
    std::wstring echo = text;
    // A whole number prints without a mark of its kind, so 3.0 comes out as "3" and gets ".0"
    // added, while "2.5" and "1e+20" stay as they are. The "n" in the set catches "nan" and "inf".
    if (echo.find_first_of(L".eEn") == std::wstring::npos)
        echo += L".0";
    return echo;
}

std::wstring echoOne(const resbuf* value)
{
    wchar_t text[64];
    switch (value->restype) {
    case RTREAL:
    case RTANG:
    case RTORINT:
        return echoReal(value->resval.rreal);
    case RTSHORT:
        return std::to_wstring(value->resval.rint);
    case RTLONG:
        return std::to_wstring(value->resval.rlong);
    case RTSTR: {
        std::wstring quoted = L"\"";
        // Quotes and backslashes get a backslash in front, which is what ArgumentReader strips
        // again when it reads a string.
        for (const wchar_t* c = value->resval.rstring ? value->resval.rstring : L""; *c; ++c)
            quoted += (*c == L'"' || *c == L'\\') ? std::wstring(L"\\") + *c : std::wstring(1, *c);
        return quoted + L"\"";
    }
    case RTPOINT:
        return L"(" + echoReal(value->resval.rpoint[0]) + L" " + echoReal(value->resval.rpoint[1]) + L")";
    case RT3DPOINT:
        return L"(" + echoReal(value->resval.rpoint[0]) + L" " + echoReal(value->resval.rpoint[1]) + L" "
               + echoReal(value->resval.rpoint[2]) + L")";
    case RTENAME:
        std::swprintf(text, 64, L"<Entity name: %lx>", static_cast<unsigned long>(value->resval.rlname[0]));
        return text;
    case RTPICKS:
        std::swprintf(text, 64, L"<Selection set: %ld>", value->resval.rlname[0]);
        return text;
    case RTT:
        return L"T";
    case RTNIL:
    case RTVOID:
    case RTNONE:
        return L"nil";
    default:
        return L"(" + std::to_wstring(value->restype) + L" . ?)";
    }
}

// Reads the arguments of a call: numbers, strings, nil, T, and
// parenthesised lists of numbers (2D and 3D points). False on anything else.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::wstring& text) : m_text(text) {}

    // Builds the chain through the caller's pointer, so a failure halfway leaves the arguments
    // read so far in it and the caller must release them either way. The pointer must come in
    // null, as "(f)" never writes to it.
    bool read(resbuf*& list, std::wstring& name)
    {
        skipBlanks();
        if (!take(L'('))
            return false;
        name = word();
        if (name.empty())
            return false;
        // Points at the link to fill next: first the caller's pointer, then the rbnext of the
        // newest buffer, which keeps the arguments in typed order.
        resbuf** tail = &list;
        for (;;) {
            skipBlanks();
            if (take(L')')) {
                skipBlanks();
                // Only blanks may follow the closing parenthesis, so "(f 1) (g)" is refused as a
                // whole.
                return m_at == m_text.size();
            }
            resbuf* value = argument();
            if (!value)
                return false;
            *tail = value;
            tail = &value->rbnext;
        }
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && std::iswspace(m_text[m_at]))
            ++m_at;
    }
    bool take(wchar_t c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Stops before a blank, parenthesis or quote without consuming it, so the word can be empty;
    // its callers treat that as an error.
    std::wstring word()
    {
        const size_t start = m_at;
        while (m_at < m_text.size() && !std::iswspace(m_text[m_at]) && m_text[m_at] != L'(' && m_text[m_at] != L')'
               && m_text[m_at] != L'"')
            ++m_at;
        return m_text.substr(start, m_at - start);
    }
    resbuf* argument()
    {
        if (take(L'"')) {
            std::wstring text;
            while (m_at < m_text.size() && m_text[m_at] != L'"') {
                // A backslash makes the next character literal, so "a\"b" reads as a"b. The length
                // test keeps a backslash at the very end of the text from stepping past it.
                if (m_text[m_at] == L'\\' && m_at + 1 < m_text.size())
                    ++m_at;
                text += m_text[m_at++];
            }
            if (!take(L'"'))
                return nullptr;
            resbuf* value = odutNewRb(RTSTR);
            value->resval.rstring = odutNewString(text.c_str());
            return value;
        }
        if (take(L'(')) {
            double point[3] = {};
            int count = 0;
            for (;;) {
                skipBlanks();
                if (take(L')'))
                    break;
                double number = 0;
                bool integer = false;
                // Testing the count first refuses a fourth number before it could be written past
                // the end of the array.
                if (count == 3 || !numberOf(word(), number, integer))
                    return nullptr;
                point[count++] = number;
            }
            if (count < 2)
                return nullptr;
            // "(1 2)" becomes an RTPOINT with its third coordinate left at 0, "(1 2 3)" an
            // RT3DPOINT.
            resbuf* value = odutNewRb(count == 2 ? RTPOINT : RT3DPOINT);
            for (int i = 0; i < 3; ++i)
                value->resval.rpoint[i] = point[i];
            return value;
        }
        const std::wstring token = word();
        if (token.empty())
            return nullptr;
        if (zarn::host::equalsNoCase(token, L"nil"))
            return odutNewRb(RTNIL);
        if (zarn::host::equalsNoCase(token, L"T"))
            return odutNewRb(RTT);
        double number = 0;
        bool integer = false;
        if (!numberOf(token, number, integer))
            return nullptr;
        // Whole numbers become RTLONG only if they fit into 32 bits: 7 does, while 3000000000
        // falls through and is passed as a real.
        if (integer && number >= -2147483648.0 && number <= 2147483647.0) {
            resbuf* value = odutNewRb(RTLONG);
            value->resval.rlong = static_cast<OdInt32>(number);
            return value;
        }
        resbuf* value = odutNewRb(RTREAL);
        value->resval.rreal = number;
        return value;
    }
    static bool numberOf(const std::wstring& token, double& number, bool& integer)
    {
        if (token.empty())
            return false;
        wchar_t* end = nullptr;
        number = std::wcstod(token.c_str(), &end);
        // wcstod stops at the first character it cannot use, so a leftover such as the "abc" of
        // "12abc" means the token is no number.
        if (!end || *end)
            return false;
        integer = token.find_first_of(L".eE") == std::wstring::npos;
        return true;
    }

    // Refers to the caller's string, which must outlive the reader. runLispLine meets this by
    // reading within the same full expression that makes the trimmed text.
    const std::wstring& m_text;
    size_t m_at = 0;
};

}  // namespace

int kvedDefun(const wchar_t* name, short code)
{
    DocumentLisp* lisp = currentLisp();
    // Refusing negative codes keeps -1 free as the answer of lispFunctionCode for an unknown name.
    if (!lisp || !name || !*name || code < 0)
        return RTERROR;
    lisp->codes[name] = code;
    return RTNORM;
}

int kvedUndef(const wchar_t* name, short code)
{
    DocumentLisp* lisp = currentLisp();
    if (!lisp || !name || !*name)
        return RTERROR;
    const auto found = lisp->codes.find(name);
    // The code must match as well as the name, so a caller holding an old code cannot remove a
    // definition that has since been given another one.
    if (found == lisp->codes.end() || found->second != code)
        return RTERROR;
    lisp->codes.erase(found);
    lisp->functions.erase(code);
    return RTNORM;
}

int kvedRegFunc(KvLispFunction function, int code)
{
    DocumentLisp* lisp = currentLisp();
    if (!lisp || code < 0)
        return RTERROR;
    // A null function takes the registration away but leaves the name defined; calling it then
    // ends in the "no function definition" message.
    if (function)
        lisp->functions[code] = function;
    else
        lisp->functions.erase(code);
    return RTNORM;
}

int kvedSetFunHelp(const wchar_t* name, const wchar_t* helpFile, const wchar_t* topic, int)
{
    DocumentLisp* lisp = currentLisp();
    if (!lisp || !name || !*name)
        return RTERROR;
    // File and topic are kept as one string joined by "|", with an empty part for a null: "a.chm"
    // and "T1" give "a.chm|T1".
    lisp->help[name] = std::wstring(helpFile ? helpFile : L"") + L"|" + (topic ? topic : L"");
    return RTNORM;
}

resbuf* kvedGetArgs()
{
    // The chain still belongs to runLispLine, which releases it after the call, so a function must
    // copy whatever it wants to keep.
    return g_running ? g_running->args : nullptr;
}

int kvedRetVoid()
{
    return setResult(odutNewRb(RTVOID));
}

int kvedRetInt(int value)
{
    resbuf* result = odutNewRb(RTLONG);
    result->resval.rlong = value;
    return setResult(result);
}

int kvedRetReal(double value)
{
    resbuf* result = odutNewRb(RTREAL);
    result->resval.rreal = value;
    return setResult(result);
}

int kvedRetPoint(const double* point)
{
    if (!point)
        return RTERROR;
    resbuf* result = odutNewRb(RT3DPOINT);
    for (int i = 0; i < 3; ++i)
        result->resval.rpoint[i] = point[i];
    return setResult(result);
}

int kvedRetStr(const wchar_t* text)
{
    resbuf* result = odutNewRb(RTSTR);
    result->resval.rstring = odutNewString(text ? text : L"");
    return setResult(result);
}

int kvedRetName(const long* name, int type)
{
    if (!name || (type != RTENAME && type != RTPICKS))
        return RTERROR;
    resbuf* result = odutNewRb(type);
    result->resval.rlname[0] = name[0];
    result->resval.rlname[1] = name[1];
    return setResult(result);
}

int kvedRetT()
{
    return setResult(odutNewRb(RTT));
}

int kvedRetNil()
{
    return setResult(odutNewRb(RTNIL));
}

int kvedRetVal(const resbuf* value)
{
    if (!value)
        return RTERROR;
    // Cutting the link in a local copy makes odutRbDup see a single buffer and leaves the caller's
    // chain untouched.
    resbuf copy = *value;
    copy.rbnext = nullptr;
    return setResult(odutRbDup(&copy));
}

int kvedRetList(const resbuf* list)
{
    if (!g_running)
        return RTERROR;
    // The copied values are put between RTLB and RTLE, so a chain of 1 and 2 is echoed as "(1 2)".
    // The closing buffer goes after the last one, which the walk below finds.
    resbuf* result = odutNewRb(RTLB);
    result->rbnext = odutRbDup(list);
    resbuf* last = result;
    while (last->rbnext)
        last = last->rbnext;
    last->rbnext = odutNewRb(RTLE);
    return setResult(result);
}

namespace zarn::host {

bool isLispLine(const std::wstring& line)
{
    const std::wstring trimmed = trim(line);
    return !trimmed.empty() && trimmed[0] == L'(';
}

std::wstring lispEcho(const resbuf* list)
{
    if (!list)
        return L"nil";
    std::wstring echo;
    // Suppresses the blank after an opening parenthesis. RTLE is handled before blanks are added,
    // so none precedes a closing one either: RTLB, 1, 2.0, RTLE prints as "(1 2.0)".
    bool afterOpen = true;
    for (const resbuf* value = list; value; value = value->rbnext) {
        if (value->restype == RTLE) {
            echo += L")";
            afterOpen = false;
            continue;
        }
        if (!afterOpen)
            echo += L" ";
        if (value->restype == RTLB) {
            echo += L"(";
            afterOpen = true;
            continue;
        }
        if (value->restype == RTDOTE) {
            echo += L".";
            afterOpen = false;
            continue;
        }
        echo += echoOne(value);
        afterOpen = false;
    }
    return echo;
}

void runLispLine(const std::wstring& line)
{
    resbuf* args = nullptr;
    std::wstring name;
    if (!ArgumentReader(trim(line)).read(args, name)) {
        odutRelRb(args);
        kvutPrintf(ZarnHostText{46160, L"\n; error: malformed list on input"});
        zarnNoteRunFailure(ZarnHostText{48716, L"a LISP expression could not be read"}.c_str());
        return;
    }
    DocumentLisp* lisp = currentLisp();
    // Without a document there is no map to search, so the iterator is a default one; it may be
    // compared only after lisp has been tested.
    const auto code = lisp ? lisp->codes.find(name) : decltype(lisp->codes.end()){};
    KvLispFunction function = nullptr;
    if (lisp && code != lisp->codes.end()) {
        const auto found = lisp->functions.find(code->second);
        function = found == lisp->functions.end() ? nullptr : found->second;
    }
    if (!function) {
        odutRelRb(args);
        kvutPrintf(ZarnHostText{46161, L"\n; error: no function definition: %s"}, toUpper(name).c_str());
        zarnNoteRunFailure(zarnFormat(ZarnHostText{48717, L"no LISP function %s is defined"}, toUpper(name).c_str()));
        return;
    }
    // A function that hands nothing back leaves the result null, which lispEcho prints as nil.
    RunningCall call;
    call.args = args;
    // The outer call is kept here and put back afterwards, so a function that itself runs a LISP
    // line finds its own arguments and result again.
    RunningCall* outer = g_running;
    g_running = &call;
    int status = 0;
    zarnFireEditorNotice(ZarnEditorNotice::kLispWillStart, trim(line).c_str());
    {
        // The inner block ends this object's life before the closing notice is sent, so listeners
        // to kLispEnded find this expression no longer counted as running.
        ZarnLispExpression expression;
        status = function();
    }
    zarnFireEditorNotice(ZarnEditorNotice::kLispEnded);
    // Restored before the arguments are released, so kvedGetArgs cannot hand out the freed chain.
    g_running = outer;
    odutRelRb(args);
    constexpr int kLispError = 3;  // RSERR: the function failed
    // An error of the expression fails the run as an unknown command does:
    // a script's caller learns that a step did not happen.
    if (status == kLispError) {
        kvutPrintf(ZarnHostText{46162, L"\n; error: %s failed"}, toUpper(name).c_str());
        zarnNoteRunFailure(zarnFormat(ZarnHostText{48718, L"the LISP function %s failed"}, toUpper(name).c_str()));
    } else
        kvutPrintf(L"\n%s", lispEcho(call.result).c_str());
    odutRelRb(call.result);
}

int lispFunctionCode(const wchar_t* name)
{
    DocumentLisp* lisp = currentLisp();
    const auto found = lisp && name ? lisp->codes.find(name) : decltype(lisp->codes.end()){};
    return lisp && name && found != lisp->codes.end() ? found->second : -1;
}

std::wstring lispFunctionHelp(const wchar_t* name)
{
    DocumentLisp* lisp = currentLisp();
    if (!lisp || !name)
        return {};
    const auto found = lisp->help.find(name);
    return found == lisp->help.end() ? std::wstring() : found->second;
}

// Goes through the records of all documents, not just the current one, and answers RTNORM if at
// least one held this name with this code.
int undefineLispEverywhere(const wchar_t* name, short code)
{
    int status = RTERROR;
    for (auto& [document, lisp] : lispByDocument()) {
        const auto found = name ? lisp.codes.find(name) : lisp.codes.end();
        if (found == lisp.codes.end() || found->second != code)
            continue;
        lisp.codes.erase(found);
        lisp.functions.erase(code);
        status = RTNORM;
    }
    return status;
}

void clearLispFunctions()
{
    lispByDocument().clear();
}

}  // namespace zarn::host
