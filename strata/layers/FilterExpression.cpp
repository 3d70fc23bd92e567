/*
 * Converts a layer property filter from grid rows to tokens, from tokens to expression text, and
 * from text back to rows. Cells hold codes, not the words of the text: "1" and "2" for the two
 * sides of a yes/no property, whole hundredths of a millimetre for lineweights, and "1" to "4" for
 * a status that combines two conditions. The writing and the reading functions share these codes
 * and the keyword table, so a change on one side needs its counterpart on the other. Double quotes
 * are what keeps a blank inside a value from splitting it.
 */
#include "FilterExpression.h"

#include <climits>
#include <cmath>
#include <cwchar>

namespace {

// Keywords of the properties 2 to 18 (index k-1), the status's apart.
const wchar_t* const kKeywords[kFilterPropertyCount] = {
    L"USED",   L"NAME",     L"OFF",     L"FROZEN",   L"LOCKED",       L"COLOR",
    L"LINETYPE", L"LINEWEIGHT", L"TRANSPARENCY", L"PLOTSTYLENAME", L"PLOTTABLE", L"NEWVPFROZEN",
    L"VPFROZEN", L"VPCOLOR", L"VPLINETYPE", L"VPLINEWEIGHT", L"VPTRANSPARENCY", L"VPPLOTSTYLENAME"};

// OFF, FROZEN, LOCKED, PLOTTABLE, NEWVPFROZEN and VPFROZEN. The numbers are positions in kKeywords
// plus one, so a change in that table's order has to be followed here and in isLineweight.
bool isTwoState(int k) {
  return k == 3 || k == 4 || k == 5 || k == 11 || k == 12 || k == 13;
}
bool isLineweight(int k) {
  return k == 8 || k == 16;
}

void addPair(CStringArray& tokens, const wchar_t* keyword, const CString& value) {
  tokens.Add(keyword);
  tokens.Add(value);
}

// The value in double quotes is the word True, in any case.
bool isQuotedTrue(const CString& value) {
  return value.CompareNoCase(L"\"True\"") == 0;
}

CString withoutQuotes(CString value) {
  value.Remove(L'"');
  return value;
}

// A value with the parentheses that close its condition cut off: those
// after its closing double quote, or at its end when it has no quotes.
CString withoutClosingParentheses(CString value) {
  // Parentheses inside the quotes belong to the value: "Wall (old)")) becomes "Wall (old)", losing
  // just the two at the end.
  const int lastQuote = value.ReverseFind(L'"');
  const int from = lastQuote < 0 ? 0 : lastQuote + 1;
  int end = value.GetLength();
  while (end > from && value[end - 1] == L')')
    --end;
  return value.Left(end);
}

// Millimetres as hundredths, cut towards zero; false for an empty text and
// for one no int holds (not a number, or out of range).
bool hundredthsOfMillimetres(const CString& text, int& hundredths) {
  if (text.IsEmpty())
    return false;
  const double value = std::trunc(std::wcstod(text.GetString(), nullptr) * 100.0);
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused as
  // well; casting it or a value out of range to int would be undefined.
  if (!(value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX)))
    return false;
  hundredths = static_cast<int>(value);
  return true;
}

// Joins keyword, equals signs and value into one word; otherwise the later split at blanks would
// tear the condition apart. The fully blank form goes first, so that both of its blanks vanish in
// one step.
void normaliseEquals(CString& text) {
  text.Replace(L" == ", L"==");
  text.Replace(L"== ", L"==");
  text.Replace(L" ==", L"==");
}

}  // namespace

void filterTokensFromRows(const LayerFilterRows& rows, bool paperSpace, CStringArray& tokens) {
  tokens.RemoveAll();
  const int count = paperSpace ? kFilterPropertyCount : kModelSpaceFilterProperties;
  for (const LayerFilterRow& row : rows) {
    // Nothing is added before the first token, so empty rows at the start leave no OR.
    if (tokens.GetSize() > 0)
      tokens.Add(L"OR");
    for (int k = 1; k <= count; ++k) {
      const CString& cell = row[static_cast<size_t>(k - 1)];
      if (cell.IsEmpty())
        continue;
      // "3" gives USED TRUE and VPOVERRIDES TRUE, "4" gives USED FALSE and VPOVERRIDES TRUE; "1"
      // and "2" give the USED pair alone.
      if (k == 1) {
        if (cell == L"1" || cell == L"3")
          addPair(tokens, L"USED", L"TRUE");
        else if (cell == L"2" || cell == L"4")
          addPair(tokens, L"USED", L"FALSE");
        if (cell == L"3" || cell == L"4")
          addPair(tokens, L"VPOVERRIDES", L"TRUE");
      } else if (k == 2) {
        // Quotes and parentheses delimit the expression itself, so they are taken out of the name.
        // A name that is then empty or nothing but asterisks would restrict nothing and is left
        // out.
        CString name = cell;
        name.Remove(L'"');
        name.Remove(L'(');
        name.Remove(L')');
        CString stars = name;
        stars.Remove(L'*');
        if (!name.IsEmpty() && !stars.IsEmpty())
          addPair(tokens, L"NAME", name);
      } else if (isTwoState(k)) {
        // OFF reads the other way round: "1" (on) is OFF False.
        const bool one = cell == L"1";
        if (!one && cell != L"2")
          continue;
        const bool value = k == 3 ? !one : one;
        addPair(tokens, kKeywords[k - 1], value ? L"True" : L"False");
      } else if (isLineweight(k)) {
        CString millimetres;
        // A cell of "25" is written as "0.25"; parseFilterExpression turns it back into "25".
        millimetres.Format(L"%.2f", std::wcstod(cell.GetString(), nullptr) / 100.0);
        addPair(tokens, kKeywords[k - 1], millimetres);
      } else {
        addPair(tokens, kKeywords[k - 1], cell);
      }
    }
  }
}

CString buildFilterExpression(const CStringArray& tokens) {
  const int n = static_cast<int>(tokens.GetSize());
  CString text;
  if (n < 2)
    return text;
  int i = 0;
  // Stopping before the last token guarantees each keyword a value behind it, and drops a lone OR
  // at the end, as an empty last row leaves one.
  while (i < n - 1) {
    if (tokens[i].CompareNoCase(L"OR") == 0) {
      text += L" OR ";
      ++i;
      continue;
    }
    // AND goes between two pairs of the same row: NAME, A*, OFF, False, OR, COLOR, 1 becomes
    // NAME=="A*" AND OFF=="False" OR COLOR=="1".
    if (i > 0 && tokens[i - 1].CompareNoCase(L"OR") != 0)
      text += L" AND ";
    text += tokens[i] + L"==\"" + tokens[i + 1] + L"\"";
    i += 2;
  }
  return text;
}

LayerFilterRows parseFilterExpression(const CString& expression) {
  LayerFilterRows rows;
  CStringArray words;
  if (!splitFilterExpression(words, expression))
    return rows;
  LayerFilterRow row;
  for (int w = 0; w < words.GetSize(); ++w) {
    const CString& word = words[w];
    if (word.CompareNoCase(L"and") == 0)
      continue;
    if (word.CompareNoCase(L"or") == 0) {
      rows.push_back(row);
      row = LayerFilterRow();
      continue;
    }
    const int equals = word.Find(L"==");
    if (equals < 0)
      continue;
    // Parentheses round a condition group it, which the rows already do.
    CString key = word.Left(equals);
    key.TrimLeft(L'(');
    const CString value = withoutClosingParentheses(word.Mid(equals + 2));
    if (key.CompareNoCase(L"USED") == 0) {
      row[0] = isQuotedTrue(value) ? L"1" : L"2";
    } else if (key.CompareNoCase(L"VPOVERRIDES") == 0) {
      // Builds on the USED condition read earlier in the row, the order in which
      // filterTokensFromRows writes them: "1" becomes "3", anything else "4".
      row[0] = row[0] == L"1" ? L"3" : L"4";
    } else if (key.CompareNoCase(L"OFF") == 0) {
      row[2] = isQuotedTrue(value) ? L"2" : L"1";
    } else {
      // Status and OFF are handled above, OFF because its codes run the other way round. An
      // unknown keyword matches nothing here and leaves the row as it was.
      for (int k = 2; k <= kFilterPropertyCount; ++k) {
        if (k == 3 || key.CompareNoCase(kKeywords[k - 1]) != 0)
          continue;
        const CString text = withoutQuotes(value);
        if (isTwoState(k)) {
          row[static_cast<size_t>(k - 1)] = isQuotedTrue(value) ? L"1" : L"2";
        } else if (isLineweight(k)) {
          int hundredths = 0;
          if (hundredthsOfMillimetres(text, hundredths))
            row[static_cast<size_t>(k - 1)].Format(L"%d", hundredths);
        } else if (!text.IsEmpty()) {
          row[static_cast<size_t>(k - 1)] = text;
        }
        break;
      }
    }
  }
  // The last row has no OR behind it, so it is added here; any text that is not empty therefore
  // gives at least one row.
  rows.push_back(row);
  return rows;
}

bool splitFilterExpression(CStringArray& out, const CString& expression) {
  if (expression.IsEmpty())
    return false;
  CString text = expression;
  normaliseEquals(text);
  // Unwraps only when the first closing parenthesis is also the last character: (OFF=="True")
  // loses its pair, while (A) OR (B) stays as it is and the parser trims each condition.
  if (text.GetLength() > 0 && text[0] == L'(' && text.Find(L')') == text.GetLength() - 1) {
    text = text.Mid(1, text.GetLength() - 2);
    text.Trim();
  }
  splitOutsideQuotes(out, text, L" ");
  return true;
}

void splitOutsideQuotes(CStringArray& out, const CString& text, const CString& separator) {
  out.RemoveAll();
  const wchar_t split = separator.IsEmpty() ? L'\0' : separator[0];
  // Only odd or even matters, and that survives the counter's wrap from 255 to 0.
  unsigned char quotes = 0;
  int start = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == L'"')
      ++quotes;
    if (text[i] == split && quotes % 2 == 0) {
      out.Add(text.Mid(start, i - start));
      start = i + 1;
    }
  }
  // The last piece runs from the blank behind which exactly two double
  // quotes stand (its quoted value), or is the whole text.
  int quotesPassed = 0;
  int from = 0;
  for (int i = text.GetLength() - 1; i >= 0; --i) {
    if (text[i] == L'"')
      ++quotesPassed;
    // In OFF=="True" AND NAME=="Long name" the blank inside the name has one quote behind it and
    // is passed; the blank before NAME has two, so the last piece is NAME=="Long name".
    if (text[i] == L' ' && quotesPassed == 2) {
      from = i + 1;
      break;
    }
  }
  out.Add(text.Mid(from));
}
