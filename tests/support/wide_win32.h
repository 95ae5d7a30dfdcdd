// The tests' GBK texts and the system's UTF-16, converted with code page 936 named as the
// program converts them, but by the tests' own calls: the tests then read and name things
// the same under any system code page.
#pragma once
#include <string>

namespace support {

std::wstring Wide(const std::string& gbk);
// What GBK cannot hold becomes "?".
std::string Gbk(const std::wstring& wide);

}  // namespace support
