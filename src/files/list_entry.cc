#include "files/list_entry.h"

#include "host/directory_listing.h"
#include "run/blanks.h"

namespace vorlane {
namespace {

// Takes the next blank-delimited word off the remainder, which keeps one
// blank at its end so that the last word is found like the others.
std::string NextWord(std::string& remainder) {
  size_t blank = remainder.find(' ');
  if (blank == std::string::npos) return {};
  std::string word = remainder.substr(0, blank);
  remainder = std::string(TrimLeadingBlanks(std::string_view(remainder).substr(blank))) + " ";
  return word;
}

// Leading digits as a number, as a listed hour is read.
int NumberOf(std::string_view text) {
  text = TrimLeadingBlanks(text);
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

bool ParseListEntry(RunState& s, std::string_view recordText) {
  CurrentEntry& e = s.entry;
  std::string_view record = TrimBlanks(recordText);
  std::string remainder;
  size_t blank = record.find(' ');
  std::string_view path = record;
  if (blank != std::string_view::npos) {
    path = TrimBlanks(record.substr(0, blank));
    remainder = std::string(TrimBlanks(record.substr(blank + 1))) + " ";
  }
  if (path.empty()) return false;
  // The path is the record's first word: blanks and "%" of real names travel
  // escaped and come back here.
  e.EntryPath = UnescapeListedName(path);

  size_t lastSlash = e.EntryPath.rfind('\\');
  e.EntryDir = lastSlash == std::string::npos ? "" : e.EntryPath.substr(0, lastSlash + 1);
  std::string_view fileName = std::string_view(e.EntryPath).substr(e.EntryDir.size());
  size_t dot = fileName.find('.');
  e.EntryBase = fileName.substr(0, dot == std::string_view::npos ? fileName.size() : dot);
  e.EntryExt = dot == std::string_view::npos ? "" : fileName.substr(dot + 1);

  e.EntrySize = NextWord(remainder);
  e.EntryDate = NextWord(remainder);
  e.EntryTime = NextWord(remainder);
  if (e.EntryTime.size() == 5) e.EntryTime = "0" + e.EntryTime;  // 9:30a → 09:30a

  if (e.EntryDate.size() >= 8 && e.EntryTime.size() >= 5) {
    if (s.settings.HdrFmt == 4) {
      // mm-dd-yy → yy-mm-dd, hh:mm with a marker → 24-hour hh:mm.
      e.EntryDate = e.EntryDate.substr(6, 2) + e.EntryDate.substr(5, 1) + e.EntryDate.substr(0, 5);
      std::string hourText = e.EntryTime.substr(0, 2);
      std::string minute = e.EntryTime.substr(3, 2);
      std::string marker = e.EntryTime.size() > 5 ? e.EntryTime.substr(5, 1) : "";
      std::string hour;
      if (hourText == "12") {
        hour = marker == "a" ? "00" : "12";
      } else {
        int h = NumberOf(hourText) + (marker == "p" ? 12 : 0);
        hour = std::to_string(h);
        if (hour.size() < 2) hour = "0" + hour;
      }
      e.EntryTime = hour + ":" + minute;
    }
    e.EntryStamp = e.EntryDate + " " + e.EntryTime + " " + e.EntrySize;
  } else {
    e.EntryStamp = remainder;
  }
  return true;
}

}  // namespace vorlane
