#pragma once
// The drawing file form of the stand-in: ASCII DXF of release 2010
// (AC1024), UTF-8, one line feed after each line; a drawing whose solids
// hold binary modeler data of a release 2013 or later file is written as
// that release, which keeps such data in the ACDSDATA section. A drawing is read from
// any ASCII DXF, release 12 onwards, as other programs write them
// (docs/drawing-files.md says what is read and what is repaired).
//
// Sections: HEADER (the release, $HANDSEED and every header value the
// database keeps), CLASSES (the classes without a fixed type number),
// TABLES (VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE,
// BLOCK_RECORD), BLOCKS (BLOCK, the block's entities, ENDBLK; model and
// paper space keep theirs in ENTITIES), ENTITIES and OBJECTS (the named
// objects dictionary first). Every object files itself through dxfOutFields
// and dxfInFields, with its handle, owner, persistent reactors and extension
// dictionary ("{ACAD_REACTORS", "{ACAD_XDICTIONARY") and its extended data;
// erased objects are not written. Reals are written with as many digits as
// they need to read back unchanged, so a drawing read and written again
// gives the same text.
//
// A new class travels through files once it has a DXF name
// (ODDB_DEFINE_MEMBERS) and files its fields: the reader makes objects by
// that name. Types that no class has are kept as they came
// (drawing/DbKeptObject.h), and so are the parts of a file outside objects
// that the database does not model (header variables, CLASSES entries,
// other tables and sections). Files are read as they go and written in
// pieces, never held whole. Data that an entity keeps as lines of text (a
// solid's modeler data) uses the two functions below.
#include <drawing/DbFiler.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <vector>

class OdDbDatabase;
class OdDbObject;

// Lines of text as DXF keeps them: each line as group 1, a line longer
// than 255 characters cut into pieces that continue it as group 3.
void oddbDxfOutDataLines(OdDbDxfFiler* filer, const OdArray<OdString>& lines);
// Reads groups 1 and 3 up to the end of the class's data; other groups in
// between are passed over.
void oddbDxfInDataLines(OdDbDxfFiler* filer, OdArray<OdString>& lines);

// Release 2013 and later files keep a solid's modeler data as a binary
// record of their ACDSDATA section, which follows the objects; the entity
// holds a flag (290) and an id (2) in its place. An entity that reads such
// a link asks a drawing file reader for its record: take gets the entity
// and the record's bytes once the file is read (never when the file holds
// no record for it, or the entity was left out). Nothing for another filer.
// True when the object reads the data (draws and measures what it holds).
typedef bool (*OdDbDxfBinaryDataTaker)(OdDbObject* object, const OdBinaryData& data);
void oddbDxfInBinaryData(OdDbDxfFiler* filer, OdDbDxfBinaryDataTaker take);
// Gives the drawing file writer the entity's bytes for its record (the
// entity writes its flag and id itself). Nothing for another filer.
void oddbDxfOutBinaryData(OdDbDxfFiler* filer, const OdBinaryData& data);
// Whether the filer writes a file of a release whose readers look for
// modeler data in binary records only (2013 and later): an entity whose
// data is text gives a record of it too.
bool oddbDxfOutKeepsBinaryData(OdDbDxfFiler* filer);
// The taker for an entity whose data lines are its data and whose record
// repeats them for other readers: the record is dropped (the writer
// writes it anew from the data).
bool oddbDxfDropBinaryData(OdDbObject* object, const OdBinaryData& data);
// Called once some object holds binary modeler data it brought from a
// file: from then on the writer looks among a drawing's solids for such
// data (a copy into a drawing of release 2010), to save the drawing in a
// release that keeps it. Before, it need not look.
void oddbDxfNoteBinaryDataHeld();

// Tells a drawing file reader that the object keeps data of its file that
// the drawing library cannot use (another modeler's solid): OPEN says so.
// Nothing for another filer.
void oddbDxfNoteUnusedData(OdDbDxfFiler* filer);

// What reading the drawing's file repaired (one line) and each object it
// left out (a line each), as OPEN prints them: such a drawing is no longer
// the file's. Empty for a drawing read as it stood, or made anew.
std::vector<OdString> oddbFileRepairs(const OdDbDatabase* database);
// What the drawing keeps from its file without using it (one line).
std::vector<OdString> oddbFileNotices(const OdDbDatabase* database);
