#pragma once
// printcore's output sink as the driver library and its drivers see it:
// open a destination, write the data stream in pieces, close. printcore
// holds the one implementation; the library hands it to the device object
// at the start of a document and the device's driver writes through it.
#include <win32/Types.h>

// The progress of one spooled job, from the driver library.
class IPortJobProgress {
 public:
  virtual bool mayContinue() = 0;                        // slot 0
  virtual bool mayStart() = 0;                           // slot 1
  virtual void jobSent(const wchar_t* destination) = 0;  // slot 2
  virtual bool isCancelled() = 0;                        // slot 3
  virtual void reportError(int code) = 0;                // slot 4

 protected:
  virtual ~IPortJobProgress() = default;
};

class IPortWriter {
 public:
  // Slot 0: prepares a job for the destination (a printer, a port or a file).
  virtual bool open(const wchar_t* name, const wchar_t* docName) = 0;
  // Slot 1: answers 1.
  virtual int ready() = 0;
  // Slot 2: appends to the job; false when it must stop.
  virtual bool write(const void* data, unsigned length) = 0;
  // Slot 3: ends the job and hands it on.
  virtual bool close() = 0;
  // Slot 4: the progress object of the jobs that follow.
  virtual void setProgress(IPortJobProgress* progress) = 0;

 protected:
  virtual ~IPortWriter() = default;
};
