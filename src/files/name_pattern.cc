/*
 * Decides whether a typed file name, with or without "*" and "?", selects a real name or a listed
 * entry. BuildNamePattern prepares two forms of it: blank-padded fields of 8 and 3 characters, and
 * the text whole. SelectsName and SelectsEntry choose the rule: MatchesShortEntry compares the
 * fields place by place, MatchesLongName globs the parts before and after the last dot. NameKey
 * and ExactKeys serve look-ups by hash and must agree with both rules, or a selected entry would
 * not be found.
 */
#include "files/name_pattern.h"

#include <algorithm>

#include "files/listing_line.h"
#include "host/directory_listing.h"
#include "run/blanks.h"

namespace vorlane {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string FieldPattern(std::string_view text, size_t width) {
  text = text.substr(0, std::min(text.size(), width));
  size_t star = text.find('*');
  if (star == std::string_view::npos) {
    std::string out(text);
    out.append(width - out.size(), ' ');
    return out;
  }
  std::string out(text.substr(0, star));
  out.append(width - star, '?');
  return out;
}

// "*" any run, "?" one character; linear in practice, bounded by the
// lengths of a name and a pattern in the worst case.
bool Glob(std::string_view pattern, std::string_view text) {
  // Only the last star is retried: on a mismatch its run takes one character more. With "a*b" on
  // "acb" the run starts empty, "b" meets "c", the run grows to "c", and "b" then fits.
  size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(text[t]))) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void SplitAtLastDot(std::string_view text, std::string_view* name, std::string_view* ext) {
  size_t dot = text.rfind('.');
  *name = text.substr(0, dot == std::string_view::npos ? text.size() : dot);
  *ext = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
}

}  // namespace

NamePattern BuildNamePattern(std::string_view namePart) {
  NamePattern out;
  out.part = namePart;
  size_t dot = namePart.find('.');
  std::string_view nameText =
      namePart.substr(0, dot == std::string_view::npos ? namePart.size() : dot);
  std::string_view extText =
      dot == std::string_view::npos ? std::string_view{} : namePart.substr(dot + 1);
  out.name = FieldPattern(nameText, 8);
  out.ext = FieldPattern(extText, 3);
  // The dot test catches what the lengths miss: in "a.b.c" the text after the first dot, "b.c", is
  // just 3 characters.
  out.whole = nameText.size() > 8 || extText.size() > 3 || extText.find('.') != std::string_view::npos;
  return out;
}

bool MatchesShortEntry(const NamePattern& pattern, std::string_view nameField,
                       std::string_view extField) {
  auto field = [](const std::string& pat, std::string_view text) {
    for (size_t i = 0; i < pat.size(); ++i) {
      char c = i < text.size() ? text[i] : ' ';
      if (pat[i] != '?' && Upper(pat[i]) != Upper(c)) return false;
    }
    return true;
  };
  return field(pattern.name, nameField) && field(pattern.ext, extField);
}

bool MatchesLongName(const NamePattern& pattern, std::string_view realName) {
  std::string_view patName, patExt, name, ext;
  // A pattern without a dot has an empty extension part, so "*" selects "My Notes" but not
  // "chapter-one.txt"; "*.*" selects both.
  SplitAtLastDot(pattern.part, &patName, &patExt);
  SplitAtLastDot(realName, &name, &ext);
  return Glob(patName, name) && Glob(patExt, ext);
}

bool SelectsName(const NamePattern& pattern, std::string_view realName) {
  if (pattern.whole || !FitsShortName(realName)) return MatchesLongName(pattern, realName);
  size_t dot = realName.find('.');
  std::string_view name = realName.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : realName.substr(dot + 1);
  return MatchesShortEntry(pattern, name, ext);
}

bool NamePartSelects(std::string_view namePart, std::string_view realName) {
  return SelectsName(BuildNamePattern(namePart), realName);
}

bool SelectsEntry(const NamePattern& pattern, const ListingLine& entry) {
  // A long description meets 8.3 names whole too: cut to 8 and 3 it would
  // select other files.
  if (!entry.longName.empty()) return MatchesLongName(pattern, entry.longName);
  if (pattern.whole) return MatchesLongName(pattern, RealName(entry));
  return MatchesShortEntry(pattern, entry.name, entry.ext);
}

// The added dot gives "mk" and "mk." one key, "MK.", just as MatchesLongName splits both into "mk"
// and nothing.
std::string NameKey(std::string_view realName) {
  std::string key(realName);
  for (char& c : key) c = Upper(c);
  if (key.find('.') == std::string::npos) key += '.';
  return key;
}

std::vector<std::string> ExactKeys(const NamePattern& pattern) {
  if (pattern.part.find_first_of("*?") != std::string::npos) return {};
  // Without wildcards the long-name rule is equality of the parts before and
  // after the last dot, ignoring case; the 8.3 rule equality of the fields,
  // whose padding blanks no 8.3 name holds.
  std::vector<std::string> keys{NameKey(pattern.part)};
  // The trimmed fields can differ from the typed text: "A .TXT" gives the keys "A .TXT" and
  // "A.TXT". An equal second key is left out, as it would find the same lines again.
  if (!pattern.whole) {
    std::string shortKey(TrimTrailingBlanks(pattern.name));
    shortKey += '.';
    shortKey += TrimTrailingBlanks(pattern.ext);
    shortKey = NameKey(shortKey);
    if (shortKey != keys[0]) keys.push_back(std::move(shortKey));
  }
  return keys;
}

}  // namespace vorlane
