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

std::string RealName(const ListingLine& entry) {
  if (!entry.longName.empty()) return entry.longName;
  std::string name(TrimTrailingBlanks(entry.name));
  std::string_view ext = TrimTrailingBlanks(entry.ext);
  if (!ext.empty()) {
    name += '.';
    name += ext;
  }
  return name;
}

std::string ComposeRecord(std::string_view directory, const ListingLine& entry) {
  std::string name = RealName(entry);
  std::string record;
  // Room for the plain case in one allocation; escapes only add to it.
  record.reserve(directory.size() + name.size() + entry.rest.size() + 4);
  record += EscapeListedName(directory);
  record += EscapeListedName(name);
  // A name without a dot gets one, as "README" becomes "README.": the dot is
  // always there and an empty extension follows it.
  if (name.find('.') == std::string::npos) record += '.';
  record += "  ";
  record += entry.rest;
  return record;
}

}  // namespace vorlane
