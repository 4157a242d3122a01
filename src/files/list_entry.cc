#include "files/list_entry.h"

#include <charconv>

#include "host/directory_listing.h"
#include "run/blanks.h"
#include "run/texts.h"

namespace vorlane {
namespace {

// The words after the path, read without copying the record. The text left
// stands as it was read before: the rest after the words taken, and the
// blanks that reading left at its end.
struct Words {
  std::string_view rest;  // no blank at either end
  size_t pad = 0;         // blanks after rest

  std::string_view Next() {
    if (rest.empty() && pad == 0) return {};
    size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) blank = rest.size();
    std::string_view word = rest.substr(0, blank);
    std::string_view after = TrimLeadingBlanks(rest.substr(blank));
    if (after.empty()) {
      pad = 1;
    } else {
      ++pad;
    }
    rest = after;
    return word;
  }
};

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
  Words words;
  size_t blank = record.find(' ');
  std::string_view path = record;
  if (blank != std::string_view::npos) {
    path = record.substr(0, blank);
    words.rest = TrimBlanks(record.substr(blank + 1));
    words.pad = 1;
  }
  if (path.empty()) return false;
  e.standardInput = path == texts::kStandardInputDesc;
  if (e.standardInput) {
    // No date, time or size to show: the page header's clock is its time.
    e.EntryPath = e.EntryBase = texts::kStandardInputName;
    e.EntryDir.clear();
    e.EntryExt.clear();
    e.EntrySize.clear();
    e.EntryDate.clear();
    e.EntryTime.clear();
    e.EntryStamp.clear();
    return true;
  }
  // The dot a record adds to a name without an extension is no part of the
  // name: "README." is README, shown and opened so. (A real name's own last
  // dot travels escaped.)
  if (path.size() > 1 && path.back() == '.') path.remove_suffix(1);
  // The path is the record's first word: blanks and "%" of real names travel
  // escaped and come back here. Assigning keeps the strings' storage from
  // one file to the next.
  if (path.find('%') == std::string_view::npos)
    e.EntryPath.assign(path);
  else
    e.EntryPath = UnescapeListedName(path);

  size_t lastSlash = e.EntryPath.rfind('\\');
  size_t dirLength = lastSlash == std::string::npos ? 0 : lastSlash + 1;
  e.EntryDir.assign(e.EntryPath, 0, dirLength);
  std::string_view fileName = std::string_view(e.EntryPath).substr(dirLength);
  size_t dot = fileName.find('.');
  e.EntryBase.assign(fileName.substr(0, dot == std::string_view::npos ? fileName.size() : dot));
  if (dot == std::string_view::npos)
    e.EntryExt.clear();
  else
    e.EntryExt.assign(fileName.substr(dot + 1));

  e.EntrySize.assign(words.Next());
  e.EntryDate.assign(words.Next());
  std::string_view time = words.Next();
  e.EntryTime.clear();
  if (time.size() == 5) e.EntryTime += '0';  // 9:30a → 09:30a
  e.EntryTime += time;

  if (e.EntryDate.size() >= 8 && e.EntryTime.size() >= 5) {
    if (s.settings.HdrFmt == 4) {
      // mm-dd-yy → yy-mm-dd, hh:mm with a marker → 24-hour hh:mm.
      const std::string& d = e.EntryDate;
      const char date[8] = {d[6], d[7], d[5], d[0], d[1], d[2], d[3], d[4]};
      e.EntryDate.assign(date, sizeof date);
      std::string_view t = e.EntryTime;
      std::string_view hourText = t.substr(0, 2);
      char marker = t.size() > 5 ? t[5] : ' ';
      char time[8];
      size_t n = 0;
      if (hourText == "12") {
        time[n++] = marker == 'a' ? '0' : '1';
        time[n++] = marker == 'a' ? '0' : '2';
      } else {
        int h = NumberOf(hourText) + (marker == 'p' ? 12 : 0);
        if (h < 10) time[n++] = '0';
        n = static_cast<size_t>(std::to_chars(time + n, time + sizeof time - 3, h).ptr - time);
      }
      time[n++] = ':';
      time[n++] = t[3];
      time[n++] = t[4];
      e.EntryTime.assign(time, n);
    }
    e.EntryStamp.assign(e.EntryDate);
    e.EntryStamp += ' ';
    e.EntryStamp += e.EntryTime;
    e.EntryStamp += ' ';
    e.EntryStamp += e.EntrySize;
  } else {
    e.EntryStamp.assign(words.rest);
    e.EntryStamp.append(words.pad, ' ');
  }
  return true;
}

}  // namespace vorlane
