/*
 * Turns the parsed options into consistent settings, geometry and control bytes in the run state,
 * or ends the program with status 255. The steps run in a fixed order: control strings, output
 * file, geometry, buffer estimate, file descriptions. The first fatal fault is the one the user
 * sees, so moving a check changes which message appears. The exit helpers do not return, so
 * ValidateSettings goes on without testing for failure.
 */
#include "options/validation.h"

#include <cmath>
#include <string>

#include "device/hex_string.h"
#include "device/out_file.h"
#include "options/geometry.h"
#include "options/option_sources.h"
#include "run/blanks.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {
namespace {

[[noreturn]] void AlertAndExit(RunState& s, std::string_view message) {
  SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
  s.con.Write(message);
  s.con.Write("\a");
  s.con.NewLine();
  ExitProgram(s, 255);
}

[[noreturn]] void FailAndExit(RunState& s, std::string_view message) {
  s.con.WriteLine(message);
  ExitProgram(s, 255);
}

[[noreturn]] void LimitAndExit(RunState& s, std::string_view open, long limit,
                               std::string_view close) {
  s.con.Write(open);
  s.con.Write(std::to_string(limit));
  s.con.WriteLine(close);
  ExitProgram(s, 255);
}

}  // namespace

void ValidateSettings(RunState& s) {
  Settings& o = s.settings;
  Geometry& g = s.geometry;
  ControlBytes& c = s.control;

  s.con.EraseToEnd(79);
  s.con.MoveToColumn(1);
  if (o.Verbose) {
    s.con.Write(s.options.ProgramPath);
    s.con.Write(" ");
    s.con.WriteLine(TypedSlashes(TrimBlanks(s.options.ParsedLine), s.host.Start().args));
  }

  c.InitBytes = DecodeHexString(s, o.HexInit);
  c.ResetBytes = DecodeHexString(s, o.HexReset);
  c.Side1Bytes = DecodeHexString(s, o.HexSide1);
  c.Side2Bytes = DecodeHexString(s, o.HexSide2);
  // Pairing is judged on the decoded bytes, so a string that decodes to nothing counts as absent:
  // /HI1B4 with /HR1B reports the bad string first and then fails here.
  if (c.InitBytes.empty() != c.ResetBytes.empty()) AlertAndExit(s, texts::kHexInitPairing);
  if (c.Side1Bytes.empty() != c.Side2Bytes.empty()) AlertAndExit(s, texts::kHexSidePairing);
  // A PDF marks its sides itself: the side strings are for raw printers.
  if (o.Duplex && !o.Pdf && (c.Side1Bytes.empty() || c.Side2Bytes.empty())) {
    AlertAndExit(s, texts::kDuplexNeedsSides);
  }

  NormaliseOutFile(s);

  // The geometry is derived in one step; its first failed check is reported
  // here, where the checks stand in the order of validation.
  DerivedGeometry d = DeriveGeometry(o);
  // o and g are references into the run state, so the corrected values are stored there even when
  // a fault follows.
  o = d.settings;
  g = d.geometry;
  switch (d.fault) {
    case GeometryFault::kNone: break;
    case GeometryFault::kColumnsInvalid: FailAndExit(s, texts::kColumnsInvalid);
    case GeometryFault::kTooManyColumns:
      LimitAndExit(s, texts::kMaximumColumnsOpen, kMaxColumns, texts::kFrameClose);
    case GeometryFault::kLinesInvalid: FailAndExit(s, texts::kLinesInvalid);
    case GeometryFault::kTooManyLines:
      LimitAndExit(s, texts::kMaximumLinesOpen, kMaxLines, texts::kFrameClose);
    // The number shown is the depth the side would need, not the limit: /DP3 with a ChrHor of
    // 16400 characters gives 3 x 10 + 2 x 16400 = 32830.
    case GeometryFault::kSideTooDeep:
      LimitAndExit(s, texts::kSideTooDeepOpen, d.sideRows, texts::kSideTooDeepClose);
    case GeometryFault::kBookOneSided:
      s.con.Write(texts::kBadCombination);
      s.con.Write("\a");
      s.con.NewLine();
      s.con.WriteLine(texts::kBookNeedsTwoSides);
      s.con.WriteLine(texts::kBookOptions);
      ExitProgram(s, 255);
  }

  const long free = kLeafStoreCapacity;
  if (o.Verbose) {
    // Rounded down: 80 x 62 = 4960 of 168000 characters is 2.95 percent, shown as 2.
    double percent = std::floor(100.0 * static_cast<double>(g.LeafBufferNeed) / free);
    s.con.Write(std::to_string(static_cast<long>(percent)));
    s.con.Write(texts::kLeafBufferUsed);
    ClearToEnd(s);
    s.con.NewLine();
  }
  // A warning, not an exit: the colours are put back and validation goes on.
  if (free < g.LeafBufferNeed) {
    SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
    s.con.WriteLine(texts::kInsufficientMemory);
    SetColor(s, s.colors.ColorNormal, s.colors.ColorBack);
  }

  if (s.options.FileDescs.empty()) FailAndExit(s, texts::kNoFileDescs);
}

}  // namespace vorlane
