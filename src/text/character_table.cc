/*
 * Gives each character above 127 its bytes when it is first met and remembers the answer. Map, in
 * the header, answers from the blocks and comes to MapNew for the rest, which has Make choose the
 * bytes and Store append them to one shared string. A printer page is filled in at construction,
 * while the run's own table hands out codes as characters arrive.
 */
#include "text/character_table.h"

#include "run/texts.h"

namespace vorlane {

namespace {
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr int kFirstFreeCode = 128;
constexpr int kCodes = 128;  // [bytes] 128 to 255
}  // namespace

CharacterTable::CharacterTable(CodePages& pages, int printerCodePage)
    : pages_(pages), printerCodePage_(printerCodePage) {
  upper_.fill(kNoCharacter);
  if (!RunTable()) {
    upper_ = pages_.UpperHalf(printerCodePage_);
    // Codes the page leaves undefined are not counted, so the count can be below 128.
    for (char32_t c : upper_) codesInUse_ += c != kNoCharacter;
  }
  question_ = Store("?", true);
}

char32_t CharacterTable::CharAt(unsigned char code) const {
  if (code < kFirstFreeCode) return code;
  const char32_t c = upper_[code - kFirstFreeCode];
  return c == kNoCharacter ? kReplacementCharacter : c;
}

int CharacterTable::CodesInUse() const { return codesInUse_; }

const CharacterTable::Mapped& CharacterTable::MapNew(char32_t c) {
  if (c < 0x10000) {
    std::unique_ptr<Block>& b = blocks_[c >> 8];
    if (!b) b = std::make_unique<Block>();
    Mapped& slot = b->entries[c & 0xFF];
    // Length 0 marks a slot not made yet. Store must therefore never be given empty bytes, or the
    // character would be made again on each use.
    if (!slot.length) slot = Make(c);
    return slot;
  }
  // Above U+FFFF most characters (emoji and the like) are '?': they are
  // remembered by one bit each, so that a text of many different ones cannot
  // make the table grow without bound.
  if (c > 0x10FFFF) return question_;
  auto found = astral_.find(c);
  if (found != astral_.end()) return found->second;
  const size_t bit = c - 0x10000;
  if (!astralQuestion_.empty() && astralQuestion_[bit]) return question_;
  Mapped m = Make(c);
  // Each Store call starts at a new offset, so an equal offset means Make returned question_
  // itself.
  if (m.offset == question_.offset) {
    if (astralQuestion_.empty()) astralQuestion_.resize(0x100000);
    astralQuestion_[bit] = true;
    return question_;
  }
  return astral_.emplace(c, m).first->second;
}

CharacterTable::Mapped CharacterTable::Make(char32_t c) {
  if (!RunTable()) {
    Encoded e = pages_.Encode(c, printerCodePage_);
    return e.bytes.empty() ? question_ : Store(e.bytes, !e.exact);
  }
  // Tested before a code is handed out, so a wide character uses up none of the 128.
  if (pages_.IsWide(c)) return question_;
  if (codesInUse_ < kCodes) {
    const int code = kFirstFreeCode + codesInUse_++;
    upper_[code - kFirstFreeCode] = c;
    const char byte = static_cast<char>(code);
    return Store(std::string_view(&byte, 1), false);
  }
  Encoded e = pages_.Encode(c, kAsciiCodePage);
  return e.bytes.empty() ? question_ : Store(e.bytes, true);
}

CharacterTable::Mapped CharacterTable::Store(std::string_view bytes, bool substituted) {
  Mapped m;
  // An offset stays right when the string grows and moves. A pointer from Bytes lasts only until
  // the next Store.
  m.offset = static_cast<uint32_t>(store_.size());
  m.length = static_cast<uint16_t>(bytes.size());
  m.substituted = substituted;
  store_.append(bytes);
  return m;
}

std::string CharacterTableWarning(long substitutions) {
  return std::string(texts::kCharacterTableFullOpen) + std::to_string(substitutions) +
         std::string(texts::kCharacterTableFullClose);
}

}  // namespace vorlane
