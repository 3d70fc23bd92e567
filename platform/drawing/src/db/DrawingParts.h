#pragma once
// What every drawing is made of: the nine symbol tables, the dictionary
// of named objects with ACAD_GROUP and ACAD_LAYOUT, the records each
// drawing has (the linetypes ByBlock, ByLayer and Continuous, layer 0,
// the viewport *Active, the blocks of model and paper space) and their
// layouts. A new drawing is made of them; a drawing read from a file that
// lacks some gets them as a new drawing has them, beside what the file
// holds and never in its place.
#include <drawing/OdString.h>

#include <functional>

class OdDbDatabase;

namespace oddb {

// Told of each part made: its kind ("table", "dictionary", "record",
// "layout") and its name (none for the dictionary of named objects).
using PartMade = std::function<void(const wchar_t* kind, const OdString& name)>;

// The tables the database has not.
void completeSymbolTables(OdDbDatabase* database, const PartMade& made);
// The dictionary of named objects and its ACAD_GROUP and ACAD_LAYOUT.
void completeNamedDictionaries(OdDbDatabase* database, const PartMade& made);
// The records every drawing has, and the database's ids of them; the text
// and dimension style Standard and the application ACAD only in a table
// that holds no record (as a table made anew).
void completeStandardRecords(OdDbDatabase* database, const PartMade& made);
// A layout for model space and one for paper space, where their blocks
// have none (the tables and dictionaries complete).
void completeSpaceLayouts(OdDbDatabase* database, const PartMade& made);

}  // namespace oddb
