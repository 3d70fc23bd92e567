/*
 * Checks the transcript of a command-line session for prompts and messages that break a set of
 * layout rules. The text is cut into lines and each line is tried against every rule, so one line
 * can yield several faults. Each fault is the offending line followed by the rule it breaks, in
 * the order of the transcript; an empty result means no rule was broken.
 */
#include <testing/PromptForm.h>

#include <regex>

namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The "<=" keeps the piece after the last line feed, even an empty one: "a" and a line feed
    // give "a" and "", and an empty text gives one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The host's own messages, each of which ends its line.
const char* const kMessages[] = {"Invalid option keyword.", "Point or option keyword required.", "Invalid point.",
                                 "Requires a nonzero value.", "Requires a non-negative value.",
                                 "Requires an integer value.", "Requires a real value."};

// A line a prompt stands on: an option list or a default before its colon,
// or a colon ending it.
bool looksLikeAPrompt(const std::string& line)
{
    static const std::regex prompt(R"((\]|>|\)): |: $)");
    return std::regex_search(line, prompt);
}

std::string fault(const std::string& line, const char* rule)
{
    return line + "  <- " + rule;
}

}  // namespace

std::vector<std::string> zarnPromptFormFaults(const std::string& transcript)
{
    // A colon touching what follows it, but for addresses ("http://",
    // "mailto:"), times and places in a program's trace ("12:30", ">:0").
    static const std::regex glued(R"(([^:/\s]+):([^\s/]))");
    static const std::regex blankBefore(R"( :|\s\xEF\xBC\x9A)");   // " :", " ："
    // Blanks count only after a colon that follows "]", ">" or ")", so aligned text such as "Name:
    // value" passes.
    static const std::regex twoAfter(R"((\]|>|\)):  )");
    static const std::regex noColon(R"(<[^<>:]*> +[^\s:\[]+$)");   // "<N> No"
    // Needs two backslashes with a name between them, as in "C:\plots\a.pdf"; a single one, as in
    // "\n", is no path.
    static const std::regex windowsPath(R"((^|[\s<"=])([A-Za-z]:)?\\[^\\\s]+\\)");
    std::vector<std::string> faults;
    const std::vector<std::string> lines = linesOf(transcript);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("  at ", 0) == 0)
            continue;   // a .NET stack trace, as the runtime prints it
        for (std::sregex_iterator match(line.begin(), line.end(), glued), end; match != end; ++match) {
            const std::string word = (*match)[1];
            const char next = (*match)[2].str()[0];
            // Digits on both sides mark a time: "12:30" passes, while "Scale:5" is a fault.
            const bool digits = !word.empty() && std::isdigit(static_cast<unsigned char>(word.back())) &&
                                std::isdigit(static_cast<unsigned char>(next));
            // The search within the word also lets through "<mailto", where the address follows
            // another character.
            if (!digits && word != "mailto" && word.find("mailto") == std::string::npos) {
                faults.push_back(fault(line, "the answer touches the colon"));
                // One report of this rule is enough for a line, however many colons are touched.
                break;
            }
        }
        if (std::regex_search(line, blankBefore))
            faults.push_back(fault(line, "a blank before the colon"));
        if (std::regex_search(line, twoAfter))
            faults.push_back(fault(line, "two blanks after the colon"));
        if (std::regex_search(line, noColon))
            faults.push_back(fault(line, "no colon after the default"));
        if (line.find("<>") != std::string::npos)
            faults.push_back(fault(line, "an empty default"));
        // Only a line that opens with the quote, after any blanks, is a fault; the same quote
        // later in a sentence passes.
        if (line.find("\xE2\x80\x9C") != std::string::npos && line.find_first_not_of(' ') == line.find("\xE2\x80\x9C"))
            faults.push_back(fault(line, "a name in typographic quotes"));
        if (std::regex_search(line, windowsPath))
            faults.push_back(fault(line, "a path in Windows form"));
        for (const char* message : kMessages) {
            const size_t at = line.find(message);
            // Text after a message means that the next output ran on in the same line.
            if (at != std::string::npos && at + std::string(message).size() != line.size())
                faults.push_back(fault(line, "a message that does not end its line"));
        }
        // The fault names the prompt, not the empty line above it, which would tell the reader
        // nothing.
        if (line.empty() && i + 1 < lines.size() && looksLikeAPrompt(lines[i + 1]))
            faults.push_back(fault(lines[i + 1], "an empty line before a prompt"));
    }
    return faults;
}
