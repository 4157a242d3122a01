#include "run/main_sequence.h"

#include <new>
#include <stdexcept>
#include <string>

#include "device/failure_handlers.h"
#include "device/output_device.h"
#include "device/pdf_output.h"
#include "files/file_descs.h"
#include "files/list_entry.h"
#include "host/file_system.h"
#include "leaf/leaf_file.h"
#include "leaf/leaf_printer.h"
#include "leaf/verbose_display.h"
#include "options/option_sources.h"
#include "options/screens.h"
#include "options/validation.h"
#include "run/console.h"
#include "run/text_codes.h"
#include "run/texts.h"

namespace vorlane {
namespace {

constexpr int kLockPollMs = 100;  // [ms] between looks at a directory another run holds

[[noreturn]] void ReadFailed(RunState& s, int errorNumber) {
  if (s.con.Column() > 1) s.con.NewLine();
  s.con.Write(texts::kReadErrorOpen);
  s.con.Write(DisplayPath(s.entry.EntryPath));
  s.con.Write(texts::kFrameClose);
  s.con.Write("\a");
  s.con.NewLine();
  s.con.Write(" " + std::to_string(errorNumber) + std::string(texts::kErrNbr) +
              std::string(texts::kErrLin));
  ExitProgram(s, 255);
}

}  // namespace

void OpenTextFile(RunState& s) {
  const CurrentEntry& e = s.entry;
  s.output.CurrentOpenName = DisplayPath(e.EntryPath);
  s.textFile.Close();
  ByteSource* text = &s.textFile;
  if (e.standardInput)
    text = &s.host.StandardInput();
  else if (int error = s.textFile.OpenRegular(e.EntryPath))
    OpenFailed(s, error);
  if (s.settings.Verbose) ShowFileRow(s);
  if (int error = OpenTextCodes(s, text)) ReadFailed(s, error);
  s.engine.OpenTextFile(*text, TitleOfEntry(s), s.textDecoder ? &*s.textDecoder : nullptr);
  s.run.StatColumn = 0;
}

bool PrintTextFile(RunState& s) {
  const PageEngine::FileEnd end = s.engine.PrintTextFile();
  if (end == PageEngine::FileEnd::kReadFailed) ReadFailed(s, s.engine.ReadError());
  EndTextFile(s);
  return end != PageEngine::FileEnd::kPastLeafEnd;
}

void FirstPass(RunState& s) {
  std::string record;
  while (true) {
    PollAbort(s);
    if (s.engine.page().LeafNo > s.settings.LeafEnd) return;
    if (!s.lists.listReader.ReadLine(record)) return;
    if (!ParseListEntry(s, record)) continue;
    OpenTextFile(s);
    ++s.run.FileCount;
    NoteTitleFile(s);
    if (!PrintTextFile(s)) return;
  }
}

namespace {

// Runs in one directory share the names of their temporary files: a second
// run waits until the first is over.
void LockRunDirectory(RunState& s) {
  DirectoryLock::State state = s.directoryLock.TryLock();
  if (state != DirectoryLock::State::kBusy) return;
  if (s.con.Column() > 1) s.con.NewLine();
  s.con.WriteLine(texts::kWaitingForOtherRun);
  s.con.Flush();
  while (state == DirectoryLock::State::kBusy) {
    PollAbort(s);
    state = s.directoryLock.WaitAndTry(kLockPollMs);
  }
  PollAbort(s);
}

// No memory for what the run needs next: it ends like any failed step, with
// its message and its temporary files removed.
[[noreturn]] void OutOfMemory(RunState& s) {
  // A row left at column 1 (the verbose directory command) is cleared: the
  // message stands alone.
  if (s.con.Column() > 1)
    s.con.NewLine();
  else
    ClearLine(s);
  SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
  s.con.Write(texts::kOutOfMemory);
  s.con.Write("\a");
  s.con.NewLine();
  ExitProgram(s, 255);
}

void EndOfRun(RunState& s) {
  const Settings& o = s.settings;
  s.lists.listReader.Close();
  if (!o.NoDelete) IgnoreError(s.temporaries.Remove(texts::kListFileName));
  PollAbort(s);
  s.engine.WriteLeaf();
  if (!o.IsolateLeaves) {
    FlowControlWait(s);
    WriteOutput(s, s.control.ResetBytes);
  }
  FlowControlWait(s);
  CloseOutput(s);
  if (o.Verbose) {
    s.con.MoveToColumn(1);
    s.con.EraseToEnd(80);
    s.con.MoveToColumn(1);
    s.con.WriteLine(o.IsolateLeaves ? texts::kLeafFilesGenerated : texts::kPrinted);
  }
  if (o.IsolateLeaves) {
    PollAbort(s);
    if (s.geometry.Sides == 2) CompleteLastBackSide(s);
    PrintLeafFiles(s);
  }
  WarnOfCharacterTable(s);
  if (s.run.FileCount < 1) {
    SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
    s.con.Write(texts::kFilesNotFound);
    s.con.Write("\a");
    s.con.NewLine();
    ExitProgram(s, 255);
  }
  ExitProgram(s, s.run.Warnings > 0 ? 255 : 0);
}

}  // namespace

void MainSequence(RunState& s) {
  // Start-up.
  InstallAbortTraps(s);
  ConsoleSetup(s);
  BuildScreens(s);

  // Option phase: early dispatch and parse passes until the settings are final.
  CollectOptions(s);
  PollAbort(s);

  // Preparation.
  PrepareTextCodes(s);
  ValidateSettings(s);
  PreparePdf(s);
  s.engine.AllocateSideBuffer();
  PollAbort(s);
  LockRunDirectory(s);
  ExpandFileDescs(s);
  PollAbort(s);
  if (s.lists.listWriter) {
    int error = s.lists.listWriter->Close();
    s.lists.listWriter.reset();
    if (error) {
      s.output.CurrentOpenName = std::string(texts::kListFileName);
      OpenFailed(s, error);
    }
  }
  s.output.CurrentOpenName = std::string(texts::kListFileName);
  if (int error = s.temporaries.OpenToRead(texts::kListFileName, s.lists.listReader))
    OpenFailed(s, error);
  OpenOutputDevice(s);
  if (s.settings.Verbose) {
    s.con.Write(s.settings.IsolateLeaves ? texts::kProducingLeafFiles : texts::kPrinting);
    ClearToEnd(s);
    s.con.NewLine();
  }
  s.engine.sides().RowsUsed[1] = s.engine.sides().RowsUsed[2] = 0;
  s.run.LastDirShown.clear();
  s.run.FileCount = 0;

  FirstPass(s);
  EndOfRun(s);
}

int RunProgram(Host& host) {
  ProgramEnd end{0};
  {
    RunState s(host);
    try {
      try {
        MainSequence(s);
      } catch (const std::bad_alloc&) {
        OutOfMemory(s);
      } catch (const std::length_error&) {  // a request larger than any allocation
        OutOfMemory(s);
      }
    } catch (const ProgramEnd& e) {
      end = e;
    } catch (const std::bad_alloc&) {
      // Not even the message could be shown; the files still go.
      if (!s.settings.NoDelete) s.temporaries.RemoveAll();
      end = ProgramEnd{255};
    }
  }  // channel 3 closed, a print command ended, before the process ends
  if (end.signal) host.EndBySignal(end.signal);
  return end.status;
}

}  // namespace vorlane
