/*
 * Converts between GBK and UTF-16 by sizing the result for the longest outcome, converting once
 * and cutting it to the count returned.
 */
#include "support/wide_win32.h"

#include <windows.h>

namespace support {

std::wstring Wide(const std::string& gbk) {
  std::wstring wide(gbk.size(), L'\0');  // a GBK character is always one unit
  // The system call takes a length of zero as an error, so empty text bypasses it; a failed call
  // returns 0 and also gives an empty string.
  int units = gbk.empty() ? 0
                          : MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(),
                                                static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(units));
  return wide;
}

std::string Gbk(const std::wstring& wide) {
  // A GBK character takes at most two bytes, so three units reserve six.
  std::string gbk(2 * wide.size(), '\0');
  int bytes = wide.empty() ? 0
                           : WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                                 gbk.data(), static_cast<int>(gbk.size()), "?", nullptr);
  gbk.resize(static_cast<std::size_t>(bytes));
  return gbk;
}

}  // namespace support
