// The ANSI code page a run of the tests stands for: 936 unless EXPECTED_ANSI_CODE_PAGE
// names another, as the runs under another locale do.
#pragma once
#include <windows.h>

#include <cstdlib>

inline UINT ExpectedAnsiCodePage() {
  const char* asked = std::getenv("EXPECTED_ANSI_CODE_PAGE");
  return asked == nullptr ? 936u : static_cast<UINT>(std::strtoul(asked, nullptr, 10));
}
