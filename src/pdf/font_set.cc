/*
 * Finds a TrueType font by family name or file, reads its metrics, maps characters to glyphs and
 * cuts out the used glyphs for a PDF. Open loads the main font as number 0; Find looks there first
 * and, through Fallback, loads further fonts as characters need them. A font number is an index
 * into fonts_, which Metrics and Subset take unchecked. Each loaded font is held twice, as a
 * FreeType face for metrics and lookups and as a HarfBuzz face for Subset.
 */
#include "pdf/font_set.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace vorlane::pdf {
namespace {

constexpr char32_t kReplacementCharacter = 0xfffd;

// Family names compare as fontconfig compares them: without case or blanks.
bool SameName(std::string_view a, std::string_view b) {
  auto folded = [](std::string_view s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
  };
  return folded(a) == folded(b);
}

// Names that fontconfig resolves to whatever font is configured for them.
bool GenericFamily(std::string_view name) {
  for (std::string_view g : {"monospace", "mono", "sans-serif", "sans", "serif", "system-ui"})
    if (SameName(name, g)) return true;
  return false;
}

// A PDF name holds no blanks or delimiters.
std::string PdfNameText(const char* name) {
  std::string out;
  // A null name is allowed and ends as "Font". Bytes outside ASCII are dropped too; "My Font(1)"
  // becomes "MyFont1".
  for (const char* p = name; p && *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c > 32 && c < 127 && !std::strchr("()<>[]{}/%#", c)) out.push_back(static_cast<char>(c));
  }
  return out.empty() ? "Font" : out;
}

}  // namespace

struct FontSet::Library {
  FT_Library freetype = nullptr;
  FcConfig* config = nullptr;
  ~Library() {
    // FT_Done_FreeType also frees the faces still open in it, so the Face objects must be gone
    // before this runs.
    if (freetype) FT_Done_FreeType(freetype);
    if (config) FcConfigDestroy(config);
  }
};

struct FontSet::Face {
  FT_Face face = nullptr;
  hb_face_t* hb = nullptr;
  FontMetrics metrics;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (hb) hb_face_destroy(hb);
  }
};

FontSet::FontSet() : library_(std::make_unique<Library>()) {}
FontSet::~FontSet() = default;

std::unique_ptr<FontSet> FontSet::Open(const std::string& name, bool file, FontProblem* problem) {
  *problem = FontProblem::kNotFound;
  std::unique_ptr<FontSet> set(new FontSet());
  if (FT_Init_FreeType(&set->library_->freetype)) return nullptr;
  if (file) {
    // fonts_ is empty here, so a successful Load returns 0 and another value means failure.
    if (set->Load(name, 0, problem) != 0) return nullptr;
    *problem = FontProblem::kNone;
    return set;
  }
  // The font list is let go once the font is found (it is a good part of a
  // run's memory), and read again only when a character needs another font.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return nullptr;
  struct Release {
    FcConfig* config;
    ~Release() { FcConfigDestroy(config); }
  } release{config};
  std::string family = name.empty() ? "monospace" : name;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pattern) return nullptr;
  // The requested family is copied out before the substitution below, which adds alternative
  // families to the pattern and would blur what was asked for.
  FcChar8* asked = nullptr;
  std::string askedFamily = family;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &asked) == FcResultMatch)
    askedFamily = reinterpret_cast<const char*>(asked);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  // fontconfig always offers some font: it must be the family asked for.
  bool named = GenericFamily(askedFamily);
  FcChar8* value = nullptr;
  // A font can list several family names, such as translated ones; a match on one of them is
  // enough. Without a match nothing is loaded and *problem keeps kNotFound.
  for (int i = 0; !named && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    named = SameName(reinterpret_cast<const char*>(value), askedFamily);
  FcChar8* path = nullptr;
  int index = 0;
  int loaded = -1;
  // path points into match, so the file is loaded before match is destroyed.
  if (named && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    loaded = set->Load(reinterpret_cast<const char*>(path), index, problem);
  }
  FcPatternDestroy(match);
  if (loaded != 0) return nullptr;
  *problem = FontProblem::kNone;
  return set;
}

// Reads a font file; returns its font number, or -1 with *problem set.
int FontSet::Load(const std::string& path, int index, FontProblem* problem) {
  // The index is part of the key because one collection file can hold several fonts. Failed loads
  // are not remembered.
  std::string key = path + "#" + std::to_string(index);
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  auto f = std::make_unique<Face>();
  if (FT_New_Face(library_->freetype, path.c_str(), index, &f->face)) {
    *problem = FontProblem::kNotFound;
    return -1;
  }
  FT_Face face = f->face;
  // With no buffer and a length of 0, FreeType reports just the table's length. A font with CFF
  // outlines has no glyf table and is refused here.
  FT_ULong glyfLength = 0;
  if (!FT_IS_SFNT(face) || FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyfLength) ||
      glyfLength == 0) {
    *problem = FontProblem::kNotTrueType;
    return -1;
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) {
    *problem = FontProblem::kNotFound;
    return -1;
  }
  // The face takes its own reference to the blob, so this one can be dropped at once.
  f->hb = hb_face_create(blob, static_cast<unsigned>(index));
  hb_blob_destroy(blob);

  FontMetrics& m = f->metrics;
  m.postscriptName = PdfNameText(FT_Get_Postscript_Name(face));
  m.unitsPerEm = face->units_per_EM ? face->units_per_EM : 1000;
  m.ascender = face->ascender;
  m.descender = face->descender;
  m.bbox[0] = static_cast<int>(face->bbox.xMin);
  m.bbox[1] = static_cast<int>(face->bbox.yMin);
  m.bbox[2] = static_cast<int>(face->bbox.xMax);
  m.bbox[3] = static_cast<int>(face->bbox.yMax);
  m.fixedPitch = FT_IS_FIXED_WIDTH(face);
  m.underlinePosition = face->underline_position;
  m.underlineThickness =
      face->underline_thickness > 0 ? face->underline_thickness : m.unitsPerEm / 20;
  // The angle is 16.16 fixed point: -786432 / 65536 is -12 degrees.
  if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
    m.italicAngle = post->italicAngle / 65536.0;
  // The cell: the advance of the zero, which every monospace font has.
  FT_UInt zero = FT_Get_Char_Index(face, '0');
  // FT_LOAD_NO_SCALE keeps the values in font units, the scale of unitsPerEm. The next load
  // overwrites the glyph slot, so the advance is read at once.
  if (zero && !FT_Load_Glyph(face, zero, FT_LOAD_NO_SCALE))
    m.advance = static_cast<int>(face->glyph->advance.x);
  else
    m.advance = face->max_advance_width;
  // Some fonts leave the cap height out of their tables: the height of "H".
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  m.capHeight = 0;
  // sCapHeight exists from version 2 of the table on. If neither it nor the "H" gives a height,
  // the ascender serves.
  if (os2 && os2->version >= 2) m.capHeight = os2->sCapHeight;
  FT_UInt h = FT_Get_Char_Index(face, 'H');
  if (m.capHeight <= 0 && h && !FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE))
    m.capHeight = static_cast<int>(face->glyph->metrics.horiBearingY);
  if (m.capHeight <= 0) m.capHeight = m.ascender;

  fonts_.push_back(std::move(f));
  int number = static_cast<int>(fonts_.size()) - 1;
  loaded_[key] = number;
  return number;
}

Glyph FontSet::Find(char32_t c) {
  if (auto it = found_.find(c); it != found_.end()) return it->second;
  Glyph g;
  if (FT_UInt gid = FT_Get_Char_Index(fonts_[0]->face, c)) {
    g.gid = gid;
  } else if (int font = Fallback(c); font > 0) {
    g.font = font;
    g.gid = FT_Get_Char_Index(fonts_[static_cast<size_t>(font)]->face, c);
  } else {
    g.standIn = true;
    g.gid = FT_Get_Char_Index(fonts_[0]->face, kReplacementCharacter);
    // If '?' is missing as well, the index stays 0, the font's missing-glyph shape.
    if (!g.gid) g.gid = FT_Get_Char_Index(fonts_[0]->face, '?');
  }
  found_[c] = g;
  return g;
}

// An installed TrueType font that has c, monospace ones first: its number,
// or -1 when there is none.
int FontSet::Fallback(char32_t c) {
  if (!library_->config) library_->config = FcInitLoadConfigAndFonts();
  FcConfig* config = library_->config;
  if (!config) return -1;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  // FcFalse keeps fonts that add no characters over earlier ones; an earlier one may prove
  // unusable for a PDF, and then the later one is needed.
  FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  int found = -1;
  for (int i = 0; sorted && i < sorted->nfont && found < 0; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcCharSet* has = nullptr;
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
        !FcCharSetHasChar(has, c))
      continue;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FontProblem problem;
    int number = Load(reinterpret_cast<const char*>(path), index, &problem);
    // 0 is the main font, already known to lack c, and -1 a font that could not be loaded, such as
    // one without TrueType outlines; the search then moves on. FreeType is asked as well, so that
    // the answer agrees with the lookup in Find.
    if (number > 0 && FT_Get_Char_Index(fonts_[static_cast<size_t>(number)]->face, c))
      found = number;
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcCharSetDestroy(chars);
  return found;
}

const FontMetrics& FontSet::Metrics(int font) const {
  return fonts_[static_cast<size_t>(font)]->metrics;
}

// Writes a font with the listed glyphs to *file and sets newGids[i] to the new number of gids[i].
// If no plan can be made, the whole font goes out and the numbers stay as they were.
bool FontSet::Subset(int font, const std::vector<unsigned>& gids, std::string* file,
                     std::vector<unsigned>* newGids) const {
  hb_face_t* face = fonts_[static_cast<size_t>(font)]->hb;
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) return false;
  hb_set_t* glyphs = hb_subset_input_glyph_set(input);
  for (unsigned gid : gids) hb_set_add(glyphs, gid);
  // Printers and viewers scale outlines themselves; the hints are only bulk.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
  hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(face, input);
  hb_subset_input_destroy(input);
  if (!plan) {
    // The whole font, then: larger, but the text is still drawn as itself.
    hb_blob_t* whole = hb_face_reference_blob(face);
    unsigned length = 0;
    const char* data = hb_blob_get_data(whole, &length);
    file->assign(data ? data : "", length);
    hb_blob_destroy(whole);
    *newGids = gids;
    return length > 0;
  }
  // The map belongs to the plan, so it is read before the plan is destroyed. Glyphs are renumbered
  // without gaps after glyph 0, the missing-glyph shape: 36 and 68 become 1 and 2 when neither is
  // built from other glyphs.
  const hb_map_t* map = hb_subset_plan_old_to_new_glyph_mapping(plan);
  newGids->clear();
  for (unsigned gid : gids) {
    hb_codepoint_t to = hb_map_get(map, gid);
    newGids->push_back(to == HB_MAP_VALUE_INVALID ? 0 : to);
  }
  hb_face_t* subset = hb_subset_plan_execute_or_fail(plan);
  hb_subset_plan_destroy(plan);
  if (!subset) return false;
  hb_blob_t* blob = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  file->assign(data ? data : "", length);
  hb_blob_destroy(blob);
  hb_face_destroy(subset);
  return length > 0;
}

}  // namespace vorlane::pdf
