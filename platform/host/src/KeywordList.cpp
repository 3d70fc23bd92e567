#include "KeywordList.h"

#include "TextUtil.h"

#include <cwctype>
#include <mutex>
#include <unordered_map>

namespace zarn::host {

namespace {

std::vector<std::wstring> splitWords(const std::wstring& text)
{
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : text) {
        if (std::iswspace(static_cast<wint_t>(c))) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

bool startsWith(const std::wstring& text, const std::wstring& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

KeywordList::KeywordList(const std::wstring& text, const std::wstring& prompt)
{
    static std::mutex mutex;
    static std::unordered_map<std::wstring, std::shared_ptr<const Parsed>> parsed;
    // Only a prompt's brackets name keywords: other prompts share the list's entry.
    const bool names = prompt.find(L'[') != std::wstring::npos;
    const std::wstring key = names ? text + L'\x1' + prompt : text;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = parsed.find(key);
    if (found == parsed.end()) {
        // Lists made up on the fly must not pile up without end.
        if (parsed.size() >= 256)
            parsed.clear();
        found = parsed.emplace(key, std::make_shared<const Parsed>(Parsed{parse(text), names ? parseShown(prompt)
                                                                                              : std::vector<Shown>{}}))
                    .first;
    }
    m_parsed = found->second;
}

std::vector<KeywordList::Shown> KeywordList::parseShown(const std::wstring& prompt)
{
    std::vector<Shown> shown;
    for (size_t open = prompt.find(L'['); open != std::wstring::npos; open = prompt.find(L'[', open + 1)) {
        const size_t close = prompt.find(L']', open);
        if (close == std::wstring::npos)
            break;
        const std::wstring items = prompt.substr(open + 1, close - open - 1);
        size_t start = 0;
        for (;;) {
            const size_t slash = items.find(L'/', start);
            const std::wstring item = trim(items.substr(start, slash == std::wstring::npos ? slash : slash - start));
            // "名称(X)": the name answers to what its parentheses hold; a
            // plain item ("Cube") to itself. Full-width parentheses count too.
            const size_t paren = item.find_last_of(L"(\xFF08");
            const bool tagged = paren != std::wstring::npos && paren > 0 && item.size() > paren + 2
                && (item.back() == L')' || item.back() == L'\xFF09');
            const std::wstring name = trim(tagged ? item.substr(0, paren) : item);
            const std::wstring answer = trim(tagged ? item.substr(paren + 1, item.size() - paren - 2) : item);
            if (!name.empty() && !answer.empty())
                shown.push_back({toUpper(name), toUpper(answer)});
            if (slash == std::wstring::npos)
                break;
            start = slash + 1;
        }
        open = close;
    }
    return shown;
}

std::vector<KeywordList::Entry> KeywordList::parse(const std::wstring& text)
{
    std::vector<Entry> entries;
    std::vector<Keyword> locals;
    std::vector<Keyword> globals;
    bool inGlobals = false;
    for (const std::wstring& word : splitWords(text)) {
        if (!inGlobals && word[0] == L'_') {
            inGlobals = true;
            if (word.size() > 1)
                globals.push_back(parseKeyword(word.substr(1)));
            continue;
        }
        (inGlobals ? globals : locals).push_back(parseKeyword(word));
    }
    if (!inGlobals)
        globals = locals;

    // A list with fewer global than local names gives the extra locals
    // themselves as their global names, so every local name answers.
    for (size_t i = 0; i < locals.size(); ++i)
        entries.push_back({locals[i], i < globals.size() ? globals[i] : locals[i]});
    for (size_t i = locals.size(); i < globals.size(); ++i)
        entries.push_back({globals[i], globals[i]});
    return entries;
}

KeywordList::Keyword KeywordList::parseKeyword(const std::wstring& word)
{
    Keyword keyword;
    const size_t comma = word.find(L',');
    if (comma != std::wstring::npos) {
        keyword.name = word.substr(0, comma);
        keyword.upperName = toUpper(keyword.name);
        keyword.upperAbbrev = toUpper(word.substr(comma + 1));
        if (keyword.upperAbbrev.empty())
            keyword.upperAbbrev = keyword.upperName;
        return keyword;
    }

    keyword.name = word;
    keyword.upperName = toUpper(word);
    bool hasSmall = false;
    size_t firstCapital = std::wstring::npos;
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::iswlower(static_cast<wint_t>(word[i])))
            hasSmall = true;
        else if (firstCapital == std::wstring::npos && std::iswupper(static_cast<wint_t>(word[i])))
            firstCapital = i;
    }
    size_t digits = 0;
    while (digits < word.size() && std::iswdigit(static_cast<wint_t>(word[digits])))
        ++digits;
    if (hasSmall && firstCapital == std::wstring::npos && digits > 0) {
        // Digits that lead a word without capitals are its abbreviation:
        // prompts show "2points" as "(2)" and "3points" as "(3)".
        keyword.upperAbbrev = word.substr(0, digits);
        return keyword;
    }
    if (!hasSmall || firstCapital == std::wstring::npos) {
        keyword.upperAbbrev = keyword.upperName;
        return keyword;
    }
    // Digits right before the first capital belong to the abbreviation:
    // "2Point" answers "2P", as its prompt shows it.
    size_t start = firstCapital;
    while (start > 0 && std::iswdigit(static_cast<wint_t>(word[start - 1])))
        --start;
    size_t end = firstCapital;
    while (end < word.size() && !std::iswlower(static_cast<wint_t>(word[end])))
        ++end;
    keyword.upperAbbrev = word.substr(start, end - start);
    return keyword;
}

bool KeywordList::answersExactly(const Keyword& keyword, const std::wstring& upperTyped)
{
    return upperTyped == keyword.upperName;
}

bool KeywordList::answers(const Keyword& keyword, const std::wstring& upperTyped)
{
    if (upperTyped == keyword.upperName || upperTyped == keyword.upperAbbrev)
        return true;
    // Anything from the abbreviation up to the full name, when the
    // abbreviation is where the name begins ("LT", "LTY", "LTYP" of "LType").
    return startsWith(keyword.upperName, keyword.upperAbbrev)
        && startsWith(upperTyped, keyword.upperAbbrev)
        && startsWith(keyword.upperName, upperTyped);
}

std::optional<size_t> KeywordList::matchAmong(const std::wstring& upperTyped, bool globals) const
{
    if (!m_parsed)
        return std::nullopt;
    const std::vector<Entry>& entries = m_parsed->entries;
    // A full name wins over another keyword's abbreviation ("DWF" and "DWFx").
    for (size_t i = 0; i < entries.size(); ++i)
        if (answersExactly(globals ? entries[i].global : entries[i].local, upperTyped))
            return i;
    for (size_t i = 0; i < entries.size(); ++i)
        if (answers(globals ? entries[i].global : entries[i].local, upperTyped))
            return i;
    return std::nullopt;
}

std::optional<size_t> KeywordList::matchIndex(const std::wstring& typed) const
{
    std::wstring upper = toUpper(trim(typed));
    if (upper.empty())
        return std::nullopt;
    if (upper[0] == L'_') {
        upper.erase(0, 1);
        if (upper.empty())
            return std::nullopt;
        return matchAmong(upper, true);
    }
    if (auto local = matchAmong(upper, false))
        return local;
    if (auto global = matchAmong(upper, true))
        return global;
    // The name the prompt shows for a keyword, in whatever language it is shown.
    if (m_parsed)
        for (const Shown& shown : m_parsed->shown)
            if (shown.upperName == upper && shown.upperAnswer != upper) {
                if (auto local = matchAmong(shown.upperAnswer, false))
                    return local;
                return matchAmong(shown.upperAnswer, true);
            }
    return std::nullopt;
}

std::optional<std::wstring> KeywordList::match(const std::wstring& typed) const
{
    const std::optional<size_t> index = matchIndex(typed);
    if (!index)
        return std::nullopt;
    return m_parsed->entries[*index].global.name;
}

}  // namespace zarn::host
