/*
 * Turns color text into an OdCmColor: an index or color name, an RGB triple, or an entry of a
 * color book. Book lookups walk the folders of ColorBookLocation, read each .acb file through an
 * expat parser into a BookReader, and stop at the first book and entry that match. Names are
 * compared trimmed and lowercased on both sides, except that names from a book were already
 * trimmed by the reader. The lookups return 0 on success and set the color only then; their
 * failure codes differ.
 */
#include <host/ColorNames.h>

#include <host/EnvironmentValues.h>
#include <host/StatusCodes.h>

#include <win32/Environment.h>
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <expat.h>

#include <cwctype>
#include <fstream>
#include <sstream>

namespace {

std::wstring bookLowered(const std::wstring& text)
{
    std::wstring result = text;
    for (wchar_t& c : result)
        c = static_cast<wchar_t>(std::towlower(c));
    return result;
}

std::wstring bookTrimmed(const std::wstring& text)
{
    // Once a first non-blank is found, a last one must exist too, so the length below cannot
    // underflow.
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// A whole number 0 to 255 and nothing else.
bool readColorByte(const std::wstring& text, unsigned char& value)
{
    const std::wstring digits = bookTrimmed(text);
    // Three digits at most also keep the sum from overflowing. " 007 " gives 7, "256" is refused
    // by the range test below and "0255" already here.
    if (digits.empty() || digits.size() > 3)
        return false;
    int number = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            return false;
        number = number * 10 + (c - L'0');
    }
    if (number > 255)
        return false;
    value = static_cast<unsigned char>(number);
    return true;
}

std::wstring bookWidened(const std::string& utf8)
{
    return zarnFromUtf8(utf8);
}

bool readBookFile(const std::wstring& path, std::string& bytes)
{
    std::ifstream file(zarnToUtf8(zarnFullNativePath(path)), std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    bytes = content.str();
    return true;
}

// What the parser collects while it walks the file.
struct BookReader {
    ZarnColorBook book;
    std::vector<std::string> path;  // element names from the root
    std::string text;
    ZarnColorBookColor color;
    bool rootSeen = false;
    bool wrongRoot = false;
    // Set by the first bookName element; later ones do not change the book's name.
    bool named = false;
    // Stays set once any channel fails, and makes zarnReadColorBook refuse the whole book.
    bool badValue = false;

    static void XMLCALL start(void* data, const XML_Char* name, const XML_Char**)
    {
        auto* reader = static_cast<BookReader*>(data);
        // An empty path means this element is the root, the only place where the name colorBook is
        // required.
        if (reader->path.empty()) {
            reader->rootSeen = true;
            reader->wrongRoot = std::string(name) != "colorBook";
        }
        reader->path.push_back(name);
        // Cleared at both start and end tags, so an element ends up with only the text after its
        // last child, and blanks between elements do not leak into the next value.
        reader->text.clear();
        if (reader->path.back() == "colorEntry")
            reader->color = ZarnColorBookColor();
    }

    static void XMLCALL end(void* data, const XML_Char*)
    {
        auto* reader = static_cast<BookReader*>(data);
        const std::string element = reader->path.back();
        const std::wstring text = bookTrimmed(bookWidened(reader->text));
        if (element == "bookName" && !reader->named) {
            reader->book.name = text;
            reader->named = true;
        } else if (element == "colorName") {
            reader->color.name = text;
        } else if (element == "red" || element == "green" || element == "blue") {
            unsigned char& channel = element == "red"     ? reader->color.red
                                     : element == "green" ? reader->color.green
                                                          : reader->color.blue;
            // After one bad value the || skips further parsing; the book is lost anyway.
            reader->badValue = reader->badValue || !readColorByte(text, channel);
        } else if (element == "colorEntry" && !reader->color.name.empty()) {
            reader->book.colors.push_back(reader->color);
        }
        reader->path.pop_back();
        reader->text.clear();
    }

    static void XMLCALL characters(void* data, const XML_Char* chunk, int length)
    {
        // Expat may deliver one element's text in several pieces, without a terminating null, so
        // the pieces are appended by length and read only at the end tag.
        static_cast<BookReader*>(data)->text.append(chunk, static_cast<size_t>(length));
    }
};

// The folders of ColorBookLocation, each ending in a separator.
std::vector<std::wstring> bookFolders()
{
    std::vector<std::wstring> folders;
    wchar_t value[2048] = {};
    if (kvedGetEnv(L"ColorBookLocation", value, 2048) != RTNORM)
        return folders;
    std::wstringstream pieces(value);
    std::wstring piece;
    while (std::getline(pieces, piece, L';')) {
        if (piece.empty())
            continue;
        wchar_t expanded[2048] = {};
        const DWORD length = ExpandEnvironmentStringsW(piece.c_str(), expanded, 2048);
        // The returned length counts the terminating null, so 2048 still fits. Zero (failure) or a
        // larger value (buffer too small) falls back to the unexpanded piece.
        std::wstring folder = length > 0 && length <= 2048 ? std::wstring(expanded) : piece;
        if (folder.back() != L'\\' && folder.back() != L'/')
            folder += L'\\';
        folders.push_back(folder);
    }
    return folders;
}

}  // namespace

bool zarnReadColorBook(const std::wstring& path, ZarnColorBook& book)
{
    std::string bytes;
    if (!readBookFile(path, bytes))
        return false;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return false;
    BookReader reader;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, &BookReader::start, &BookReader::end);
    XML_SetCharacterDataHandler(parser, &BookReader::characters);
    // The final 1 tells expat that this is the whole document, so a file cut off in the middle is
    // an error.
    const bool parsed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!parsed || !reader.rootSeen || reader.wrongRoot || !reader.named || reader.badValue)
        return false;
    // Assigned only after every check, so a refused file leaves the caller's book as it was.
    book = reader.book;
    return true;
}

int kvcmGetColorFromACIName(OdCmColor& color, const wchar_t* text)
{
    if (!text)
        return -1;
    const std::wstring name = bookLowered(bookTrimmed(text));
    static const wchar_t* const kNames[] = {L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};
    // The order of kNames is the color index less one: "green" stands at 2 and sets index 3.
    for (int i = 0; i < 7; ++i) {
        if (name == kNames[i]) {
            color.setColorIndex(static_cast<OdInt16>(i + 1));
            return 0;
        }
    }
    if (name == L"bylayer") {
        color.setColorMethod(OdCmEntityColor::kByLayer);
        return 0;
    }
    if (name == L"byblock") {
        color.setColorMethod(OdCmEntityColor::kByBlock);
        return 0;
    }
    unsigned char index = 0;
    // Zero passes readColorByte but is refused here, leaving 1 to 255.
    if (readColorByte(name, index) && index >= 1) {
        color.setColorIndex(index);
        return 0;
    }
    return -1;
}

int kvcmGetColorFromRGBName(OdCmColor& color, const wchar_t* text)
{
    if (!text)
        return 208;
    std::wstringstream pieces{std::wstring(text)};
    std::wstring piece;
    unsigned char rgb[3] = {0, 0, 0};
    int count = 0;
    while (std::getline(pieces, piece, L',')) {
        // The count is tested first, so a fourth piece is refused before it could index past rgb.
        // An empty piece, as in "1,,3", fails as a number.
        if (count == 3 || !readColorByte(piece, rgb[count]))
            return 208;
        ++count;
    }
    if (count != 3)
        return 208;
    color.setRGB(rgb[0], rgb[1], rgb[2]);
    return 0;
}

int kvcmGetColorFromColorBookName(OdCmColor& color, const wchar_t* bookName, const wchar_t* colorName)
{
    if (!bookName || !colorName)
        return -1;
    const std::wstring wantedBook = bookLowered(bookTrimmed(bookName));
    const std::wstring wantedColor = bookLowered(bookTrimmed(colorName));
    for (const std::wstring& folder : bookFolders()) {
        WIN32_FIND_DATAW found = {};
        HANDLE search = FindFirstFileW((folder + L"*.acb").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            ZarnColorBook book;
            // In a do-while, continue goes on to the condition, so FindNextFileW still advances
            // the search. Files that cannot be read as books are passed over.
            if (!zarnReadColorBook(folder + found.cFileName, book) || bookLowered(book.name) != wantedBook)
                continue;
            for (const ZarnColorBookColor& entry : book.colors) {
                if (bookLowered(entry.name) != wantedColor)
                    continue;
                // The search handle must be closed on this path too, as the return skips the close
                // after the loop.
                FindClose(search);
                color.setRGB(entry.red, entry.green, entry.blue);
                // The names stored are spelled as the book has them, not as the caller typed them.
                color.setNames(entry.name.c_str(), book.name.c_str());
                return 0;
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return -1;
}
