#include "KernelDeadline.h"

#include <atomic>

#include <time.h>

namespace zmod {

namespace {

// Far beyond what a sound operation needs (a scaled sweep's corners take
// well under a second each), short of what a user waits for.
constexpr std::chrono::milliseconds kDefaultBudget{20000};

std::atomic<long long>& budgetMilliseconds() {
  static std::atomic<long long> budget{kDefaultBudget.count()};
  return budget;
}

std::chrono::nanoseconds threadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

KernelDeadline::KernelDeadline() : m_end(threadTime() + kernelBudget()) {}

bool KernelDeadline::expired() const { return threadTime() >= m_end; }

Standard_Boolean KernelDeadline::UserBreak() { return expired(); }

void KernelDeadline::Show(const Message_ProgressScope& /*scope*/, const Standard_Boolean /*force*/) {}

std::chrono::milliseconds kernelBudget() { return std::chrono::milliseconds(budgetMilliseconds().load()); }

void setKernelBudget(std::chrono::milliseconds budget) { budgetMilliseconds().store(budget.count()); }

}  // namespace zmod
