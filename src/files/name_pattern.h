#pragma once
// Which listed files a description's name part selects.
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

struct ListingLine;

/// The name part of a description as two fixed patterns: 8 and 3 characters,
/// "?" for any one character (a blank too), every other character itself.
struct NamePattern {
  std::string name;  // 8 characters
  std::string ext;   // 3 characters
  std::string part;  // the name part as typed, for names that do not fit 8.3
  // The name part itself does not fit 8.3 (a name over 8 characters, an
  // extension over 3, or a second dot): it is matched whole, by the long-name
  // rule, against every entry; cut to 8 and 3 it would select other files
  // (CHAPTER10.TXT would select chapter1.txt).
  bool whole = false;
};

/// Builds the patterns. A "*" fills the rest of its field with "?"; the name
/// stops at the first dot. A name part without a dot is a name with an empty
/// extension (README selects README, not nothing).
NamePattern BuildNamePattern(std::string_view namePart);

/// A listed 8.3 entry: its 8-character name field and 3-character extension
/// field against the patterns, position by position, ignoring case.
bool MatchesShortEntry(const NamePattern& pattern, std::string_view nameField,
                       std::string_view extField);

/// A name that does not fit 8.3: the text before its last dot against the
/// name part before its last dot, and the text after it against the rest,
/// each with "*" for any run and "?" for one character, ignoring case and
/// without the 8 and 3 cut. So *.TXT selects chapter-one.txt, not d.txtx.
bool MatchesLongName(const NamePattern& pattern, std::string_view realName);

/// Whether the pattern selects a real name: an 8.3 name position by
/// position, unless the pattern is whole; any other name by the long-name rule.
bool SelectsName(const NamePattern& pattern, std::string_view realName);

/// SelectsName for a name part not yet built into a pattern.
bool NamePartSelects(std::string_view namePart, std::string_view realName);

/// Whether the pattern selects a file entry of a listing: a long entry by
/// its real name, an 8.3 entry by its fields (or whole, for a whole pattern).
bool SelectsEntry(const NamePattern& pattern, const ListingLine& entry);

/// A real name folded to upper case, with a dot added when it has none:
/// "readme" and "README." both give "README.", which no rule tells apart.
std::string NameKey(std::string_view realName);

/// The keys of all names a name part without "*" or "?" can select: such
/// a pattern selects an entry only when NameKey of the entry's real name is
/// one of them, so a listing can look its entries up instead of testing
/// every one. Empty for a name part with wildcards.
std::vector<std::string> ExactKeys(const NamePattern& pattern);

}  // namespace vorlane
