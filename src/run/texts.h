#pragma once
// Every fixed text of the program: messages, captions, file names, screens.
// Kept together so that their exact wording can be checked at a glance.
#include <string_view>

namespace vorlane::texts {

// ---- run control ---------------------------------------------------------
inline constexpr std::string_view kProgramName = "VORLANE";
inline constexpr std::string_view kUserAbort = "User Abort!";
inline constexpr std::string_view kFilesNotFound = "*** File(s) not Found! ***";
inline constexpr std::string_view kListFileName = "VORLANE.$$$";
inline constexpr std::string_view kCaptureBaseName = "VORLANE.$";
inline constexpr std::string_view kProducingLeafFiles = "  Producing Leaf-files...";
inline constexpr std::string_view kPrinting = "  Printing...";
inline constexpr std::string_view kLeafFilesGenerated = "  Leaf-file(s) generated.";
inline constexpr std::string_view kPrinted = "  Printed.";
inline constexpr std::string_view kCommandShell = "<Command Shell>";
inline constexpr std::string_view kOutOfMemory = "*** Out of Memory! ***";
inline constexpr std::string_view kWaitingForOtherRun =
    "  Waiting for the other VORLANE run in this directory to end...";

// ---- options -------------------------------------------------------------
inline constexpr std::string_view kInvalidOptionOpen = "*** Invalid Option! <";
inline constexpr std::string_view kFrameClose = "> ***";
// The row after an invalid option that an environment variable gave.
inline constexpr std::string_view kFromEnvironmentOpen = "It came from the environment variable ";
inline constexpr std::string_view kFromEnvironmentClose = "; /NE ignores VOR... variables.";
inline constexpr std::string_view kHexInitPairing =
    "*** If either '/HIxx' or '/HRxx' exists, so must the other! ***";
inline constexpr std::string_view kHexSidePairing =
    "*** If either '/H1xx' or '/H2xx' exists, so must the other! ***";
inline constexpr std::string_view kDuplexNeedsSides =
    "*** Duplex-Printing requires both '/H1xx' & '/H2xx'! ***";
inline constexpr std::string_view kColumnsInvalid = "*** Column Parameters Invalid! ***";
inline constexpr std::string_view kMaximumColumnsOpen = "*** Maximum-Columns=<";
inline constexpr std::string_view kLinesInvalid = "*** Line Parameters Invalid! ***";
inline constexpr std::string_view kMaximumLinesOpen = "*** Maximum-Lines=<";
inline constexpr std::string_view kBadCombination = "*** Invalid Combination of Options! ***";
inline constexpr std::string_view kBookNeedsTwoSides = "The '/B' option requires two-sided printing.";
inline constexpr std::string_view kBookOptions = "One of '/S1', '/S2' or '/D' must also be used.";
inline constexpr std::string_view kLeafBufferUsed = "% of the Leaf-Buffer will be used.";
inline constexpr std::string_view kInsufficientMemory = "*** Insufficient Memory Error may Occur! ***";
inline constexpr std::string_view kNoFileDescs = "*** No File Descriptions! ***";
// A side deeper than this cannot be composed; only a very long /CH text gets there.
inline constexpr std::string_view kSideTooDeepOpen = "*** Chr-Hor too long! A side would need <";
inline constexpr std::string_view kSideTooDeepClose = "> Lines (32767 at most). ***";
inline constexpr std::string_view kShellFailed = "*** Command Shell could not be started! ***";
inline constexpr std::string_view kShellNeedsTerminal =
    "*** Command Shell not started: standard input is not a terminal! ***";

// The title line is the program name, the version and this tail.
inline constexpr std::string_view kTitleTail = " - Print Text-file Utility";

// Help screen rows 2 to 20 (row 1 is the title line).
inline constexpr std::string_view kHelpRows[] = {
    " Purpose: Produce compressed, normal or expanded output with optional header,",
    "         multiple pages/side and 2-sides/leaf. Format for left/top hole anchor,",
    "         portrait/landscape, single/duplex printers and reduced white-space.",
    "         Support narrow/normal/wide leafs, parallel/serial/disk-file output.",
    " ",
    "  Syntax: VORLANE [/Options] [FileDesc] [FileDesc]              (WildCards OK!)",
    " ",
    " Options: /A=Append  /NE=No-Env-opt   /IL=Isolate-Leaves /L##=recurse-Level..99",
    "  /?=Help /R=Recurse /ND=No-Delete    /IF=Isolate-Files  /HF#=Hdr-Fmt.......0-4",
    "  /I=Info /V=Verbose /NL=No-LF           /JP=Join-Pages  /LB##=Leaf-Begin.....1",
    "  /M=Mono /8=ASCII-8 /NC=No-CR           /AL=Add-Line#s  /LE##=Leaf-End...32767",
    "  /B=Book /D=Duplex                                      /WC##=Width-Cols....80",
    "  /L=Landscape                     /2C=2-blank-Chars=>1  /WP##=Width-Pages....1",
    "  /S#=Side..2/1/0 /CVx=Chr-Ver..|  /2L=2-blank-Lines=>1  /DL##=Depth-Lines...62",
    " /TS#=Tab-Size..2 /CHx=Chr-Hor..-  /2F=2-blank-Forms=>1  /DP##=Depth-Pages....1",
    " /IFxx=Input-File......repeatable  /NMX=NoMarginXchange  /ML##=Margin-Left....0",
    " /OFxx=Output-File........(LPT1:)  /B2U=Blank2Underline  /MR##=Margin-Right...0",
    " /HIxx=Hex-Init   /H1xx=Hex-side1  /RMO=Row-Major-Order  /MT##=Margin-Top.....0",
    " /HRxx=Hex-Reset  /H2xx=Hex-side2  /RLO=ReversLeafOrder  /MB##=Margin-Bottom..0",
};

// Information screen: the rows after the title line, in this order: the
// introduction, the options that the help screen does not list, this
// machine's devices (built when shown) and the notes. true marks a
// highlighted row. The screen has 25 rows: a new option takes one row of
// kInfoOptionRows, in the help screen's syntax.
struct ScreenRow {
  std::string_view text;
  bool high;
};
inline constexpr ScreenRow kInfoIntroRows[] = {
    {" ", false},
    {" Prints plain text files as several logical pages on each side of paper, to a", false},
    {" printer port, a serial port, a print command or a file. VORLANE /? lists the", false},
    {" options, man vorlane explains them all. Options that /? does not list:", false},
};
inline constexpr std::string_view kInfoOptionRows[] = {
    "  /SHELL=Run-Shell (below), then go on         /FD=accepted, changes nothing",
    "  /CPnnn=Code-Page of the text, 65001=UTF-8    /CP=each file UTF-8, else 437",
    "  /PCnnn=Printer-Code-page (437), not 65001    lacking: ASCII look-alike or ?",
    "  /PDF=PDF pages, not raw bytes (man vorlane)  /PAxx=Paper (A4, LETTER...)",
    "  /FNxx=Font family or file (monospace)        /L=Landscape paper with /PDF",
    "  /TT#=Tab-sTops every # columns (1 to 16)     the later of /TS# and /TT# wins",
};
inline constexpr ScreenRow kInfoMachineHeading = {" On this machine:", true};
inline constexpr ScreenRow kInfoNoteRows[] = {
    {" ", false},
    {" Names ignore case as on DOS. An argument naming an existing file or directory,", false},
    {" or a name in one (docs/*.txt, /tmp/a.txt), keeps its / as directory separator.", false},
    {" CON is the console, NUL is /dev/null, any other /OF name a file. /L turns only", false},
    {" /PDF paper. Options also come from variables named VOR...: /NE ignores them.", false},
};
// The machine rows: "  LPT1:  <what it opens>  <state>", the state ending in
// column 79; a text too long for its room is cut and ends in "...".
inline constexpr std::string_view kInfoShellLabel = "/SHELL";
inline constexpr std::string_view kInfoManualLabel = "Manual";
inline constexpr std::string_view kInfoNotSet = " not set)";
inline constexpr std::string_view kInfoOr = " or ";
inline constexpr std::string_view kInfoExists = "exists";
inline constexpr std::string_view kInfoMissing = "missing";
inline constexpr std::string_view kInfoNewFile = "new file";
inline constexpr std::string_view kInfoCommand = "print command";
inline constexpr std::string_view kInfoCut = "...";
inline constexpr std::string_view kInfoManualByName = "man vorlane: ";
inline constexpr std::string_view kInfoManualByPath = "man -l ";
inline constexpr std::string_view kInfoManualMissing = "not beside the program: see README.md";

// ---- output device -------------------------------------------------------
inline constexpr std::string_view kHexStringOpen = "*** Hex-String <";
inline constexpr std::string_view kHexStringClose = "> is Invalid! ***";
inline constexpr std::string_view kOutputDeviceInvalid = "*** Output-device invalid! ***";
inline constexpr std::string_view kDeviceOpenOpen = "*** Error on Device Open! <";
inline constexpr std::string_view kStandardOutput = "standard output";  // where "CON" prints
inline constexpr std::string_view kDeviceOutputOpen = "*** Error on Device Output! <";
inline constexpr std::string_view kOutputIsInputOpen = "*** Output File is also an Input File! <";
// The row after a failed open of the output device.
inline constexpr std::string_view kTried = "Tried ";
inline constexpr std::string_view kReasonSeparator = ": ";
inline constexpr std::string_view kChooseAnotherOpen = "; /OF or ";
inline constexpr std::string_view kChooseAnotherClose = "=... chooses another.";
inline constexpr std::string_view kSerialPortForms =
    "Write a serial port as COM1:, COM1:9600N81 or COM1:19200,N,8,1 (COM1 or COM2).";
inline constexpr std::string_view kFileOpen = "*** File-<";
inline constexpr std::string_view kNotFoundClose = "> NOT Found! ***";
inline constexpr std::string_view kXOff = "X-Off ";
inline constexpr std::string_view kErrNbr = "=ErrNbr";
inline constexpr std::string_view kErrLin = " 0=ErrLin";
inline constexpr std::string_view kErDevOpen = "=ERDEV, <";
inline constexpr std::string_view kErDevClose = ">";
inline constexpr std::string_view kCtsOpenTimeout = "CTS Clear-To-Send Time-out!";
inline constexpr std::string_view kDsrOpenTimeout = "DSR Data-Set-Ready Time-out!";
inline constexpr std::string_view kDcdOpenTimeout = "DCD Data-Carrier-Detect Time-out!";
inline constexpr std::string_view kNoCts = "No CTS!";
inline constexpr std::string_view kNoDsr = "No DSR!";
inline constexpr std::string_view kNoDcd = "No DCD!";
inline constexpr std::string_view kSerialTimeoutName = "COM";
// The /OF serial form: the field lines and the error display.
inline constexpr std::string_view kPortOpen = "Port<";
inline constexpr std::string_view kPortClose = "> is invalid!";
inline constexpr std::string_view kSpeedOpen = "Speed <";
inline constexpr std::string_view kParityOpen = "Parity <";
inline constexpr std::string_view kDataBitsOpen = "Data-bits <";
inline constexpr std::string_view kStopBitsOpen = "Stop-bits <";
inline constexpr std::string_view kFieldClose = "> invalid!";
inline constexpr std::string_view kSpeedList = " 9600 4800 2400 1800 1200 600 300  150  110  75  ";
inline constexpr std::string_view kSerialOptions = ",BIN,RB512,TB512,CD5000,CS5000,DS5000,OP10000";
inline constexpr std::string_view kFormatRows[] = {
    " ",
    "Format...       (ie, COM1:9600N81)",
    " ",
    "COM#:SpeedParityData-BitsStop-Bits",
    "COM1: 9600     N        8        1",
    "COM2: 4800     E        7        2",
    "      2400     O        6",
    "      1800     S        5",
    "      1200     M",
    "       600",
    "       300",
    "       150",
    "       110",
    "        75",
};

// ---- PDF output ----------------------------------------------------------
inline constexpr std::string_view kFontOpen = "*** Font <";
inline constexpr std::string_view kFontNotFoundClose = "> not Found! ***";
inline constexpr std::string_view kFontNotTrueTypeClose = "> has no TrueType Outlines! ***";
inline constexpr std::string_view kDefaultFontFamily = "monospace";
// The PDF back end's module could not be loaded: the loader's reason.
inline constexpr std::string_view kPdfModuleOpen = "*** PDF Module not Loaded! <";
inline constexpr std::string_view kPdfModuleClose = "> ***";
// The document title: the names of the files printed, the rest counted.
inline constexpr std::string_view kTitleSeparator = ", ";
inline constexpr std::string_view kTitleMoreOpen = " and ";
inline constexpr std::string_view kTitleMoreClose = " more";

// ---- file selection ------------------------------------------------------
inline constexpr std::string_view kAdditionalParameters = "Additional Parameters ";
inline constexpr std::string_view kDirCommand = "dir ";
inline constexpr std::string_view kDirAllFiles = "*.*";
inline constexpr std::string_view kDirAppendTo = " >> ";
inline constexpr std::string_view kDirectoryOf = " Directory of ";
inline constexpr std::string_view kHeaderMark = "Directory of ";
inline constexpr std::string_view kDirMark = "<DIR>";
inline constexpr std::string_view kListingFileNotFound = "File Not Found";
// The file description, and the list-file record, that stand for standard
// input; no listed path is without a directory. The name its pages show.
inline constexpr std::string_view kStandardInputDesc = "-";
inline constexpr std::string_view kStandardInputName = "(standard input)";
inline constexpr std::string_view kInputFilesTooDeepOpen = "*** Input-files nested too deeply! <";
inline constexpr std::string_view kParameterLineTooLongOpen =
    "*** Parameter line too long (32767 at most)! <";
// Rows that tell of what the selection left out; the rest is printed and the
// run ends with status 255.
inline constexpr std::string_view kDescNotFoundOpen = "*** File(s) not Found! <";
inline constexpr std::string_view kDirectoryNotReadableOpen = "*** Directory not Readable! <";
inline constexpr std::string_view kPathTooLongOpen = "*** Path too Long! <";
inline constexpr std::string_view kNameNotSupportedOpen = "*** Name not Supported! <";

// ---- text input and pages ------------------------------------------------
inline constexpr std::string_view kPreviousLineSentinel = "*** Previous Line ***";
inline constexpr std::string_view kNextLineSentinel = "*** Next Line ***";
inline constexpr std::string_view kLastLineSentinel = "*** Do NOT Use! (Last Line +1) ***";
inline constexpr std::string_view kReadErrorOpen = "*** Error on File Read! <";
// The PDF output's character table had no byte for some characters.
inline constexpr std::string_view kCharacterTableFullOpen = "*** ";
inline constexpr std::string_view kCharacterTableFullClose =
    " Character(s) printed as ASCII or '?': over 128 kinds, or wide! ***";

// ---- leaf composition and printing ---------------------------------------
inline constexpr std::string_view kLeafCaption = " Leaf Page";
inline constexpr std::string_view kSideCaption = " S";
inline constexpr std::string_view kOccupiedCellOpen = "*** OupAry$(";
inline constexpr std::string_view kOccupiedCellClose = ") is NOT empty! ***";
inline constexpr std::string_view kLeafFilesPrinted = "  Leaf-file(s) Printed.";
inline constexpr std::string_view kLeafFileNameStem = "VOR00000.$$";  // + side digit
inline constexpr std::string_view kPrintingLeafFilesOpen = "  Printing Leaf-files <Leaf";
inline constexpr std::string_view kPrintingLeafFilesSide = " Side";
inline constexpr std::string_view kPrintingLeafFilesClose = ">...";
inline constexpr std::string_view kFieldLeaf = "=Leaf";
inline constexpr std::string_view kFieldSide = "=Side";
inline constexpr std::string_view kFieldPage = "=Page";
inline constexpr std::string_view kFieldLine = "=Line";
inline constexpr std::string_view kFieldAverage = "=Avg";
inline constexpr std::string_view kFieldMaximum = "=Max";

}  // namespace vorlane::texts
