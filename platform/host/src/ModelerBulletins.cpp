/*
 * Counts the requests to delete modeler bulletins in an atomic counter, so calls from several
 * threads are not lost.
 */
#include <host/ModelerBulletins.h>

#include <atomic>

namespace {

std::atomic<long>& deletions() {
  static std::atomic<long> count{0};
  return count;
}

}  // namespace

int kvdbAcisDeleteModelerBulletins() {
  ++deletions();
  return RTNORM;
}

long zarnModelerBulletinsDeletions() { return deletions().load(); }
