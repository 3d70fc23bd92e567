#pragma once
// The one way a driver's output puts its file in place: the document's
// bytes go whole through the port writer at the document's end, to the
// DOCINFO's output name (else the bound port). The writer spools them and
// renames the file into place only once it is whole, so a device that
// fails (a folder that is not there, a full disk) leaves no part file and
// an older file as it was. The writer is opened only when the output has
// something to write: a cancelled document touches no file.
#include "DeviceOutput.h"

#include <string>
#include <utility>
#include <vector>

namespace zplot {

class DocumentFile {
 public:
  // Takes the document's destination and writer; false without a writer
  // or while a document is already started.
  bool start(const DeviceDocument& document, IPortWriter* writer);
  bool started() const { return m_writer != nullptr; }
  // Writes the bytes as the destination's file and lets go of the writer;
  // false when nothing was started, there is nothing to write, or the
  // writer refused.
  bool finish(const std::string& bytes);
  // Lets go of the writer without writing anything (more).
  void abandon() { m_writer = nullptr; }
  const std::wstring& destination() const { return m_destination; }
  // The document's name as the file and its job show it.
  const std::wstring& title() const { return m_title; }
  // Writes one whole file of a document that makes several (the later
  // sheets of a one-picture format) and keeps the writer; false when
  // nothing was started, there is nothing to write, or the writer refused.
  bool writeFile(const std::wstring& destination, const std::string& bytes);
  // Writes the files of a document that makes several as one set: when one
  // fails, those written before it are put back as they were (an older
  // file from its copy set aside, a new one removed), so that a failure
  // never leaves a mix of two plots. Keeps the writer; false as writeFile.
  bool writeSet(const std::vector<std::pair<std::wstring, std::string>>& files);

 private:
  IPortWriter* m_writer = nullptr;
  std::wstring m_destination;
  std::wstring m_title;
};

}  // namespace zplot
