#pragma once
// The output sink a device object of the driver library writes its data
// stream into (HP-GL, raster commands ...), and the job progress object the
// library hands that sink. The sink is the caller's (printcore's port
// writer); the library only calls it, on the thread that runs the plot.

// What the library lets a job do; a writer may call it from its own
// thread while the job is being sent.
class IPortProgress {
 public:
  virtual bool canContinue() = 0;                          // slot 0: may the writing go on
  virtual bool canStartJob() = 0;                          // slot 1: may the job be started
  virtual void jobSent(const wchar_t* destination) = 0;    // slot 2
  virtual bool isCancelled() = 0;                          // slot 3
  virtual void reportError(int code) = 0;                  // slot 4

 protected:
  virtual ~IPortProgress() = default;
};

// open, any number of writes, close: one output stream.
class IPortWriter {
 public:
  virtual bool open(const wchar_t* name, const wchar_t* docName) = 0;  // slot 0
  virtual int isReady() = 0;                                           // slot 1: answers 1
  virtual bool write(const void* data, unsigned length) = 0;           // slot 2
  virtual bool close() = 0;                                            // slot 3
  virtual void setProgress(IPortProgress* progress) = 0;               // slot 4: for the following jobs

 protected:
  virtual ~IPortWriter() = default;
};
