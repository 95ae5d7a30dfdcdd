// A seam: the one implementation of an interface that the program reaches for the whole
// process, bound at start-up (the platform's) or by a test (a double). Unbound it is null,
// and the seam's own operations say what they do then.
//
//   Seam<FileSystem>::Bind(&SystemFileSystem());
//   if (FileSystem* files = Seam<FileSystem>::Bound()) ...
#pragma once

template <typename T>
class Seam {
 public:
  // Null unbinds.
  static void Bind(T* implementation) { bound_ = implementation; }
  static T* Bound() { return bound_; }

 private:
  static inline T* bound_ = nullptr;
};
