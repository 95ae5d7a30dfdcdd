// What the conversions between GBK and UTF-16 must give: every text of the program, the
// edges of GBK, and what GBK cannot hold. Data only, the same on every platform. The
// texts are written twice from the same characters, once as GBK and once as UTF-16.
#pragma once

namespace wide_text_cases {

// GBK bytes and the same characters in UTF-16: each converts exactly into the other.
struct BothWays {
  const char* what;
  const char* gbk;
  const char16_t* wide;
};

inline constexpr BothWays kBothWays[] = {
    {"the empty text", "", u""},
    {"the window title and the error box's", "鹭汀浏览器 安装", u"鹭汀浏览器 安装"},
    {"the welcome headline", "欢迎来到鹭汀浏览器安装", u"欢迎来到鹭汀浏览器安装"},
    {"the welcome line", "安装向导将会带你安装 鹭汀浏览器", u"安装向导将会带你安装 鹭汀浏览器"},
    {"Next", "下一步", u"下一步"},
    {"Back", "上一步", u"上一步"},
    {"Finish", "完成", u"完成"},
    {"the agreement", "我同意全部内容", u"我同意全部内容"},
    {"the statement",
     "欢迎安装鹭汀浏览器\r\n1. 本软件 1.4 以前的版本曾是开源软件，现已不再开源。\r\n"
     "2. 本软件由青屿数码工作室制作并发布。\r\n3. 未经许可，禁止复制、传播本软件。",
     u"欢迎安装鹭汀浏览器\r\n1. 本软件 1.4 以前的版本曾是开源软件，现已不再开源。\r\n"
     u"2. 本软件由青屿数码工作室制作并发布。\r\n3. 未经许可，禁止复制、传播本软件。"},
    {"the directory line", "请选择您要把 鹭汀浏览器 安装到哪里", u"请选择您要把 鹭汀浏览器 安装到哪里"},
    {"the default base", "C:\\Program Files", u"C:\\Program Files"},
    {"the installation line", "鹭汀浏览器 正在被安装", u"鹭汀浏览器 正在被安装"},
    {"the finish headline", "鹭汀浏览器 安装已经完成", u"鹭汀浏览器 安装已经完成"},
    {"the finish line", "体验你的 鹭汀浏览器 吧", u"体验你的 鹭汀浏览器 吧"},
    {"the font", "微软雅黑", u"微软雅黑"},
    {"the picker's instruction", "请选择安装目录", u"请选择安装目录"},
    {"a path of the installation", "C:\\Program Files\\鹭汀浏览器\\html\\Help.html",
     u"C:\\Program Files\\鹭汀浏览器\\html\\Help.html"},
    {"the log",
     "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n完成\r\n安装失败",
     u"\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n完成\r\n安装失败"},
    {"the failure lines", "\r\n无法创建目录 D:\\软件：错误 5\r\n无法写出文件 ",
     u"\r\n无法创建目录 D:\\软件：错误 5\r\n无法写出文件 "},
    {"the damaged installer", "安装程序已损坏，请重新下载。", u"安装程序已损坏，请重新下载。"},
    {"the fatal messages",
     "内存不足：无法分配 4294967041 字节的文本。无法创建安装程序窗口。内部错误：窗口没有布局。"
     "内部错误：操作的窗口不存在。内部错误：操作的控件不存在。内部错误：要关闭的窗口不存在。",
     u"内存不足：无法分配 4294967041 字节的文本。无法创建安装程序窗口。内部错误：窗口没有布局。"
     u"内部错误：操作的窗口不存在。内部错误：操作的控件不存在。内部错误：要关闭的窗口不存在。"},
    {"a trail byte of 0x5C is no separator", "C:\\\x81\x5C\\\x87\x5C", u"C:\\\u4E57\\\u5630"},
    {"the first lead and trail bytes", "\x81\x40", u"\u4E02"},
    {"the last lead byte", "\xFE\x4F", u"\uFA29"},
    {"0x80 is a character of its own", "\x80", u"\u20AC"},
    {"full-width look-alikes that GBK holds stay full-width", "\xA3\xDC\xA3\xAF\xA3\xBA\xA8\x4D",
     u"\uFF3C\uFF0F\uFF1A\u2215"},
};

// Bytes that are no GBK text: each byte that begins no character becomes "?", and what
// follows it is read afresh.
struct NotGbk {
  const char* what;
  const char* gbk;
  const char16_t* wide;
};

inline constexpr NotGbk kNotGbk[] = {
    {"a lone lead byte at the end", "C:\\\xB0", u"C:\\?"},
    {"a lead byte before a byte that cannot trail", "\x81\x30\xC0\xC0", u"?0\u89C8"},
    {"0xFF", "a\xFF" "b", u"a?b"},
};

// UTF-16 that GBK cannot hold: "?" in its place, never a look-alike.
struct NotInGbk {
  const char* what;
  const char16_t* wide;
  const char* gbk;
};

inline constexpr NotInGbk kNotInGbk[] = {
    {"Korean", u"D:\\한국어", "D:\\???"},
    {"the yen sign: neither a backslash nor the full-width yen", u"C:\u00A5x", "C:?x"},
    {"an emoji: one replacement for each unit of its pair", u"a\U0001F600", "a??"},
    {"a lone surrogate", u"a\xD800" u"b", "a?b"},
};

}  // namespace wide_text_cases
