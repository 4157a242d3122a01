#pragma once
// The program's own "dir": lists one directory into a capture file in the
// classic listing layout, so no shell ever sees a path the user typed.
//
// Layout of an entry line (columns 1-based):
//   1-8 name, 10-12 extension, 13-22 size right-aligned (" <DIR>" for a
//   directory; a larger size widens the line), 24-31 date mm-dd-yy,
//   34-39 time h:mm with "a" or "p", right-aligned.
// Names that fit 8.3 stand in columns 1-12 with their real case. Any other
// name (longer parts, several dots, a leading dot, a trailing dot, a blank,
// or one of % < >) gets an upper-case alias such as CHAPTE~1 in columns 1-12
// and its real name, escaped, as one more word after the time:
//   CHAPTE~1 TXT        123 01-15-24   9:30a chapter-one.txt
// The escape is %XX (hex) for a blank, "%", "<" and ">", so the word never
// holds a blank and no name can pass for a header or a "<DIR>"; and for the
// dot a name ends with ("mk." is "mk%2E"), which a record would take for the
// dot it adds to a name without an extension.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/temporary_files.h"

namespace vorlane {

struct ListedEntry {
  std::string name;  // real name, as the directory holds it
  bool directory = false;
  int64_t size = 0;    // [bytes]
  ClockTime modified;  // local time
};

/// True for a name that stands in the 8+3 columns as it is.
bool FitsShortName(std::string_view name);

/// Escapes a real name for the listing and the list file (see above).
std::string EscapeListedName(std::string_view name);
/// Undoes EscapeListedName; text that is no escape stays as it is.
std::string UnescapeListedName(std::string_view text);

/// True for the program's own temporary files, which are never listed:
/// VORLANE.$$$, VORLANE.$nn and the leaf files VOR?????.$$? (any case).
bool IsOwnTemporaryFile(std::string_view name);

/// Something a listing left out: an entry, or the directory itself (name "").
struct ListingOmission {
  enum Reason {
    kUnreadable,      // the directory cannot be opened or read
    kPathTooLong,     // the path is too long to open
    kNameNotListable  // a tab, line feed or other control byte, or "\", in the name
  };
  Reason reason;
  std::string path;  // host form: the directory, or the directory, "/" and the name
  std::string name;  // the entry's real name; "" for the directory itself
  bool directory = false;
};

/// Sorts the entries ("." and ".." first, then by the name folded to upper
/// case, ties by bytes) and formats one line per entry, without line ends.
std::vector<std::string> FormatListingLines(std::vector<ListedEntry> entries);

/// The listing of a directory and what it leaves out.
struct DirectoryListing {
  std::string text;                      // lines ended by CR LF
  std::vector<ListingOmission> omitted;  // in listing order
};

/// Lists a directory (DOS path; "" or "X:" is the current directory). A
/// header " Directory of " + absolute path in "\" form comes first; a
/// directory that cannot be read gives "File Not Found". Symbolic links to
/// directories and devices are left out silently; names holding "\" or
/// control bytes, and files whose path is too long to open, are left out
/// and told in omitted, as is the directory itself when it cannot be listed.
DirectoryListing ListDirectory(std::string_view dosDirectory);

/// Appends text to the capture file, one of this run's temporary files.
/// Returns 0 or the error number.
int AppendToCapture(TemporaryFiles& temporaries, std::string_view captureName,
                    std::string_view text);

/// ListDirectory appended to the capture file, its omissions added to
/// *omitted; nothing is listed when the capture file cannot be opened.
/// Returns 0 or the error number of the capture file.
int AppendDirectoryListing(std::string_view dosDirectory, TemporaryFiles& temporaries,
                           std::string_view captureName,
                           std::vector<ListingOmission>* omitted = nullptr);

}  // namespace vorlane
