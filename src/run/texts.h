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
inline constexpr std::string_view kTooManyTokens = "*** Too many Options or File Descriptions (999 at most)! ***";
inline constexpr std::string_view kTooManyFileDescs = "*** Too many File Descriptions (210 at most)! ***";

// ---- options -------------------------------------------------------------
inline constexpr std::string_view kInvalidOptionOpen = "*** Invalid Option! <";
inline constexpr std::string_view kFrameClose = "> ***";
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

// ---- output device -------------------------------------------------------
inline constexpr std::string_view kHexStringOpen = "*** Hex-String <";
inline constexpr std::string_view kHexStringClose = "> is Invalid! ***";
inline constexpr std::string_view kOutputDeviceInvalid = "*** Output-device invalid! ***";
inline constexpr std::string_view kDeviceOpenOpen = "*** Error on Device Open! <";
inline constexpr std::string_view kDeviceOutputOpen = "*** Error on Device Output! <";
inline constexpr std::string_view kFileOpen = "*** File-<";
inline constexpr std::string_view kNotFoundClose = "> NOT Found! ***";
inline constexpr std::string_view kXOff = "X-Off ";

// ---- file selection ------------------------------------------------------
inline constexpr std::string_view kAdditionalParameters = "Additional Parameters ";

// ---- text input and pages ------------------------------------------------
inline constexpr std::string_view kPreviousLineSentinel = "*** Previous Line ***";
inline constexpr std::string_view kNextLineSentinel = "*** Next Line ***";
inline constexpr std::string_view kLastLineSentinel = "*** Do NOT Use! (Last Line +1) ***";

// ---- leaf composition and printing ---------------------------------------
inline constexpr std::string_view kLeafCaption = " Leaf Page";
inline constexpr std::string_view kSideCaption = " S";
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
