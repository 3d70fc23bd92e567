#pragma once
// The keyword list of a prompt, as kvedInitGet receives it:
//   "Local1 Local2 _Global1 Global2"
// Local names come first, the global names after the first word that starts
// with "_" (a lone "_" is allowed). Capital letters mark the abbreviation
// ("eXit" answers to "X" and "EXIT", "LType" to "LT", "LTY" ... "LTYPE");
// "Name,Abbr" gives it explicitly ("2D,2"); the digits that begin a word
// without capitals are its abbreviation ("2points" answers to "2", as its
// prompt shows "(2)"). A keyword without small letters must be typed in full.
//
// A keyword is also accepted as the prompt shows it: each item of the
// prompt's brackets, "[立方体(C)/长度(L)]" or "[是(Y)/否(N)]", answers to its
// name as it stands there ("立方体" is "C", so "Cube"), in either language.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zarn::host {

class KeywordList {
public:
    KeywordList() = default;
    // `prompt`: the prompt the list goes with, whose brackets name its keywords as shown.
    explicit KeywordList(const std::wstring& text, const std::wstring& prompt = std::wstring());

    bool empty() const { return !m_parsed || m_parsed->entries.empty(); }

    // The global name of the keyword that `typed` names, matched without
    // regard to case. "_Word" is looked up among the global names only;
    // plain input among the local names first, then the global ones.
    std::optional<std::wstring> match(const std::wstring& typed) const;
    // The same keyword's place in the list, from 0 (a jig answers it as
    // its keyword number).
    std::optional<size_t> matchIndex(const std::wstring& typed) const;

private:
    struct Keyword {
        std::wstring name;          // as displayed
        std::wstring upperName;
        std::wstring upperAbbrev;
    };
    struct Entry {
        Keyword local;
        Keyword global;
    };
    // A name as the prompt shows it, and what it stands for ("C" of "立方体(C)").
    struct Shown {
        std::wstring upperName;
        std::wstring upperAnswer;
    };
    struct Parsed {
        std::vector<Entry> entries;
        std::vector<Shown> shown;
    };

    static Keyword parseKeyword(const std::wstring& word);
    static bool answers(const Keyword& keyword, const std::wstring& upperTyped);
    static bool answersExactly(const Keyword& keyword, const std::wstring& upperTyped);

    std::optional<size_t> matchAmong(const std::wstring& upperTyped, bool globals) const;
    static std::vector<Entry> parse(const std::wstring& text);
    static std::vector<Shown> parseShown(const std::wstring& prompt);

    // Prompts offer the same few lists over and over: each text is parsed
    // once and its entries shared.
    std::shared_ptr<const Parsed> m_parsed;
};

}  // namespace zarn::host
