#pragma once
// What reading a drawing file mended, dropped or kept without using it,
// gathered as the reader goes and told in a few lines once it is done
// (oddbFileRepairs, which OPEN prints).
#include <drawing/OdString.h>

#include <map>
#include <vector>

namespace oddb::dxf {

// A text of the notes in the user's language (the host's resource library),
// `builtIn` when it is missing; a format is filled with the arguments.
OdString readNoteText(unsigned id, const wchar_t* builtIn);
OdString readNoteText(unsigned id, const wchar_t* builtIn, const OdString& argument);

class ReadNotes {
 public:
  // An object the file gave no handle, or one that is none or in use.
  void handleGiven() { ++m_handlesGiven; }
  // An entity whose owner group named nothing, or not the block it stands in.
  void ownerSet() { ++m_ownersSet; }
  // A part the drawing lacked, made as a new drawing has it: its kind
  // ("table", "dictionary", "record", "layout", "block record") and name.
  void made(const OdString& kind, const OdString& name);
  // What an object's class mended in its data: the object's type, handle
  // and what was mended.
  void mended(const OdString& type, const OdString& handle, const OdString& what);
  // An object left out: its type, its handle (empty for none), the line
  // it stands at and why.
  void dropped(const OdString& type, const OdString& handle, int line, const OdString& why);
  // An entity its class could not read (why), kept as read and saved
  // unchanged; drawn says what it shows.
  void keptAsRead(const OdString& type, const OdString& handle, int line, const OdString& why, const OdString& drawn);
  // The lines given are offsets of pairs in a binary file.
  void setPositionsInBytes() { m_positionsInBytes = true; }
  bool positionsInBytes() const { return m_positionsInBytes; }
  // An object that keeps data it cannot use (another modeler's solid).
  void keptUnused(const OdString& type) { ++m_keptUnused[type]; }

  // What was repaired (one line), then each object dropped and each kept
  // as read: the drawing is not the file's any more.
  std::vector<OdString> repairLines() const;
  // What is kept without use (one line), which changes nothing.
  std::vector<OdString> noticeLines() const;

 private:
  int m_handlesGiven = 0;
  int m_ownersSet = 0;
  // Kind, then names, in the order made.
  std::vector<std::pair<OdString, std::vector<OdString>>> m_made;
  struct Mended {
    OdString type;
    OdString handle;
    OdString what;
  };
  std::vector<Mended> m_mended;
  struct Dropped {
    OdString type;
    OdString handle;
    int line;
    OdString why;
  };
  std::vector<Dropped> m_dropped;
  // Kept as read: why holds the reason, then what it shows.
  std::vector<Dropped> m_keptAsRead;
  std::map<OdString, int> m_keptUnused;
  bool m_positionsInBytes = false;
};

}  // namespace oddb::dxf
