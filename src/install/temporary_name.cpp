#include "install/temporary_name.h"

#include <cstring>

void MakeTemporaryName(unsigned number, TemporaryName& name) {
  std::memcpy(name, kTemporaryPattern, sizeof name);
  const char digits[] = "0123456789abcdef";
  // The pattern's four wildcards, the last digit first.
  constexpr std::size_t kLastDigit = 6;
  for (std::size_t i = 0; i < 4; ++i) name[kLastDigit - i] = digits[(number >> (4 * i)) & 0xF];
}
