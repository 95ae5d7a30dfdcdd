// What the conversions between UTF-8 and UTF-16 must give: every text of the program,
// the names a user can have, a lone surrogate and bytes that are no UTF-8. Data only,
// the same on every platform. The texts are written twice from the same characters,
// once as UTF-8 and once as UTF-16.
#pragma once

namespace wide_text_cases {

// UTF-8 and the same characters in UTF-16: each converts exactly into the other, and
// names a path as it is.
struct BothWays {
  const char* what;
  const char* utf8;
  const char16_t* wide;
};

inline constexpr BothWays kBothWays[] = {
    {"the empty text", "", u""},
    {"the window title and the error box's", "鹭汀浏览器 安装", u"鹭汀浏览器 安装"},
    {"the welcome headline", "欢迎来到鹭汀浏览器安装", u"欢迎来到鹭汀浏览器安装"},
    {"the statement",
     "欢迎安装鹭汀浏览器\r\n1. 本软件 1.4 以前的版本曾是开源软件，现已不再开源。\r\n"
     "2. 本软件由青屿数码工作室制作并发布。\r\n3. 未经许可，禁止复制、传播本软件。",
     u"欢迎安装鹭汀浏览器\r\n1. 本软件 1.4 以前的版本曾是开源软件，现已不再开源。\r\n"
     u"2. 本软件由青屿数码工作室制作并发布。\r\n3. 未经许可，禁止复制、传播本软件。"},
    {"the default base", "C:\\Program Files", u"C:\\Program Files"},
    {"a path of the installation", "C:\\Program Files\\鹭汀浏览器\\html\\Help.html",
     u"C:\\Program Files\\鹭汀浏览器\\html\\Help.html"},
    {"the log",
     "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n完成\r\n安装失败",
     u"\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n完成\r\n安装失败"},
    {"the fatal messages",
     "内存不足：无法分配 4294967041 字节的文本。无法创建安装程序窗口。内部错误：窗口没有布局。",
     u"内存不足：无法分配 4294967041 字节的文本。无法创建安装程序窗口。内部错误：窗口没有布局。"},
    {"German, two bytes a letter", "C:\\Users\\J\xC3\xB6rg\\Stra\xC3\x9F" "e", u"C:\\Users\\J\u00F6rg\\Stra\u00DFe"},
    {"Korean", "C:\\\xED\x94\x84\xEB\xA1\x9C\xEA\xB7\xB8\xEB\x9E\xA8", u"C:\\\uD504\uB85C\uADF8\uB7A8"},
    {"Japanese", "D:\\\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88", u"D:\\\u30BD\u30D5\u30C8"},
    {"Cyrillic", "C:\\\xD0\x9F\xD1\x80\xD0\xBE", u"C:\\\u041F\u0440\u043E"},
    {"Arabic", "C:\\\xD8\xA8\xD8\xB1", u"C:\\\u0628\u0631"},
    {"an emoji: a surrogate pair, four bytes", "C:\\a\xF0\x9F\x98\x80", u"C:\\a\U0001F600"},
    {"the last character", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"a combining accent stays two characters", "C:\\Cafe\xCC\x81", u"C:\\Cafe\u0301"},
    {"the yen sign: neither a backslash nor the full-width yen", "C:\xC2\xA5x", u"C:\u00A5x"},
    {"full-width look-alikes stay full-width", "\xEF\xBC\xBC\xEF\xBC\x8F\xEF\xBC\x9A", u"\uFF3C\uFF0F\uFF1A"},
    {"U+FFFD typed is a character like any other", "C:\\\xEF\xBF\xBD", u"C:\\\uFFFD"},
};

// UTF-16 with a lone surrogate, as the system may give it: kept in the three bytes that
// UTF-8's rule gives a surrogate, shown back as the unit it was, and no path.
struct Kept {
  const char* what;
  const char16_t* wide;
  const char* bytes;
};

inline constexpr Kept kKept[] = {
    {"a lone high surrogate", u"C:\\a\xD800" u"b", "C:\\a\xED\xA0\x80" "b"},
    {"a lone low surrogate", u"C:\\a\xDFFF", "C:\\a\xED\xBF\xBF"},
    {"a high surrogate at the end", u"x\xDBFF", "x\xED\xAF\xBF"},
    {"a pair the wrong way round", u"\xDE00\xD83D", "\xED\xB8\x80\xED\xA0\xBD"},
    {"a pair beside a lone one", u"\U0001F600\xDC00", "\xF0\x9F\x98\x80\xED\xB0\x80"},
};

// Bytes that are no UTF-8: a window shows U+FFFD for each byte that begins nothing and
// reads what follows afresh; no path is made of them.
struct NotUtf8 {
  const char* what;
  const char* bytes;
  const char16_t* shown;
};

inline constexpr NotUtf8 kNotUtf8[] = {
    {"a character cut off at the end", "C:\\\xE9\xB9", u"C:\\\uFFFD\uFFFD"},
    {"a lone lead byte before ASCII", "\xE9" "a", u"\uFFFD" u"a"},
    {"a trail byte alone", "a\x80" "b", u"a\uFFFD" u"b"},
    {"an overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"0xFF", "a\xFF", u"a\uFFFD"},
};

}  // namespace wide_text_cases
