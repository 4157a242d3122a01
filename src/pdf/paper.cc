/*
 * Looks up a paper name in a fixed table and gives its size in points, and turns a size for
 * landscape. The two functions are independent: a caller finds the size first and passes it to
 * Oriented when the long side may have to go across.
 */
#include "pdf/paper.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace vorlane::pdf {
namespace {

// 72 points to the inch of 25.4 mm: the 210 mm of a4 become 595.276 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

struct NamedPaper {
  std::string_view name;
  double width, height;  // [mm] for the ISO and JIS sizes, [points] for the rest
  bool mm;
};

// The names of libpaper's table; sizes from ISO 216 and JIS P 0138 in
// millimetres, the American ones in points.
constexpr NamedPaper kPapers[] = {
    {"a0", 841, 1189, true},         {"a1", 594, 841, true},         {"a2", 420, 594, true},
    {"a3", 297, 420, true},          {"a4", 210, 297, true},         {"a5", 148, 210, true},
    {"a6", 105, 148, true},          {"a7", 74, 105, true},          {"b0", 1000, 1414, true},
    {"b1", 707, 1000, true},         {"b2", 500, 707, true},         {"b3", 353, 500, true},
    {"b4", 250, 353, true},          {"b5", 176, 250, true},         {"b6", 125, 176, true},
    {"c4", 229, 324, true},          {"c5", 162, 229, true},         {"c6", 114, 162, true},
    {"dl", 110, 220, true},          {"jisb4", 257, 364, true},      {"jisb5", 182, 257, true},
    {"letter", 612, 792, false},     {"legal", 612, 1008, false},    {"executive", 522, 756, false},
    {"halfletter", 396, 612, false}, {"statement", 396, 612, false}, {"tabloid", 792, 1224, false},
    {"11x17", 792, 1224, false},     {"ledger", 1224, 792, false},   {"note", 540, 720, false},
    {"folio", 612, 936, false},      {"quarto", 610, 780, false},    {"10x14", 720, 1008, false},
};

}  // namespace

std::optional<PaperSize> FindPaper(std::string_view name) {
  std::string lower(name);
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedPaper& p : kPapers) {
    if (p.name != lower) continue;
    double k = p.mm ? kPointsPerMm : 1.0;
    return PaperSize{p.width * k, p.height * k};
  }
  return std::nullopt;
}

// Without landscape the paper comes back untouched, so ledger stays 1224 wide; with it, a paper
// already wide keeps its sides.
PaperSize Oriented(PaperSize paper, bool landscape) {
  double shortSide = std::min(paper.width, paper.height);
  double longSide = std::max(paper.width, paper.height);
  if (landscape) return {longSide, shortSide};
  return paper;
}

}  // namespace vorlane::pdf
