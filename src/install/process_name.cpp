#include "install/process_name.h"

#include "ui/text.h"

namespace {
unsigned char FoldLatin(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

bool SameProcessName(const char* a, const char* b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a == nullptr ? "" : a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b == nullptr ? "" : b);
  for (;;) {
    if (IsLeadByte(*x)) {
      // Lead bytes never fold, so equal leads mean the same lead on both sides.
      if (*x++ != *y++) return false;
      if (*x != *y) return false;
      if (*x == '\0') return true;  // a name cut after its lead byte
    } else if (FoldLatin(*x) != FoldLatin(*y)) {
      return false;
    } else if (*x == '\0') {
      return true;
    }
    ++x;
    ++y;
  }
}
