#include "run/main_sequence.h"

#include <string>

#include "device/failure_handlers.h"
#include "device/output_device.h"
#include "device/pdf_output.h"
#include "files/file_descs.h"
#include "files/list_entry.h"
#include "leaf/leaf_file.h"
#include "leaf/leaf_geometry.h"
#include "leaf/leaf_printer.h"
#include "leaf/verbose_display.h"
#include "options/option_sources.h"
#include "options/screens.h"
#include "options/validation.h"
#include "run/console.h"
#include "run/texts.h"
#include "text/block_line_reader.h"
#include "text/line_transform.h"
#include "text/page_builder.h"

namespace vorlane {
namespace {

// The line loop of one open text file. Returns when the file is done; sets
// *passOver when the current leaf has passed LeafEnd.
void PrintTextFile(RunState& s, bool* passOver) {
  LineWindow& w = s.window;
  while (true) {
    PollAbort(s);
    s.run.SkipLine = 0;
    ReadNextLine(s);
    if (w.ReaderState < 0) {
      w.ReaderState = 0;  // the priming read only filled the look-ahead
      continue;
    }
    TransformLine(s);
    if (!s.run.SkipLine) HandleFormFeeds(s);
    if (s.run.SkipLine) {
      // A dropped last line ends the file there: reading on would print the
      // end-of-file sentinel as text.
      if (w.ReaderState > 0) {
        EndTextFile(s);
        return;
      }
      continue;
    }
    PlaceLine(s);
    if (w.ReaderState > 0) {
      EndTextFile(s);
      return;
    }
    if (s.page.LeafNo > s.settings.LeafEnd) {
      EndTextFile(s);
      *passOver = true;
      return;
    }
  }
}

}  // namespace

void FirstPass(RunState& s) {
  std::string record;
  while (true) {
    PollAbort(s);
    if (s.page.LeafNo > s.settings.LeafEnd) return;
    if (!s.lists.listReader.ReadLine(record)) return;
    if (!ParseListEntry(s, record)) continue;
    OpenTextFile(s);
    ++s.run.FileCount;
    NoteTitleFile(s);
    s.window.LineNum = 0;
    bool passOver = false;
    PrintTextFile(s, &passOver);
    if (passOver) return;
  }
}

namespace {

void EndOfRun(RunState& s) {
  const Settings& o = s.settings;
  s.lists.listReader.Close();
  if (!o.NoDelete) IgnoreError(RemoveFile(texts::kListFileName));
  PollAbort(s);
  WriteLeaf(s);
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
  ValidateSettings(s);
  PreparePdf(s);
  AllocateSideBuffer(s);
  PollAbort(s);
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
  if (int error = s.lists.listReader.Open(texts::kListFileName)) OpenFailed(s, error);
  OpenOutputDevice(s);
  if (s.settings.Verbose) {
    s.con.Write(s.settings.IsolateLeaves ? texts::kProducingLeafFiles : texts::kPrinting);
    ClearToEnd(s);
    s.con.NewLine();
  }
  s.sides.RowsUsed[1] = s.sides.RowsUsed[2] = 0;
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
      MainSequence(s);
    } catch (const ProgramEnd& e) {
      end = e;
    }
  }  // channel 3 closed, a print command ended, before the process ends
  if (end.signal) host.EndBySignal(end.signal);
  return end.status;
}

}  // namespace vorlane
