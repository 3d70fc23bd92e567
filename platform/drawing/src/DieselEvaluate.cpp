/*
 * Evaluates text holding nested calls of the form $(name,argument,...) and writes the outcome to
 * the caller's buffer. A recursive scanner copies plain characters through and, at each $(,
 * gathers the call's parts, inner calls first, then hands them to one function that picks the
 * operation by name. Values travel between calls as text: operations parse numbers when they need
 * them and print them again. A failed call becomes the text $? and the rest of the expression
 * still evaluates.
 */
#include <drawing/DieselEvaluate.h>

#include <drawing/DbDatabase.h>
#include <drawing/ResBuf.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// An ordinary string, not a status: an outer strlen counts it as 2 characters, while arithmetic on
// it fails to parse and yields $? again.
const std::wstring kDieselError = L"$?";

// The whole text must be one number, apart from spaces around it: 12 followed by a space is
// accepted, 12a and empty text are not.
bool dieselNumber(const std::wstring& text, double& value)
{
    const wchar_t* start = text.c_str();
    while (*start == L' ')
        ++start;
    wchar_t* end = nullptr;
    value = std::wcstod(start, &end);
    if (end == start)
        return false;
    while (*end == L' ')
        ++end;
    return *end == 0;
}

// Eight significant digits, trailing zeros dropped: 2.50 becomes 2.5 and 1/3 becomes 0.33333333,
// so nested calls lose any precision beyond that.
std::wstring dieselNumberText(double value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.8g", value);
    return text;
}

// No database, a null from getSysVar or a type not listed below all give empty text, not $?.
std::wstring dieselVariable(const std::wstring& name, OdDbDatabase* database)
{
    if (!database)
        return L"";
    resbuf* value = database->getSysVar(OdString(name.c_str()));
    if (!value)
        return L"";
    std::wstring text;
    switch (value->restype) {
    case RTSTR:
        text = value->resval.rstring ? value->resval.rstring : L"";
        break;
    case RTREAL:
    case RTANG:
        text = dieselNumberText(value->resval.rreal);
        break;
    case RTSHORT:
        text = std::to_wstring(value->resval.rint);
        break;
    case RTLONG:
        text = std::to_wstring(value->resval.rlong);
        break;
    case RTPOINT:
        text = dieselNumberText(value->resval.rpoint[0]) + L"," + dieselNumberText(value->resval.rpoint[1]);
        break;
    case RT3DPOINT:
        text = dieselNumberText(value->resval.rpoint[0]) + L"," + dieselNumberText(value->resval.rpoint[1]) + L"," +
               dieselNumberText(value->resval.rpoint[2]);
        break;
    default:
        break;
    }
    // The text has its own copy by now, so the buffer can go.
    odutRelRb(value);
    return text;
}

std::wstring dieselUpper(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// One call: the function's name first, then its arguments, all evaluated.
std::wstring dieselCall(const std::vector<std::wstring>& parts, OdDbDatabase* database)
{
    const std::wstring name = dieselUpper(parts[0]);
    const size_t count = parts.size() - 1;
    std::vector<double> numbers;
    const auto readNumbers = [&] {
        for (size_t i = 1; i < parts.size(); ++i) {
            double value = 0;
            if (!dieselNumber(parts[i], value))
                return false;
            numbers.push_back(value);
        }
        return true;
    };
    if (name == L"GETVAR")
        return count == 1 ? dieselVariable(parts[1], database) : kDieselError;
    if (name == L"IF") {
        double condition = 0;
        if ((count != 2 && count != 3) || !dieselNumber(parts[1], condition))
            return kDieselError;
        // Both branches were evaluated before this call, so a $? in the one not chosen is simply
        // dropped.
        return condition != 0 ? parts[2] : (count == 3 ? parts[3] : L"");
    }
    // Compares the text exactly, so 1 and 1.0 differ here, while = below parses both and finds
    // them equal.
    if (name == L"EQ")
        return count == 2 ? (parts[1] == parts[2] ? L"1" : L"0") : kDieselError;
    if (name == L"UPPER")
        return count == 1 ? dieselUpper(parts[1]) : kDieselError;
    if (name == L"STRLEN")
        return count == 1 ? std::to_wstring(parts[1].size()) : kDieselError;
    if (name == L"SUBSTR") {
        double start = 0, length = 0;
        if ((count != 2 && count != 3) || !dieselNumber(parts[2], start) ||
            (count == 3 && !dieselNumber(parts[3], length)) || start < 1)
            return kDieselError;
        // Positions count from 1: $(substr,ABCDE,2,3) has from = 1 and gives BCD.
        const size_t from = static_cast<size_t>(start) - 1;
        if (from >= parts[1].size())
            return L"";
        return count == 3 ? parts[1].substr(from, static_cast<size_t>(std::max(0.0, length))) : parts[1].substr(from);
    }
    if (name == L"=" || name == L"<" || name == L">") {
        if (count != 2 || !readNumbers())
            return kDieselError;
        const bool holds = name == L"=" ? numbers[0] == numbers[1]
                                        : (name == L"<" ? numbers[0] < numbers[1] : numbers[0] > numbers[1]);
        return holds ? L"1" : L"0";
    }
    if (name == L"+" || name == L"-" || name == L"*" || name == L"/") {
        if (count < 1 || !readNumbers())
            return kDieselError;
        double total = numbers[0];
        // Folds from the left: $(-,10,3,2) gives 5. A single argument is the total itself, so
        // $(-,5) gives 5.
        for (size_t i = 1; i < numbers.size(); ++i) {
            if (name == L"+")
                total += numbers[i];
            else if (name == L"-")
                total -= numbers[i];
            else if (name == L"*")
                total *= numbers[i];
            else if (numbers[i] == 0)
                return kDieselError;
            else
                total /= numbers[i];
        }
        return dieselNumberText(total);
    }
    if (name == L"AND" || name == L"OR") {
        if (count < 1 || !readNumbers())
            return kDieselError;
        // Fractions are cut off before the bits are combined: 6 and 3 give 2 with AND, 7 with OR.
        long bits = static_cast<long>(numbers[0]);
        for (size_t i = 1; i < numbers.size(); ++i)
            bits = name == L"AND" ? (bits & static_cast<long>(numbers[i])) : (bits | static_cast<long>(numbers[i]));
        return std::to_wstring(bits);
    }
    return kDieselError;
}

// Evaluates from `at` until the end of the text or, inside a call, until
// the call's closing parenthesis (at is left after it), gathering the
// call's comma-separated parts.
std::wstring dieselText(const std::wstring& text, size_t& at, OdDbDatabase* database, bool inCall,
                        std::vector<std::wstring>* parts)
{
    std::wstring out;
    while (at < text.size()) {
        if (text.compare(at, 2, L"$(") == 0) {
            at += 2;
            std::vector<std::wstring> callParts;
            // The nested scan moves the shared position past the call and adds at least one part,
            // even for $(), so dieselCall can rely on parts[0].
            dieselText(text, at, database, true, &callParts);
            out += dieselCall(callParts, database);
            continue;
        }
        // Commas and closing parentheses are special only inside a call; at the top level they are
        // copied as plain text.
        if (inCall && text[at] == L',') {
            parts->push_back(out);
            out.clear();
            ++at;
            continue;
        }
        if (inCall && text[at] == L')') {
            ++at;
            parts->push_back(out);
            return L"";
        }
        out += text[at++];
    }
    if (inCall)
        parts->push_back(out);   // an unclosed call ends with the text
    return out;
}

}  // namespace

OdResult OdDieselEvaluate(const OdChar* expression, OdChar* result, int size, OdDbDatabase* database)
{
    if (!expression || !result || size < 1)
        return eInvalidInput;
    size_t at = 0;
    const std::wstring value = dieselText(expression, at, database, false, nullptr);
    // The size counts the terminator: with size 4, 12345 is cut to 123 and eBufferTooSmall is
    // returned.
    const size_t copied = std::min(value.size(), static_cast<size_t>(size - 1));
    value.copy(result, copied);
    result[copied] = 0;
    return copied == value.size() ? eOk : eBufferTooSmall;
}
