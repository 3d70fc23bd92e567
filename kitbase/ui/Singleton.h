#pragma once
// A class of which at most one object exists at a time: constructing it
// publishes it in ms_Singleton, destroying it clears that again.
template <class T>
class Singleton {
 public:
  virtual ~Singleton() { ms_Singleton = nullptr; }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  explicit Singleton(T* self) { ms_Singleton = self; }

  static T* ms_Singleton;
};
