#include "install/process_name.h"

namespace {
unsigned char FoldLatin(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

bool SameProcessName(const char* a, const char* b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a == nullptr ? "" : a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b == nullptr ? "" : b);
  for (; FoldLatin(*x) == FoldLatin(*y); ++x, ++y)
    if (*x == '\0') return true;
  return false;
}
