#include "ui/layout.h"

namespace {
constexpr std::uint8_t kShown = kVisible;
constexpr std::uint8_t kTab = kVisible | kTabStop;

// Four lines; the maker named in the second is fictional.
constexpr char kStatement[] =
    "欢迎安装鹭汀浏览器\r\n"
    "1. 本软件 1.4 以前的版本曾是开源软件，现已不再开源。\r\n"
    "2. 本软件由青屿数码工作室制作并发布。\r\n"
    "3. 未经许可，禁止复制、传播本软件。";
}  // namespace

const WindowLayout kInstallerWindowLayout = {
    InstallerWindow, "鹭汀浏览器 安装", 435, 421, StartState::Normal, true, true,
};

const char* const kFontFace = "微软雅黑";

constexpr FontRow kFonts[kFontCount] = {
    {FontRole::Headline, -32},
    {FontRole::SubLine, -19},
    {FontRole::Body, -12},
};

// The list's order is the stacking order of siblings, the first on top: the banner above
// the container, and on each page its first row above the rest. The window is built from
// the last row to the first, so the container exists before its pages.
constexpr ControlRow kControls[kControlCount] = {
    // page 0 "欢迎"
    {透明标签1, ControlKind::TransparentLabel, kWelcomePage, {8, 8, 384, 48}, "欢迎来到鹭汀浏览器安装", FontRole::Headline, kShown, kNoTabStop},
    {透明标签2, ControlKind::TransparentLabel, kWelcomePage, {8, 48, 328, 32}, "安装向导将会带你安装 鹭汀浏览器", FontRole::SubLine, kShown, kNoTabStop},
    {按钮1, ControlKind::Button, kWelcomePage, {336, 160, 88, 24}, "下一步", FontRole::Gui, kTab, 0},
    // page 1 "声明"
    {编辑框1, ControlKind::EditBox, kStatementPage, {8, 8, 408, 120}, kStatement, FontRole::Body, kTab | kMultiLine, 1},
    {选择框1, ControlKind::CheckBox, kStatementPage, {16, 136, 160, 24}, "我同意全部内容", FontRole::Body, kTab, 4},
    {按钮3, ControlKind::Button, kStatementPage, {240, 160, 88, 24}, "上一步", FontRole::Gui, kTab, 3},
    {按钮2, ControlKind::Button, kStatementPage, {336, 160, 88, 24}, "下一步", FontRole::Gui, kTab | kDisabled, 2},
    // page 2 "选择目录"
    {透明标签3, ControlKind::TransparentLabel, kDirectoryPage, {8, 8, 328, 32}, "请选择您要把 鹭汀浏览器 安装到哪里", FontRole::SubLine, kShown, kNoTabStop},
    {编辑框2, ControlKind::EditBox, kDirectoryPage, {8, 48, 344, 24}, "C:\\Program Files", FontRole::Body, kTab, 5},
    {按钮4, ControlKind::Button, kDirectoryPage, {360, 48, 56, 24}, "...", FontRole::Gui, kTab, 6},
    {按钮5, ControlKind::Button, kDirectoryPage, {240, 160, 88, 24}, "上一步", FontRole::Gui, kTab, 7},
    {按钮6, ControlKind::Button, kDirectoryPage, {336, 160, 88, 24}, "下一步", FontRole::Gui, kTab, 8},
    // page 3 "安装"
    {透明标签4, ControlKind::TransparentLabel, kInstallPage, {8, 0, 328, 32}, "鹭汀浏览器 正在被安装", FontRole::SubLine, kShown, kNoTabStop},
    {进度条1, ControlKind::ProgressBar, kInstallPage, {8, 32, 408, 24}, nullptr, FontRole::None, kShown, kNoTabStop},
    {编辑框3, ControlKind::EditBox, kInstallPage, {8, 59, 408, 96}, "", FontRole::Body, kTab | kMultiLine, 9},
    {按钮7, ControlKind::Button, kInstallPage, {328, 160, 88, 24}, "下一步", FontRole::Gui, kTab | kDisabled, 10},
    // page 4 "完成"
    {透明标签5, ControlKind::TransparentLabel, kFinishPage, {8, 8, 384, 48}, "鹭汀浏览器 安装已经完成", FontRole::Headline, kShown, kNoTabStop},
    {透明标签6, ControlKind::TransparentLabel, kFinishPage, {8, 48, 328, 32}, "体验你的 鹭汀浏览器 吧", FontRole::SubLine, kShown, kNoTabStop},
    {按钮8, ControlKind::Button, kFinishPage, {328, 152, 88, 24}, "完成", FontRole::Gui, kTab, 11},
    // on the window
    {图片框1, ControlKind::PictureBox, kOnWindow, {0, 0, 432, 184}, nullptr, FontRole::None, kShown, kNoTabStop},
    {选择夹1, ControlKind::PageContainer, kOnWindow, {0, 184, 432, 208}, nullptr, FontRole::None, kShown, kNoTabStop},
};

namespace {
// A row left out of a list leaves a zeroed one at its end, since the declared size stays.
constexpr bool EveryRowFilledIn() {
  for (const ControlRow& row : kControls)
    if ((row.number >> 28) == 0) return false;  // a real control's top four bits are not zero
  for (const FontRow& font : kFonts)
    if (font.role == FontRole::None || font.role == FontRole::Gui || font.height >= 0) return false;
  return true;
}

// No two rows give the same key.
template <typename Row, int N, typename Key>
constexpr bool Distinct(const Row (&rows)[N], Key key) {
  for (int i = 0; i < N; ++i)
    for (int j = i + 1; j < N; ++j)
      if (key(rows[i]) == key(rows[j])) return false;
  return true;
}

// Exactly the tab stops have a position, and no two the same one.
constexpr bool TabPositionsUnique() {
  for (int i = 0; i < kControlCount; ++i) {
    const ControlRow& row = kControls[i];
    if (((row.flags & kTabStop) != 0) != (row.tabOrder != kNoTabStop)) return false;
    for (int j = i + 1; j < kControlCount; ++j)
      if (row.tabOrder != kNoTabStop && row.tabOrder == kControls[j].tabOrder) return false;
  }
  return true;
}

// Each page within the container, or on the window; each font one of the table's.
constexpr bool PagesAndFontsExist() {
  for (const ControlRow& row : kControls) {
    if (row.page < kOnWindow || row.page >= kPageCount) return false;
    bool font = row.font == FontRole::None || row.font == FontRole::Gui;
    for (const FontRow& f : kFonts) font = font || f.role == row.font;
    if (!font) return false;
  }
  return true;
}

// One page container, listed after every control on its pages: the builder goes from the
// last row to the first, and the pages' controls need their parent.
constexpr bool ContainerAfterItsPages() {
  int container = -1, containers = 0, lastOnPage = -1;
  for (int i = 0; i < kControlCount; ++i) {
    if (kControls[i].kind == ControlKind::PageContainer) {
      container = i;
      ++containers;
    }
    if (kControls[i].page != kOnWindow) lastOnPage = i;
  }
  return containers == 1 && kControls[container].page == kOnWindow && container > lastOnPage;
}

static_assert(EveryRowFilledIn(), "a control or font row is missing");
static_assert(Distinct(kControls, [](const ControlRow& row) { return row.number; }), "two controls share a number");
static_assert(TabPositionsUnique(), "tab stops and tab positions disagree");
static_assert(Distinct(kFonts, [](const FontRow& font) { return font.role; }), "two fonts share a role");
static_assert(PagesAndFontsExist(), "a control lies on a page or uses a font that does not exist");
static_assert(ContainerAfterItsPages(), "the page container must be one, on the window, after its pages");
}  // namespace

bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::CheckBox || kind == ControlKind::EditBox;
}
