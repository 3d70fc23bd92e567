#pragma once
// How often a file is opened while an action runs, as the kernel counts it.
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

// Closes are watched too: the kernel merges an event with the last one
// queued when they are alike, and an open then a close never are.
template <class Action>
int fileOpensDuring(const std::wstring& file, Action action) {
  const int watcher = inotify_init1(IN_NONBLOCK);
  std::string native = zarnToUtf8(file);
  std::replace(native.begin(), native.end(), '\\', '/');
  EXPECT_GE(inotify_add_watch(watcher, native.c_str(), IN_OPEN | IN_CLOSE), 0) << native;
  action();
  int opens = 0;
  alignas(inotify_event) char events[4096];
  for (ssize_t length; (length = read(watcher, events, sizeof events)) > 0;)
    for (char* at = events; at < events + length; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
      if (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) ++opens;
  close(watcher);
  return opens;
}
