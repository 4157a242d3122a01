#pragma once
// Every option value of a run, with its default. Rebuilt by each parse pass,
// corrected by validation, read-only afterwards.
#include <string>
#include <vector>

namespace vorlane {

/// LeafEnd after validation when no last leaf was set.
constexpr int kNoLastLeaf = 0x7fffffff;
/// CodePage for /CP alone: each file is read as UTF-8 when it is UTF-8, else as 437.
constexpr int kDetectCodePage = -1;

struct Settings {
  // Flags: 1 for true, 0 for false.
  int Help = 0, Info = 0, Ascii8 = 0, Append = 0, Book = 0, Duplex = 0, Recurse = 0;
  int Verbose = 0, Mono = 0, TwoBlankForms = 0, TwoBlankLines = 0, TwoBlankChars = 0;
  int IsolateFiles = 0, IsolateLeaves = 0, JoinPages = 0, AddLineNums = 0, NoEnvOpt = 0;
  int NoDelete = 0, NoCR = 0, NoLF = 0, Blank2Underline = 0, RowMajorOrder = 0;
  int ReverseLeafOrder = 0, NoMarginXchange = 0, Landscape = 0;
  int Pdf = 0;  // /PDF: PDF pages instead of raw printer bytes

  int SideSelect = 0;
  int TabSize = 2;   // [blanks per tab]
  int TabStops = 0;  // /TT: [columns] from one tab stop to the next; 0: TabSize blanks
  int HdrFmt = 4;
  int RecurseLevel = 99;               // [directory levels]
  int LeafBegin = 1, LeafEnd = 32767;  // [leaves]
  int WidthCols = 80;                  // [columns of a side]; TextCols after validation
  int WidthPages = 1;                  // [pages across]
  int DepthLines = 62;                 // [lines of a side]; TextLines after validation
  int DepthPages = 1;                  // [pages down]
  int MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0;  // [columns/lines]

  std::string OutFile = "LPT1:";  // upper case; the open text after validation
  // The /OF text in the case the user typed, never normalised: only for
  // creating a new output file under the spelling the user gave.
  std::string OutFileTyped = "LPT1:";
  std::string ChrHor = "-";
  std::string ChrVer = "|";
  std::string HexInit, HexReset, HexSide1, HexSide2;
  std::string PaperSize;  // /PA: a paper name, upper case; empty: the system's
  // /FN: a font family or font file, in the case typed; empty: monospace.
  std::string FontNameTyped;

  // Code pages by their DOS and Windows numbers (65001 is UTF-8); 0 when not given.
  int CodePage = 0;         // /CP: the text's; kDetectCodePage for /CP alone
  int PrinterCodePage = 0;  // /PC: the printer's
};

/// An environment variable that gave options, and how many tokens it gave.
struct EnvOrigin {
  std::string name;
  size_t tokens = 0;
};

/// The option text of the passes and what the verbose echo shows.
struct OptionText {
  std::string OptionLine;
  std::string EnvOptions;
  std::string ParsedLine;
  std::string ProgramPath;
  std::vector<std::string> Tokens;     // any number, as memory allows
  std::vector<std::string> FileDescs;  // upper-cased; any number
  int Passes = 0;                      // parse passes run so far
  // The environment's variables in order; their tokens lead the token list
  // of the pass numbered EnvPass (0: no such pass yet).
  std::vector<EnvOrigin> EnvOrigins;
  int EnvPass = 0;
  // The same texts in the case typed (only a-z differ, so positions line up);
  // they give the /OF text its typed spelling.
  std::string OptionLineTyped;
  std::string EnvOptionsTyped;
  std::string ParsedLineTyped;
  std::vector<std::string> TokensTyped;  // parallel to Tokens during a pass
  std::vector<std::string> FileDescsTyped;  // parallel to FileDescs
};

/// Values derived once by validation [columns, lines, bytes].
struct Geometry {
  int TextCols = 0, TextLines = 0, PageCols = 0, PageLines = 0, Sides = 1;
  struct Margins {
    int left = 0, right = 0, top = 0, bottom = 0;
  };
  Margins SideMargins[3];  // index 1 and 2
  std::string LineEnd = "\r\n";
  long LeafBufferNeed = 0;  // [characters]
  // Rows of a side: D x PageLines + (D - 1) x length of ChrHor. At most
  // TextLines, except where PageLines was raised to its floor of 10. The side
  // buffer needs max(SideRows, TextLines) rows: the full-depth separators of
  // a side run down TextLines rows, which can be a few more than SideRows.
  int SideRows = 0;
};

/// Decoded printer control strings.
struct ControlBytes {
  std::string InitBytes, ResetBytes, Side1Bytes, Side2Bytes;
};

}  // namespace vorlane
