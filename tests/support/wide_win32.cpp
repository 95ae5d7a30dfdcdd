#include "support/wide_win32.h"

#include <windows.h>

namespace support {

std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');  // never more units than bytes
  int units = utf8.empty() ? 0
                           : MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                                 static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(units));
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  std::string utf8(3 * wide.size(), '\0');  // at most three bytes a unit
  int bytes = wide.empty() ? 0
                           : WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                                 static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(bytes));
  return utf8;
}

}  // namespace support
