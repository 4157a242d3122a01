#pragma once
// The fonts of a document: the main monospace font, found by fontconfig (or
// given as a file), read with FreeType, and the installed fonts that stand in
// for characters it lacks. The embedded files are subsets made by HarfBuzz.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vorlane::pdf {

/// What a font's tables say, in font units.
struct FontMetrics {
  std::string postscriptName;  // fit for a PDF name
  int unitsPerEm = 1000;
  int advance = 600;  // of the main font's cells
  int ascender = 800, descender = -200, capHeight = 700;
  int bbox[4] = {0, -200, 600, 800};
  double italicAngle = 0;  // [degrees]
  bool fixedPitch = false;
  int underlinePosition = -100, underlineThickness = 50;
};

enum class FontProblem { kNone, kNotFound, kNotTrueType };

struct Glyph {
  int font = 0;          // 0 is the main font
  unsigned gid = 0;      // glyph id in that font
  bool standIn = false;  // no installed font has the character: the replacement mark
};

class FontSet {
 public:
  /// The main font: a font file when file is true, else a fontconfig family
  /// ("monospace" when name is empty). nullptr with *problem set when there
  /// is no such font, or it has no TrueType outlines.
  static std::unique_ptr<FontSet> Open(const std::string& name, bool file, FontProblem* problem);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  /// The glyph for c: from the main font, else from another installed font
  /// that has it, else the main font's replacement mark.
  Glyph Find(char32_t c);
  int Count() const { return static_cast<int>(fonts_.size()); }
  const FontMetrics& Metrics(int font) const;
  /// The font file of font cut down to gids (and .notdef, kept as 0); with
  /// newGids[i] the id of gids[i] in the subset. False when it cannot be made.
  bool Subset(int font, const std::vector<unsigned>& gids, std::string* file,
              std::vector<unsigned>* newGids) const;

 private:
  struct Face;
  FontSet();
  int Load(const std::string& path, int index, FontProblem* problem);
  int Fallback(char32_t c);

  struct Library;
  std::unique_ptr<Library> library_;
  std::vector<std::unique_ptr<Face>> fonts_;
  std::map<std::string, int> loaded_;  // "path#index" to font
  std::map<char32_t, Glyph> found_;
};

}  // namespace vorlane::pdf
