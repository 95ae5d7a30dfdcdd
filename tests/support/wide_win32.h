// The tests' UTF-8 texts and the system's UTF-16, converted with CP_UTF8 by the tests' own
// calls, never the program's: the tests then read and name things the same under any
// system code page, and hold any name the system can have.
#pragma once
#include <string>

namespace support {

std::wstring Wide(const std::string& utf8);
// A lone surrogate, which UTF-8 cannot hold, becomes U+FFFD here: the tests compare
// such names in UTF-16.
std::string Utf8(const std::wstring& wide);

}  // namespace support
