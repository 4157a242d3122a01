#include "host/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#include "host/error_numbers.h"
#include "host/file_system.h"
#include "run/texts.h"

namespace vorlane {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool NeedsEscape(unsigned char c) { return c == ' ' || c == '%' || c == '<' || c == '>'; }

// Bytes that never reach a listing: the path separator of the DOS form and
// control bytes, which would break lines or reach the terminal as commands.
bool Unlistable(std::string_view name) {
  for (unsigned char c : name)
    if (c < 32 || c == 127 || c == '\\') return true;
  return false;
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = Upper(c);
  return out;
}

// Alias characters: upper-case ASCII that DOS accepts in a name; blanks and
// dots dropped, everything else becomes "_".
std::string AliasPart(std::string_view text) {
  static constexpr std::string_view kBad = "\"*+,/:;<=>?[]|%\\";
  std::string out;
  for (unsigned char c : text) {
    if (c == ' ' || c == '.') continue;
    if (c >= 128 || c < 32 || kBad.find(static_cast<char>(c)) != std::string_view::npos)
      out += '_';
    else
      out += Upper(static_cast<char>(c));
  }
  return out;
}

void AppendPadded(std::string& out, std::string_view text, size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

// Writes n % 100 in two digits at p; returns the end.
char* TwoDigits(char* p, int n) {
  n %= 100;
  if (n < 0) return std::to_chars(p, p + 4, n).ptr;  // no real clock gives this
  *p++ = static_cast<char>('0' + n / 10);
  *p++ = static_cast<char>('0' + n % 10);
  return p;
}

// Size (or "<DIR>"), date and time columns after the 8+3 name, built in one
// buffer and appended at once: the listing of a big directory makes many.
void AppendEntryTail(std::string& out, const ListedEntry& e) {
  char line[80];
  char* p = line;
  if (e.directory) {
    std::memcpy(p, "     <DIR>", 10);  // in place of the size, right-aligned like it
    p += 10;
  } else {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, e.size).ptr;
    size_t n = static_cast<size_t>(end - digits);
    if (n < 10) p = std::fill_n(p, 10 - n, ' ');
    p = std::copy(digits, end, p);
  }
  *p++ = ' ';
  p = TwoDigits(p, e.modified.month);
  *p++ = '-';
  p = TwoDigits(p, e.modified.day);
  *p++ = '-';
  p = TwoDigits(p, e.modified.year);
  int hour = e.modified.hour % 12;
  if (hour == 0) hour = 12;
  char time[16];
  char* t = std::to_chars(time, time + 4, hour).ptr;
  *t++ = ':';
  t = TwoDigits(t, e.modified.minute);
  *t++ = e.modified.hour < 12 ? 'a' : 'p';
  size_t timeLength = static_cast<size_t>(t - time);
  *p++ = ' ';
  *p++ = ' ';
  if (timeLength < 6) p = std::fill_n(p, 6 - timeLength, ' ');
  p = std::copy(time, t, p);
  out.append(line, static_cast<size_t>(p - line));
}

// Entry order: "." and ".." first, then by the name folded to upper case,
// ties by bytes. The keys are made once; the sort moves only indices.
std::vector<size_t> ListingOrder(const std::vector<ListedEntry>& entries) {
  struct Key {
    int rank;
    uint64_t head;  // first 8 bytes of the folded name, big-endian: compares as the bytes do
    std::string folded;
  };
  std::vector<Key> keys;
  keys.reserve(entries.size());
  for (const ListedEntry& e : entries) {
    Key k{e.name == "." ? 0 : e.name == ".." ? 1 : 2, 0, Folded(e.name)};
    for (size_t i = 0; i < 8; ++i)
      k.head = k.head << 8 | (i < k.folded.size() ? static_cast<unsigned char>(k.folded[i]) : 0);
    keys.push_back(std::move(k));
  }
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Key& x = keys[a];
    const Key& y = keys[b];
    if (x.rank != y.rank) return x.rank < y.rank;
    if (x.head != y.head) return x.head < y.head;
    if (int c = x.folded.compare(y.folded)) return c < 0;
    return entries[a].name < entries[b].name;
  });
  return order;
}

// Appends the line of one entry, without its line end. aliases counts the
// numbers given per alias stem and extension.
void AppendListingLine(std::string& out, const ListedEntry& e, std::map<std::string, int>& aliases) {
  if (FitsShortName(e.name)) {
    std::string_view name = e.name;
    size_t dot = name == "." || name == ".." ? std::string_view::npos : name.find('.');
    AppendPadded(out, name.substr(0, dot), 8);
    out += ' ';
    AppendPadded(out, dot == std::string_view::npos ? "" : name.substr(dot + 1), 3);
    AppendEntryTail(out, e);
    return;
  }
  size_t dot = e.name.rfind('.');
  std::string stem = AliasPart(e.name.substr(0, dot == std::string::npos ? e.name.size() : dot));
  std::string ext = dot == std::string::npos ? "" : AliasPart(e.name.substr(dot + 1));
  if (stem.empty()) std::swap(stem, ext);
  if (stem.empty()) stem = "_";
  if (ext.size() > 3) ext.resize(3);
  std::string key = stem.substr(0, 6) + "." + ext;
  int n = ++aliases[key];
  std::string number = "~" + std::to_string(n);
  size_t keep = number.size() < 8 ? 8 - number.size() : 1;
  AppendPadded(out, stem.substr(0, std::min(keep, stem.size())) + number, 8);
  out += ' ';
  AppendPadded(out, ext, 3);
  AppendEntryTail(out, e);
  out += ' ';
  out += EscapeListedName(e.name);
}

}  // namespace

bool FitsShortName(std::string_view name) {
  if (name == "." || name == "..") return true;
  if (name.empty()) return false;
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;  // "NAME." is not "NAME"
  if (ext.find('.') != std::string_view::npos) return false;
  for (unsigned char c : name)
    if (c <= 32 || c >= 127 || NeedsEscape(c) || c == '\\') return false;
  return true;
}

std::string EscapeListedName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // A last dot is the real name's own: a record adds one to a name without
  // an extension ("mk" travels as "mk."), so "mk." must differ from that.
  bool dotted = !name.empty() && name.back() == '.';
  if (!dotted &&
      std::none_of(name.begin(), name.end(), [](unsigned char c) { return NeedsEscape(c); }))
    return std::string(name);
  std::string out;
  out.reserve(name.size() + 2);
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (NeedsEscape(c) || (dotted && i + 1 == name.size())) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string UnescapeListedName(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (text.find('%') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      unsigned char c = static_cast<unsigned char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      if (NeedsEscape(c) || c == '.') {  // only what the listing escapes comes back
        out += static_cast<char>(c);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool IsOwnTemporaryFile(std::string_view name) {
  if (IEquals(name, texts::kListFileName)) return true;
  std::string_view capture = texts::kCaptureBaseName;  // VORLANE.$ and two digits
  if (name.size() == capture.size() + 2 && IEquals(name.substr(0, capture.size()), capture))
    return true;
  // Leaf files: VOR, five characters, ".$$" and the side digit.
  return name.size() == 12 && IEquals(name.substr(0, 3), "VOR") && name.substr(8, 3) == ".$$";
}

std::vector<std::string> FormatListingLines(std::vector<ListedEntry> entries) {
  std::map<std::string, int> aliases;
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (size_t index : ListingOrder(entries)) {
    std::string line;
    AppendListingLine(line, entries[index], aliases);
    lines.push_back(std::move(line));
  }
  return lines;
}

DirectoryListing ListDirectory(std::string_view dosDirectory) {
  DirectoryListing listing;
  std::vector<ListingOmission>& omitted = listing.omitted;
  auto omit = [&omitted](ListingOmission::Reason reason, std::string path, std::string_view name,
                         bool directory) {
    omitted.push_back({reason, std::move(path), std::string(name), directory});
  };
  std::string host = HostPath(dosDirectory);
  if (host.empty()) host = ".";
  host = ResolveCase(host);
  std::string& text = listing.text;
  char* real = ::realpath(host.c_str(), nullptr);
  int openError = real ? 0 : errno;
  // A path the listing cannot hold would name other files once read back.
  bool unlistable = real && Unlistable(real);
  DIR* dir = real && !unlistable ? ::opendir(real) : nullptr;
  if (real && !unlistable && !dir) openError = errno;
  if (!dir) {
    text = std::string(texts::kListingFileNotFound) + "\r\n";
    if (unlistable) {
      omit(ListingOmission::kNameNotListable, real, "", true);
    } else {
      omit(openError == ENAMETOOLONG ? ListingOmission::kPathTooLong : ListingOmission::kUnreadable,
           real ? real : host, "", true);
    }
  } else {
    std::string base = real;
    std::string header(texts::kDirectoryOf);
    for (char c : base) header += c == '/' ? '\\' : c;
    text = header + "\r\n";
    std::vector<ListedEntry> entries;
    // Entries are looked at relative to the open directory: no path to
    // build and walk again for each of them.
    const int dirFd = ::dirfd(dir);
    bool haveLast = false;
    time_t lastTime = 0;
    ClockTime lastModified;
    while (dirent* d = ::readdir(dir)) {
      std::string_view name = d->d_name;
      struct stat st;
      if (::fstatat(dirFd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      bool isLink = S_ISLNK(st.st_mode);
      if (isLink && ::fstatat(dirFd, d->d_name, &st, 0) != 0) continue;  // dangling link
      bool isDir = S_ISDIR(st.st_mode);
      // Followed links to directories could make the walk below loop.
      if (isDir && isLink) continue;
      if (!isDir && !S_ISREG(st.st_mode)) continue;
      if (Unlistable(name)) {
        omit(ListingOmission::kNameNotListable, base + "/" + std::string(name), name, isDir);
        continue;
      }
      // A file whose path is too long to open would end the run when its
      // turn came; a directory is reported when the walk gets to it.
      if (!isDir && base.size() + 1 + name.size() >= PATH_MAX) {
        omit(ListingOmission::kPathTooLong, base + "/" + std::string(name), name, false);
        continue;
      }
      if (!isDir && IsOwnTemporaryFile(name)) continue;
      ListedEntry e;
      e.name = name;
      e.directory = isDir;
      e.size = isDir ? 0 : static_cast<int64_t>(st.st_size);
      // Files written together share their second: the conversion of the
      // last one serves them.
      if (!haveLast || st.st_mtime != lastTime) {
        time_t t = st.st_mtime;
        struct tm tm;
        lastModified = ClockTime{};
        if (::localtime_r(&t, &tm)) {
          lastModified = ClockTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                   tm.tm_hour,        tm.tm_min,     tm.tm_sec};
        }
        lastTime = st.st_mtime;
        haveLast = true;
      }
      e.modified = lastModified;
      entries.push_back(std::move(e));
    }
    ::closedir(dir);
    // Told in listing order, not in the order the directory happens to hold.
    std::stable_sort(omitted.begin(), omitted.end(),
                     [](const ListingOmission& a, const ListingOmission& b) {
                       std::string x = Folded(a.name), y = Folded(b.name);
                       return x != y ? x < y : a.name < b.name;
                     });
    std::map<std::string, int> aliases;
    for (size_t index : ListingOrder(entries)) {
      AppendListingLine(text, entries[index], aliases);
      text += "\r\n";
    }
  }
  std::free(real);
  return listing;
}

int AppendToCapture(TemporaryFiles& temporaries, std::string_view captureName,
                    std::string_view text) {
  std::unique_ptr<OutputSink> capture;
  if (int error = temporaries.OpenToAppend(captureName, &capture)) return error;
  int error = capture->Write(text);
  if (int closeError = capture->Close(); !error) error = closeError;
  return error;
}

int AppendDirectoryListing(std::string_view dosDirectory, TemporaryFiles& temporaries,
                           std::string_view captureName, std::vector<ListingOmission>* omitted) {
  // Not listed at all when the capture file cannot take it.
  std::unique_ptr<OutputSink> capture;
  if (int error = temporaries.OpenToAppend(captureName, &capture)) return error;
  DirectoryListing listing = ListDirectory(dosDirectory);
  if (omitted) omitted->insert(omitted->end(), listing.omitted.begin(), listing.omitted.end());
  int error = capture->Write(listing.text);
  if (int closeError = capture->Close(); !error) error = closeError;
  return error;
}

}  // namespace vorlane
