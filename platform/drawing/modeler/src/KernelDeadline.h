#pragma once
// A bound on the time the modeler spends on one operation. Open CASCADE's
// booleans ask their progress indicator between steps whether to stop; this
// one says so once the time is up. The mitres of a scaled sweep round sharp
// corners could otherwise keep a command busy for a minute and then fail.
// The time is the calling thread's processor time (the booleans run on it),
// so a busy machine does not turn a sound operation into a failure.
#include <Message_ProgressIndicator.hxx>

#include <chrono>

namespace zmod {

class KernelDeadline : public Message_ProgressIndicator {
 public:
  // The clock starts now, with kernelBudget() to run.
  KernelDeadline();

  bool expired() const;
  Standard_Boolean UserBreak() override;
  void Show(const Message_ProgressScope& scope, const Standard_Boolean force) override;

 private:
  std::chrono::nanoseconds m_end;
};

// The time one operation may take; tests shorten it.
std::chrono::milliseconds kernelBudget();
void setKernelBudget(std::chrono::milliseconds budget);

}  // namespace zmod
