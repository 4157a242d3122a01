/*
 * Keeps directory listings in memory and cuts one down to the lines that matter for an exact name.
 * ListingCache::Get makes a listing at the first request and moves it to the front of recent_ at
 * later ones; byDirectory_ holds iterators into that list, so both must change together.
 * CachedListing::ScanLines builds the index when first needed, finds candidates by hash and lets
 * SelectsEntry decide.
 */
#include "files/listing_cache.h"

#include <algorithm>

#include "files/listing_line.h"

namespace vorlane {
namespace {

// FNV-1a: a look-up only narrows the lines down; each one found is matched
// by the pattern itself, so a collision costs a test, never a wrong record.
uint64_t Hash(std::string_view key) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

// The count reads the member text_, as the argument's text has been moved from by then; text_ must
// therefore stay declared before lines_.
CachedListing::CachedListing(DirectoryListing listing)
    : text_(std::move(listing.text)),
      omitted_(std::move(listing.omitted)),
      lines_(static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n'))) {}

std::string_view CachedListing::Line(size_t i) const {
  std::string_view line(text_.data() + starts_[i], starts_[i + 1] - starts_[i]);
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

void CachedListing::Index() const {
  indexed_ = true;
  // Lines end in CR LF; the scan reads them without it, and no listed name
  // holds a CR or a LF.
  starts_.reserve(lines_ + 2);
  for (size_t pos = 0; pos < text_.size();) {
    starts_.push_back(pos);
    size_t lf = text_.find('\n', pos);
    pos = lf == std::string::npos ? text_.size() : lf + 1;
  }
  starts_.push_back(text_.size());
  for (size_t i = 0; i + 1 < starts_.size(); ++i) {
    ListingLine entry = ClassifyListingLine(Line(i));
    if (i == 0 || entry.kind == ListingKind::kHeader) headers_.push_back(i);
    if (entry.kind == ListingKind::kSubdirectory) subdirs_.push_back(i);
    // The key comes from the real name, not the alias: an entry "MK~1" that carries "mk%2E" is
    // filed under "MK.", as is a plain "mk".
    if (entry.kind == ListingKind::kFile) names_.emplace_back(Hash(NameKey(RealName(entry))), i);
  }
  std::sort(names_.begin(), names_.end());
}

std::string CachedListing::ScanLines(const NamePattern& pattern, bool subdirectories) const {
  std::vector<std::string> keys = ExactKeys(pattern);
  if (keys.empty()) return text_;
  if (!indexed_) Index();
  std::vector<size_t> lines = headers_;
  if (subdirectories) lines.insert(lines.end(), subdirs_.begin(), subdirs_.end());
  for (const std::string& key : keys) {
    uint64_t h = Hash(key);
    auto found = std::equal_range(names_.begin(), names_.end(), std::make_pair(h, size_t{0}),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto it = found.first; it != found.second; ++it)
      if (SelectsEntry(pattern, ClassifyListingLine(Line(it->second)))) lines.push_back(it->second);
  }
  // The lines were gathered by group, so sorting their numbers restores listing order; it also
  // brings equal numbers together, which unique needs to drop a line found twice.
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::string out;
  for (size_t i : lines) out.append(text_, starts_[i], starts_[i + 1] - starts_[i]);
  return out;
}

// Counting the index before it exists keeps the figure the same for the object's life, so Get
// subtracts at eviction exactly what it added. With an 8-byte size_t, 1000 lines add 1002 * 24 =
// 24048 bytes.
size_t CachedListing::Footprint() const {
  // Per line: its start and at most one entry of headers_, subdirs_ or names_.
  size_t bytes = sizeof *this + text_.capacity() +
                 (lines_ + 2) * (sizeof(size_t) + sizeof(std::pair<uint64_t, size_t>));
  for (const ListingOmission& m : omitted_)
    bytes += sizeof m + m.path.capacity() + m.name.capacity();
  return bytes;
}

std::shared_ptr<const CachedListing> ListingCache::Get(std::string_view dosDirectory) {
  std::string key(dosDirectory);
  if (auto it = byDirectory_.find(key); it != byDirectory_.end()) {
    recent_.splice(recent_.begin(), recent_, it->second);
    return it->second->second;
  }
  auto listing = std::make_shared<const CachedListing>(ListDirectory(dosDirectory));
  ++listed_;
  held_ += listing->Footprint();
  recent_.emplace_front(key, listing);
  byDirectory_.emplace(std::move(key), recent_.begin());
  // The new listing is at the front and the loop stops at one entry, so it stays even when it
  // alone exceeds the budget. A caller's shared_ptr keeps an evicted listing alive.
  while (held_ > budget_ && recent_.size() > 1) {
    held_ -= recent_.back().second->Footprint();
    byDirectory_.erase(recent_.back().first);
    recent_.pop_back();
  }
  return listing;
}

}  // namespace vorlane
