#include "files/listing_line.h"

#include "host/directory_listing.h"
#include "run/texts.h"
#include "run/blanks.h"

namespace vorlane {
namespace {

// Splits the rest of an entry after its third word (size, date, time): what
// follows is the escaped real name of a long entry.
void SplitLongName(std::string_view rest, std::string_view* classic, std::string_view* longName) {
  size_t pos = 0;
  for (int word = 0; word < 3; ++word) {
    pos = rest.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) {
      *classic = rest;
      *longName = {};
      return;
    }
    pos = rest.find(' ', pos);
    if (pos == std::string_view::npos) {
      *classic = rest;
      *longName = {};
      return;
    }
  }
  *longName = TrimBlanks(rest.substr(pos));
  *classic = longName->empty() ? rest : rest.substr(0, pos);
}

bool HoldsMarker(std::string_view line) {
  for (char c : line)
    if (c == 'a' || c == 'p') return true;
  return false;
}

}  // namespace

ListingLine ClassifyListingLine(std::string_view line) {
  ListingLine out;
  size_t header = line.find(texts::kHeaderMark);
  if (header != std::string_view::npos) {
    out.kind = ListingKind::kHeader;
    out.directory = TrimBlanks(line.substr(header + texts::kHeaderMark.size()));
    return out;
  }
  bool entryForm = line.size() >= 39 && line.find(':') != std::string_view::npos &&
                   line.find('-') != std::string_view::npos && HoldsMarker(line);
  if (!entryForm) return out;
  std::string_view classic, longName;
  SplitLongName(line.substr(12), &classic, &longName);
  out.longName = UnescapeListedName(longName);
  if (line.find(texts::kDirMark) != std::string_view::npos) {
    out.kind = ListingKind::kSubdirectory;
    out.name = TrimBlanks(line.substr(0, 8));
    out.ext = TrimBlanks(line.substr(9, 3));
    return out;
  }
  out.kind = ListingKind::kFile;
  out.name = line.substr(0, 8);
  out.ext = line.substr(9, 3);
  out.rest = classic;
  return out;
}

std::string ComposeRecord(std::string_view directory, const ListingLine& entry) {
  std::string record;
  // Room for the plain case in one allocation; escapes only add to it.
  record.reserve(directory.size() + entry.name.size() + entry.longName.size() + entry.ext.size() +
                 entry.rest.size() + 5);
  record += EscapeListedName(directory);
  if (entry.longName.empty()) {
    record += TrimTrailingBlanks(entry.name);
    record += '.';
    record += TrimTrailingBlanks(entry.ext);
  } else {
    // A name without a dot gets one, as "README" becomes "README.": the
    // dot is always there and an empty extension follows it.
    record += EscapeListedName(entry.longName);
    if (entry.longName.find('.') == std::string::npos) record += '.';
  }
  record += "  ";
  record += entry.rest;
  return record;
}

}  // namespace vorlane
