#pragma once
// One line of directory output as the expansion sees it, and the list-file
// record made from a file entry.
#include <string>
#include <string_view>

namespace vorlane {

enum class ListingKind { kOther, kHeader, kSubdirectory, kFile };

// The views point into the line classified, which must outlive them.
struct ListingLine {
  ListingKind kind = ListingKind::kOther;
  std::string_view directory;  // header: the directory named, trimmed
  // Entries: the name field (columns 1-8) and the extension field (10-12);
  // blank-padded as they stand for a file, trimmed for a subdirectory.
  std::string_view name, ext;
  // File entry: column 13 to the end of the time word (size, date, time).
  std::string_view rest;
  // The real name when the entry carries one after the time (names that do
  // not fit 8.3); "" otherwise.
  std::string longName;
};

/// Kind and fields of one line of directory output.
ListingLine ClassifyListingLine(std::string_view line);

/// The real name of an entry: its long name, or the 8.3 fields trimmed and
/// joined by a dot (no dot without an extension).
std::string RealName(const ListingLine& entry);

/// The list-file record of a file entry found in directory (ending in "\"):
/// directory + name + "." + extension + two blanks + rest, no line end.
/// Blanks, "%", "<" and ">" of the directory and of a long name are escaped
/// so that the path stays the record's first word, and so is the dot a real
/// name ends with: "mk." travels as "mk%2E", while "mk" gets the record's
/// dot, "mk.", which ParseListEntry drops again.
std::string ComposeRecord(std::string_view directory, const ListingLine& entry);

}  // namespace vorlane
