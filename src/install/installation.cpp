#include "install/installation.h"

#include "install/file_system.h"
#include "ui/control_operations.h"
#include "ui/layout.h"

namespace {

// The directories the installation makes, the plug-in ones last, in that order.
constexpr char kProductDirectory[] = "\\鹭汀浏览器";
constexpr char kHelpDirectory[] = "\\鹭汀浏览器\\Html";
constexpr char kPluginDirectory[] = "\\鹭汀浏览器\\plugin";
const char* const kProductDirectories[] = {kProductDirectory, kHelpDirectory, kPluginDirectory};
const char* const kPluginDirectories[] = {
    "\\鹭汀浏览器\\plugin\\plugin1", "\\鹭汀浏览器\\plugin\\plugin2", "\\鹭汀浏览器\\plugin\\plugin3",
    "\\鹭汀浏览器\\plugin\\plugin4", "\\鹭汀浏览器\\plugin\\plugin5", "\\鹭汀浏览器\\plugin\\plugin6",
    "\\鹭汀浏览器\\plugin\\plugin7", "\\鹭汀浏览器\\plugin\\plugin8", "\\鹭汀浏览器\\plugin\\plugin9",
};

// The base directory as the box holds it now, followed by `suffix`. Blanks around the
// typed text are no part of it: Windows drops the blanks that end a path's last name
// but keeps those inside it, so "C:\apps " pasted would have "C:\apps" made and then
// "C:\apps \鹭汀浏览器" not found. Everything else is used as typed, trailing dots
// included, which Windows treats as it does. The box's text is released as soon as the
// path is joined.
OwnedText BaseDirectory() { return WithoutBlanksAround(GetText(InstallerWindow, 编辑框2).get()); }

OwnedText PathUnderBase(const char* suffix) {
  OwnedText base = BaseDirectory();
  return ConcatText({base.get(), suffix});
}

// One step on disk: a directory made, or with a payload a file written. A step inside a
// directory that could not be made is skipped: its path is not built and its failure is
// the directory's. A damaged installer hands no file to the file system, so the file at
// the path stays as it was. The path of a failed step is kept for its line in the log;
// a done step's path goes at once.
struct Step {
  enum Kind { Directory, File } kind;
  OwnedText path;
  FileError error = kFileDone;
  bool skipped = false;

  bool Done() const { return !skipped && error == kFileDone; }
};

Step TakeStep(const char* suffix, bool inside, const Payload* file = nullptr, bool intact = true) {
  Step step{file == nullptr ? Step::Directory : Step::File, OwnedText{}};
  if (!inside) {
    step.skipped = true;
    return step;
  }
  step.path = PathUnderBase(suffix);
  if (file == nullptr) {
    step.error = CreateOneDirectory(step.path.get());
  } else {
    step.error = intact ? WritePayload(step.path.get(), *file) : kPayloadDamaged;
  }
  if (step.error == kFileDone) step.path = OwnedText{};
  return step;
}

// The log box as this run writes it: the fixed texts, and after a failed step one
// line naming it, its path and the system's reason.
class Log {
 public:
  void Add(const char* text) {
    AppendText(InstallerWindow, 编辑框3, text);
    afterFailure_ = false;
  }
  // A text that continues the line before it, unless that line is a failure's: the
  // failure keeps its own line.
  void Continue(const char* text) { Add(afterFailure_ ? ConcatText({"\r\n", text}).get() : text); }

  void Report(const Step& step) {
    if (step.Done() || step.skipped) return;
    const bool refused = step.error == kDirectoryIsLink || step.error == kDirectoryOfAnotherOwner;
    Fail(refused ? kCannotUse : step.kind == Step::Directory ? "\r\n无法创建目录 " : "\r\n无法写出文件 ",
         step.path.get(), step.error);
  }
  // An existing directory that the installation does not use.
  void Refuse(const char* path, FileError error) { Fail(kCannotUse, path, error); }

  bool Succeeded() const { return failures_ == 0; }

 private:
  static constexpr char kCannotUse[] = "\r\n无法使用已有的目录 ";

  // One line: what failed, the path, and why.
  void Fail(const char* what, const char* path, FileError error) {
    ++failures_;
    OwnedText reason = FileErrorReason(error);
    OwnedText line = ConcatText({what, path, "：", reason.get()});
    AppendText(InstallerWindow, 编辑框3, line.get());
    afterFailure_ = true;
  }

  int failures_ = 0;
  bool afterFailure_ = false;
};

void Progress(Log& log, int position, const char* text) {
  SetPosition(InstallerWindow, 进度条1, position);
  log.Add(text);
}

// Whether every directory of the installation that is there already may be used
// (FileSystem::CheckExistingDirectory), each looked at before anything is written, from
// one read of the base directory. The first that may not is the run's one line.
bool ExistingDirectoriesUsable(Log& log) {
  OwnedText base = BaseDirectory();
  auto usable = [&](const char* suffix) {
    OwnedText path = ConcatText({base.get(), suffix});
    FileError error = CheckExistingDirectory(path.get());
    if (error != kFileDone) log.Refuse(path.get(), error);
    return error == kFileDone;
  };
  for (const char* suffix : kProductDirectories)
    if (!usable(suffix)) return false;
  for (const char* suffix : kPluginDirectories)
    if (!usable(suffix)) return false;
  return true;
}

// The run's last text and the bar's end; only a run without failure enables Next.
void Finish(Log& log) {
  log.Add(log.Succeeded() ? "\r\n完成" : "\r\n安装失败");
  SetPosition(InstallerWindow, 进度条1, 100);
  if (log.Succeeded()) {
    SetDisabled(InstallerWindow, 按钮7, false);
  } else {
    SetProgressFailed(InstallerWindow, 进度条1);
  }
}

}  // namespace

void OnClick按钮6() { InstallPayloads(MainProgramPayload(), SettingsPayload()); }

// Runs to its end whatever fails; every step's result is examined and a failed one is
// logged where its own log text stands. Only a run without failure enables Next.
void InstallPayloads(const Payload& mainProgram, const Payload& homePageSettings) {
  SetCurrentPage(InstallerWindow, 选择夹1, kInstallPage);
  Log log;
  // A directory that is there already as a link, or as another user's, stops the run
  // before anything is made or written.
  if (!ExistingDirectoriesUsable(log)) {
    Finish(log);
    return;
  }
  // Every payload is checked before the first file step: with one of them damaged, the
  // new settings beside the old program would make a mixed installation, so no file is
  // written at all.
  bool intact = Intact(mainProgram) && Intact(homePageSettings);

  // The product directory has no log text of its own: its failure is logged at once.
  Step product = TakeStep(kProductDirectory, true);
  log.Report(product);

  Step program = TakeStep("\\鹭汀浏览器\\quavel.exe", product.Done(), &mainProgram, intact);
  // A compressed main program is checked once more on its decoded bytes, as it is
  // written: damage found there stops the other files as well.
  if (program.error == kPayloadDamaged) intact = false;
  Progress(log, 20, "\r\n正在写出主程序");
  log.Report(program);
  PauseMs(200);

  Step settings = TakeStep("\\鹭汀浏览器\\nelo.ini", product.Done(), &homePageSettings, intact);
  Progress(log, 40, "\r\n正在写出配置文件");
  log.Report(settings);
  PauseMs(200);

  // Created as "Html", written through as "html": the target's names ignore case.
  Step help = TakeStep(kHelpDirectory, product.Done());
  Step helpPage = TakeStep("\\鹭汀浏览器\\html\\Help.html", help.Done(), &homePageSettings, intact);
  Progress(log, 60, "\r\n正在写出帮助文件");
  log.Report(help);
  log.Report(helpPage);
  PauseMs(200);

  // This text continues the help file's line; each plug-in directory's failure follows
  // its own creation.
  log.Continue("正在创建插件目录");
  Step plugins = TakeStep(kPluginDirectory, product.Done());
  log.Report(plugins);
  for (const char* suffix : kPluginDirectories) log.Report(TakeStep(suffix, plugins.Done()));
  PauseMs(200);
  Finish(log);
}
