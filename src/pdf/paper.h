#pragma once
// Paper sizes by the names this system's paper library uses.
#include <optional>
#include <string_view>

namespace vorlane::pdf {

struct PaperSize {
  double width = 0, height = 0;  // [points, 1/72 inch], portrait
};

/// The size of a paper name ("a4", "Letter", "legal"; case does not matter),
/// or nothing for a name not known.
std::optional<PaperSize> FindPaper(std::string_view name);

/// Landscape turns the paper: the long side across.
PaperSize Oriented(PaperSize paper, bool landscape);

}  // namespace vorlane::pdf
