#pragma once
// The listings of the directories a run's selection reads, each made once
// and kept while there is room: a shell glob hands over thousands of
// descriptions of one directory, and listing it for each of them again
// would make the selection quadratic. Nothing a listing shows changes while
// the files are selected (the program's own files are never listed).
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/name_pattern.h"
#include "host/directory_listing.h"

namespace vorlane {

/// One directory's listing; where its entries are looked up by name, the
/// index for that is made at the first look-up.
class CachedListing {
 public:
  explicit CachedListing(DirectoryListing listing);

  /// The whole listing, as a capture file that stays receives it, and one
  /// for a pattern with wildcards, whose scan tests every entry anyway.
  const std::string& Text() const { return text_; }
  const std::vector<ListingOmission>& Omitted() const { return omitted_; }

  /// For a name part without wildcards (ExactKeys not empty): the lines of
  /// the listing a capture scan acts on, in listing order and with their
  /// line ends. They are the first line (the header, or "File Not Found"),
  /// any other header, the subdirectory entries when subdirectories is set
  /// (the walk goes below the level the lines are read on), and the file
  /// entries the pattern selects, looked up by their names; so a scan of
  /// them selects what a scan of the whole text selects. For a pattern with
  /// wildcards, the whole text.
  std::string ScanLines(const NamePattern& pattern, bool subdirectories) const;

  /// [bytes] held, the index counted as if made.
  size_t Footprint() const;

 private:
  std::string_view Line(size_t i) const;
  void Index() const;

  std::string text_;
  std::vector<ListingOmission> omitted_;
  size_t lines_ = 0;  // in text_
  // The index, made at the first look-up.
  mutable bool indexed_ = false;
  mutable std::vector<size_t> starts_;   // [bytes] offset of each line, and the end of the text
  mutable std::vector<size_t> headers_;  // the first line and any other header
  mutable std::vector<size_t> subdirs_;  // lines of subdirectory entries
  // Hash of NameKey of each file entry's real name, and its line; sorted.
  mutable std::vector<std::pair<uint64_t, size_t>> names_;
};

/// The listings of one run by the DOS directory named ("" for the current
/// one), the least recently used given up first once they hold more than
/// the budget; the one just made is always kept.
class ListingCache {
 public:
  static constexpr size_t kDefaultBudget = 4 << 20;  // [bytes]
  explicit ListingCache(size_t budget = kDefaultBudget) : budget_(budget) {}

  /// The listing of a directory, listed now unless it is kept.
  std::shared_ptr<const CachedListing> Get(std::string_view dosDirectory);

  /// How many directories were listed so far (kept ones count once).
  long Listed() const { return listed_; }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<const CachedListing>>;
  size_t budget_;    // [bytes]
  size_t held_ = 0;  // [bytes] footprint of the kept listings when they were made
  long listed_ = 0;
  std::list<Entry> recent_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> byDirectory_;
};

}  // namespace vorlane
