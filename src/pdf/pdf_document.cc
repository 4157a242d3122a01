/*
 * Turns printed pages into a PDF written as it grows. AddPage draws a page into a content stream,
 * hands it to the compressor and writes whatever is ready, in page order; Finish waits for the
 * rest and adds the fonts, the page tree root, the catalog and the trailer. Drawing marks the
 * codes it uses in codes_, and the font subsets are built from those marks, so fonts can be
 * written only after the last page is drawn. Pages refer to these late objects by numbers reserved
 * earlier.
 */
#include "pdf/pdf_document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>
#include <utility>

namespace vorlane::pdf {
namespace {

// A full node is written at once, so the list of its kids never grows past this: 130 pages make
// nodes of 64, 64 and 2.
constexpr size_t kPagesPerNode = 64;  // kids of a pages tree node
// AddPage waits for the oldest pages until fewer than this many are queued.
constexpr size_t kPagesInFlight = 8;  // pages drawn and not yet written, at most

// Workers for Flate beside the thread that composes the pages.
int CompressionWorkers() {
  // May be 0 when the system cannot tell, which counts as one core: no workers. Two cores give one
  // worker, four or more give three.
  unsigned cores = std::thread::hardware_concurrency();
  return cores <= 1 ? 0 : static_cast<int>(std::min(3u, cores - 1));
}
constexpr double kBoldStrokeEm = 0.035;     // [em] outline added to bold glyphs
constexpr double kMinimumLineFactor = 1.1;  // [em] a row is at least this high

// The one-byte code space: every content string is the row's own bytes, and
// CID = code; each font maps CIDs to its glyphs through its CIDToGIDMap.
constexpr std::string_view kByteCMap =
    "%!PS-Adobe-3.0 Resource-CMap\n"
    "/CIDInit /ProcSet findresource begin\n"
    "12 dict begin\nbegincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
    "/CMapName /VORLANE-OneByte def\n/CMapType 1 def\n"
    "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
    "1 begincidrange\n<00> <FF> 0\nendcidrange\n"
    "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
constexpr std::string_view kSystemInfo =
    "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>";

// A 128-bit fingerprint, eight bytes a step: the document's /ID.
void Mix(uint64_t* h, std::string_view bytes) {
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w;
    // memcpy because the bytes need not be aligned for a 64-bit read.
    std::memcpy(&w, bytes.data() + i, 8);
    h[0] = (h[0] ^ w) * 0x100000001b3ull;
    // A multiplication carries changes upward only; the shifted old value brings high bits back
    // down.
    h[1] = ((h[1] ^ w) * 0x9e3779b97f4a7c15ull) ^ (h[1] >> 29);
  }
  // The last bytes, up to seven, go in singly. Where calls split the data therefore matters: eight
  // bytes at once are one step, four and four are eight steps.
  for (; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    h[0] = (h[0] ^ c) * 0x100000001b3ull;
    h[1] = ((h[1] ^ c) * 0x9e3779b97f4a7c15ull) ^ (h[1] >> 29);
  }
}

// A row of ASCII cells in the main font without attributes, the common case,
// as one string; false (and nothing added) for any other row.
bool AppendPlainRow(std::string* out, const PrintedRow& row, size_t end, uint8_t* seen) {
  // Cells from end on are known to be plain, because DrawPage trims only cells without attributes;
  // with no attribute at all the search gives npos, which is not below end.
  if (row.attributes.find_first_not_of('\0', 0) < end) return false;
  const size_t start = out->size();
  // Room for the worst case, a backslash before each cell, plus the five bytes around them; the
  // excess is cut off below.
  out->resize(start + 2 * end + 8);
  char* p = out->data() + start;
  *p++ = '(';
  // Collects the high bits of all cells, so that one test after the loop replaces a test per cell.
  unsigned bits = 0;
  for (size_t c = 0; c < end; ++c) {
    unsigned char b = static_cast<unsigned char>(row.codes[c]);
    bits |= b;
    // Only noted here; DrawPage resolves each noted code once at the end of the page instead of
    // once per cell.
    seen[b] = 1;
    if (b == 0) b = ' ';
    if (b == '(' || b == ')' || b == '\\') *p++ = '\\';
    *p++ = static_cast<char>(b);
  }
  std::memcpy(p, ")Tj\n", 4);
  p += 4;
  if (bits & 0x80) {
    out->resize(start);  // a character above ASCII may need another font
    return false;
  }
  out->resize(static_cast<size_t>(p - out->data()));
  return true;
}

std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

// Above U+FFFF the character becomes a surrogate pair: for U+1F600, v is F600, giving D83D and
// DE00. Others are four digits, such as 0041.
void AppendUtf16Hex(std::string* out, char32_t c) {
  char hex[16];
  if (c >= 0x10000) {
    char32_t v = c - 0x10000;
    std::snprintf(hex, sizeof hex, "%04X%04X", static_cast<unsigned>(0xd800 + (v >> 10)),
                  static_cast<unsigned>(0xdc00 + (v & 0x3ff)));
  } else {
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
  }
  *out += hex;
}

// Six capitals that follow from what the subset holds, so that the same
// text gives the same name on every run.
std::string SubsetTag(std::string_view name, const std::vector<unsigned>& gids) {
  // Only h[0] makes the tag; h[1] is there because Mix works on a pair.
  uint64_t h[2] = {0xcbf29ce484222325ull, 0};
  Mix(h, name);
  // The glyph ids come sorted and without duplicates, so the order in which the text used them
  // does not change the tag.
  for (unsigned g : gids) Mix(h, std::string_view(reinterpret_cast<const char*>(&g), sizeof g));
  std::string tag(6, 'A');
  uint64_t v = h[0];
  // Base 26 digits, lowest first: a value of 27 would give BBAAAA.
  for (char& c : tag) {
    c = static_cast<char>('A' + v % 26);
    v /= 26;
  }
  return tag;
}

// Thousandths of an em, the unit of PDF font descriptors: 1024 units of a 2048-unit font give 500.
double Scaled(int fontUnits, const FontMetrics& m) { return fontUnits * 1000.0 / m.unitsPerEm; }

}  // namespace

// Example: 612 by 792 points, margin 36, 80 columns, 60 rows, advance 600 of 1000, ascender 800,
// descender -200. Cells are 6.75 wide and rows 12 high; the row limits the size to 12 / 1.1 =
// 10.909, the width rounds to 619, and the final size is 10.905.
GridLayout LayOut(const DocumentSetup& setup, const FontMetrics& font) {
  GridLayout g;
  // At least one point, even when the margins exceed the paper, since the size computed below is a
  // divisor.
  const double width = std::max(1.0, setup.paper.width - 2 * setup.marginPoints);
  const double height = std::max(1.0, setup.paper.height - 2 * setup.marginPoints);
  g.cellWidth = width / std::max(1, setup.columns);
  g.rowPitch = height / std::max(1, setup.rows);
  const double em = font.unitsPerEm;
  const double lineFactor = std::max(kMinimumLineFactor, (font.ascender - font.descender) / em);
  // The tighter of the two: the glyphs fill the cell across or the row down.
  g.fontSize = std::min(g.cellWidth * em / std::max(1, font.advance), g.rowPitch / lineFactor);
  // Fonts declare their advance as a whole number: the size is fitted to it.
  g.glyphWidth = std::max(1, static_cast<int>(std::lround(g.cellWidth * 1000 / g.fontSize)));
  // Now glyphWidth times the size is exactly one cell. Keeping the unrounded size would add up an
  // error along the row, about 0.2 points over 80 columns in the example.
  g.fontSize = g.cellWidth * 1000 / g.glyphWidth;
  g.left = setup.marginPoints;
  g.top = setup.paper.height - setup.marginPoints;
  const double glyphHeight = (font.ascender - font.descender) / em * g.fontSize;
  // From the top of a row down to its baseline, with the ascender-to-descender box centred in the
  // row: 0.55 + 8.72 = 9.27 points in the example.
  g.baselineDrop = (g.rowPitch - glyphHeight) / 2 + font.ascender / em * g.fontSize;
  return g;
}

PdfDocument::PdfDocument(const DocumentSetup& setup, FontSet& fonts, ByteOutput out)
    : setup_(setup),
      fonts_(fonts),
      writer_(std::move(out)),
      deflater_(setup.compressionLevel),
      compressor_(setup.compressionLevel, CompressionWorkers()),
      layout_(LayOut(setup, fonts.Metrics(0))) {
  // Formatted once, because both strings go into each page's content.
  fontSize_ = Number(layout_.fontSize);
  lineWidth_ = Number(layout_.fontSize * kBoldStrokeEm);
}

// Fills the entry for a code on first use and answers from it afterwards, so the characters
// callback is asked once per code. Marking it known also puts the code into the font subsets and
// the ToUnicode map, so a visible code that is drawn has to pass through here. Codes from 128 up
// without a known character become U+FFFD.
const PdfDocument::Code& PdfDocument::Resolve(unsigned char code) {
  Code& c = codes_[code];
  if (c.known) return c;
  c.known = true;
  c.character = code < 128 ? code : setup_.characters ? setup_.characters(code) : 0;
  if (c.character == 0) c.character = 0xfffd;
  c.glyph = fonts_.Find(c.character);
  return c;
}

// Each page adds an entry to waiting_, but a blank one adds no job to the compressor. The true
// entries thus match the compressor's queue one for one, in order, which WriteWaiting relies on.
int PdfDocument::AddPage(const PrintedPage& page) {
  if (writer_.Error()) return writer_.Error();
  const bool drawn = DrawPage(page);
  if (drawn) compressor_.Put(std::move(content_));
  waiting_.push_back(drawn);
  ++pages_;
  // Pages go out in their order as soon as they are compressed; only a few
  // wait, so memory stays bounded by a few sides.
  WriteWaiting(false);
  while (compressor_.Queued() >= kPagesInFlight) WriteWaiting(true, 1);
  return writer_.Flush();
}

// Writes from the front only. Without wait it stops at the first page not yet compressed, even if
// later ones are ready, as the pages must keep their order; most limits how many go out in this
// call.
void PdfDocument::WriteWaiting(bool wait, size_t most) {
  for (size_t written = 0; !waiting_.empty() && written < most; ++written) {
    const bool drawn = waiting_.front();
    // Returns before the entry is popped, so the page is tried again next time.
    if (drawn && !compressor_.Take(&packed_, wait)) return;
    waiting_.pop_front();
    WritePage(drawn);
  }
}

// One page object, after its content stream when it has one.
void PdfDocument::WritePage(bool drawn) {
  // Header and shared objects begin with the first page written, so a document without pages puts
  // out nothing.
  if (pagesWritten_ == 0) {
    writer_.WriteHeader();
    catalog_ = writer_.Reserve();
    pagesRoot_ = writer_.Reserve();
    info_ = writer_.Reserve();
    resources_ = writer_.Reserve();
  }
  // A node starts when a page needs it, so none is left empty when the page count is a multiple of
  // 64.
  if (nodeKids_.empty()) {
    node_ = writer_.Reserve();
    nodes_.push_back(node_);
  }
  std::string object = "/Type/Page/Parent " + Ref(node_);
  if (drawn) {
    // The fingerprint covers the compressed bytes, so the compression level affects the /ID too.
    Mix(hash_, packed_);
    int stream = writer_.Reserve();
    writer_.StreamObject(stream, "/Filter/FlateDecode", packed_);
    object += "/Contents " + Ref(stream);
  }
  int number = writer_.Reserve();
  writer_.Object(number, object);
  nodeKids_.push_back(number);
  ++pagesWritten_;
  if (nodeKids_.size() == kPagesPerNode) CloseNode();
}

// One row after the other: the line moves down by the row pitch (T*), and a
// row's cells are shown as runs of its own bytes, each run in one font and
// one rendering (fill, or fill and stroke for bold). Every font is declared
// as wide as a cell, so a run's glyphs fall into their cells by themselves.
bool PdfDocument::DrawPage(const PrintedPage& page) {
  const GridLayout& g = layout_;
  const FontMetrics& main = fonts_.Metrics(0);
  std::string& out = content_;
  out.clear();
  out += lineWidth_;
  out += " w\nBT\n/F0 ";
  out += fontSize_;
  out += " Tf\n";
  AppendNumber(&out, g.rowPitch, 4);
  out += " TL\n";
  // The font and rendering in force in the stream. They start as F0 and plain fill, and carry over
  // from row to row, so operators are written only on a change.
  int font = 0, render = 0;
  int lineRow = -1;
  struct Mark {
    double x, y, width;
  };
  // Kept until after ET: paths may not be drawn inside a text object.
  std::vector<Mark> underlines;
  uint8_t seen[256] = {};
  bool drawn = false;
  for (size_t r = 0; r < page.rows.size(); ++r) {
    const PrintedRow& row = page.rows[r];
    // Trailing blanks are dropped unless they have an attribute, since an underlined blank still
    // shows its bar.
    size_t end = row.codes.size();
    while (end > 0 && (row.codes[end - 1] == ' ' || row.codes[end - 1] == '\0') &&
           row.attributes[end - 1] == '\0')
      --end;
    if (end == 0) continue;
    drawn = true;
    const int rowIndex = static_cast<int>(r);
    const double baseline = g.top - rowIndex * g.rowPitch - g.baselineDrop;
    // The first row with content is placed absolutely, the later ones relative to the start of the
    // line before.
    if (lineRow < 0) {
      out += "1 0 0 1 ";
      AppendNumber(&out, g.left);
      out += ' ';
      AppendNumber(&out, baseline);
      out += " Tm\n";
    } else if (rowIndex - lineRow == 1) {
      out += "T*\n";
    } else {
      out += "0 ";
      // Skipped rows are empty ones: from row 3 to row 6 at a pitch of 12 the line moves by -36.
      AppendNumber(&out, -(rowIndex - lineRow) * g.rowPitch, 4);
      out += " Td\n";
    }
    lineRow = rowIndex;
    // The short way writes no font or rendering operator, so it is open only while both are at
    // their defaults. After a bold row, the next plain row goes the long way once and resets them.
    if (font == 0 && render == 0 && AppendPlainRow(&out, row, end, seen)) continue;
    size_t i = 0;
    while (i < end) {
      // A run: cells of one font and one rendering.
      auto fontOf = [&](size_t k) {
        unsigned char c = static_cast<unsigned char>(row.codes[k]);
        return c <= ' ' ? -1 : Resolve(c).glyph.font;  // blanks go with any run
      };
      auto renderOf = [&](size_t k) { return (row.attributes[k] & kBold) ? 2 : 0; };
      int runFont = -1;
      size_t j = i;
      for (; j < end; ++j) {
        int f = fontOf(j);
        if (f < 0) continue;
        if (runFont < 0) runFont = f;
        // Blanks before the change stay with the run that ends here.
        if (f != runFont) break;
      }
      // A run of blanks alone keeps the current font and costs no switch.
      if (runFont < 0) runFont = font;
      // Split again where the rendering changes; blanks stay plain.
      int runRender = renderOf(i);
      // Starts behind i, so a run has at least one cell and the outer loop moves on. With two
      // plain and two bold cells in one font, the run is cut to two and the next pass begins at
      // the third.
      size_t k = i + 1;
      while (k < j && renderOf(k) == runRender) ++k;
      j = k;
      if (runFont != font) {
        out += "/F" + std::to_string(runFont) + " " + fontSize_ + " Tf\n";
        font = runFont;
      }
      if (runRender != render) {
        out += runRender ? "2 Tr\n" : "0 Tr\n";
        render = runRender;
      }
      out += '(';
      for (size_t c = i; c < j; ++c) {
        char code = row.codes[c];
        if (code == '\0') code = ' ';
        if (code == '(' || code == ')' || code == '\\') out += '\\';
        out += code;
        if (code != ' ') Resolve(static_cast<unsigned char>(code));
      }
      out += ")Tj\n";
      i = j;
    }
    // Underlines: one bar under each run of underlined cells.
    const double thickness = main.underlineThickness * g.fontSize / main.unitsPerEm;
    // The lower edge of the bar, with the font's position taken as its middle. At size 10,
    // position -100 and thickness 50 of 1000 put it 1.25 points below the baseline. The main
    // font's values serve for cells of other fonts too, so a bar stays level along the row.
    const double y =
        baseline + main.underlinePosition * g.fontSize / main.unitsPerEm - thickness / 2;
    for (size_t c = 0; c < end;) {
      if (!(row.attributes[c] & kUnderline)) {
        ++c;
        continue;
      }
      size_t e = c;
      while (e < end && (row.attributes[e] & kUnderline)) ++e;
      // Neighbouring cells share one rectangle, which leaves no seams between them.
      underlines.push_back({g.left + c * g.cellWidth, y, (e - c) * g.cellWidth});
      c = e;
    }
  }
  out += "ET\n";
  // Codes noted by AppendPlainRow: blanks are left out, and rows with codes from 128 up were
  // resolved run by run.
  for (int c = 33; c < 128; ++c)
    if (seen[c]) Resolve(static_cast<unsigned char>(c));
  // The bars form one path, filled once at the end.
  if (!underlines.empty()) {
    const double thickness = main.underlineThickness * g.fontSize / main.unitsPerEm;
    for (const Mark& m : underlines) {
      AppendNumber(&out, m.x);
      out += ' ';
      AppendNumber(&out, m.y);
      out += ' ';
      AppendNumber(&out, m.width);
      out += ' ';
      AppendNumber(&out, thickness);
      out += " re\n";
    }
    out += "f\n";
  }
  return drawn;
}

// Writes the node under the number its pages already name as parent. Clearing the kids afterwards
// makes WritePage begin a new node.
void PdfDocument::CloseNode() {
  std::string kids;
  for (int kid : nodeKids_) kids += Ref(kid) + " ";
  if (!kids.empty()) kids.pop_back();
  writer_.Object(node_, "/Type/Pages/Parent " + Ref(pagesRoot_) + "/Kids[" + kids + "]/Count " +
                            std::to_string(nodeKids_.size()));
  nodeKids_.clear();
}

// Every font that drew a code: a Type0 font over its CIDFontType2 subset,
// all sharing the one-byte CMap and one ToUnicode map.
void PdfDocument::WriteFonts(std::string* resources) {
  const int encoding = writer_.Reserve();
  writer_.StreamObject(encoding, "/Type/CMap/CMapName/VORLANE-OneByte" + std::string(kSystemInfo),
                       kByteCMap);
  std::string toUnicode =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  std::vector<int> used;
  for (int c = 0; c < 256; ++c)
    if (codes_[static_cast<size_t>(c)].known) used.push_back(c);
  // A bfchar block may hold at most 100 entries: 230 codes make blocks of 100, 100 and 30.
  for (size_t at = 0; at < used.size(); at += 100) {
    size_t n = std::min<size_t>(100, used.size() - at);
    toUnicode += std::to_string(n) + " beginbfchar\n";
    for (size_t k = at; k < at + n; ++k) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X> <", used[k]);
      toUnicode += hex;
      AppendUtf16Hex(&toUnicode, codes_[static_cast<size_t>(used[k])].character);
      toUnicode += ">\n";
    }
    toUnicode += "endbfchar\n";
  }
  toUnicode += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  std::string packed;
  deflater_.Compress(toUnicode, &packed);
  const int unicode = writer_.Reserve();
  writer_.StreamObject(unicode, "/Filter/FlateDecode", packed);

  *resources = "/Font<<";
  for (int f = 0; f < fonts_.Count(); ++f) {
    std::vector<unsigned> gids;
    for (int c : used)
      if (codes_[static_cast<size_t>(c)].glyph.font == f)
        gids.push_back(codes_[static_cast<size_t>(c)].glyph.gid);
    // An unused font is skipped but the others keep their index, because the content streams
    // already name them /F0, /F1 and so on.
    if (gids.empty()) continue;
    // Several codes can share a glyph, such as the replacement mark; the subset takes each glyph
    // once.
    std::vector<unsigned> unique = gids;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    std::string file;
    std::vector<unsigned> newGids;
    if (!fonts_.Subset(f, unique, &file, &newGids)) continue;
    std::map<unsigned, unsigned> renumbered;
    for (size_t k = 0; k < unique.size(); ++k) renumbered[unique[k]] = newGids[k];
    // Two bytes per code, high byte first. Glyph 300 for code 0x41 sets byte 130 to 1 and byte 131
    // to 44; codes drawn in other fonts stay 0, which is .notdef.
    std::string cidToGid(512, '\0');
    for (int c : used) {
      const Code& code = codes_[static_cast<size_t>(c)];
      if (code.glyph.font != f) continue;
      unsigned g = renumbered[code.glyph.gid];
      cidToGid[2 * c] = static_cast<char>(g >> 8);
      cidToGid[2 * c + 1] = static_cast<char>(g & 0xff);
    }
    const FontMetrics& m = fonts_.Metrics(f);
    const std::string name = SubsetTag(m.postscriptName, unique) + "+" + m.postscriptName;

    const int fontFile = writer_.Reserve();
    deflater_.Compress(file, &packed);
    // Length1 is the size of the font file before compression.
    writer_.StreamObject(fontFile, "/Filter/FlateDecode/Length1 " + std::to_string(file.size()),
                         packed);
    const int map = writer_.Reserve();
    deflater_.Compress(cidToGid, &packed);
    writer_.StreamObject(map, "/Filter/FlateDecode", packed);

    const int descriptor = writer_.Reserve();
    std::string d = "/Type/FontDescriptor/FontName/" + name;
    // 1 is fixed pitch and 4 symbolic, the latter because codes reach glyphs through the font's
    // own map.
    d += "/Flags " + std::to_string((m.fixedPitch ? 1 : 0) | 4);
    d += "/FontBBox[" + Number(Scaled(m.bbox[0], m), 0) + " " + Number(Scaled(m.bbox[1], m), 0) +
         " " + Number(Scaled(m.bbox[2], m), 0) + " " + Number(Scaled(m.bbox[3], m), 0) + "]";
    d += "/ItalicAngle " + Number(m.italicAngle, 2);
    d += "/Ascent " + Number(Scaled(m.ascender, m), 0);
    d += "/Descent " + Number(Scaled(m.descender, m), 0);
    d += "/CapHeight " + Number(Scaled(m.capHeight, m), 0);
    d += "/StemV 80/FontFile2 " + Ref(fontFile);
    writer_.Object(descriptor, d);

    const int cidFont = writer_.Reserve();
    // One default width and no width table: glyphs of each font advance by exactly one cell,
    // whatever their own width.
    writer_.Object(cidFont, "/Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
                                std::string(kSystemInfo) + "/FontDescriptor " + Ref(descriptor) +
                                "/DW " + std::to_string(layout_.glyphWidth) + "/CIDToGIDMap " +
                                Ref(map));
    const int type0 = writer_.Reserve();
    writer_.Object(type0, "/Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding " +
                              Ref(encoding) + "/DescendantFonts[" + Ref(cidFont) + "]/ToUnicode " +
                              Ref(unicode));
    *resources += "/F" + std::to_string(f) + " " + Ref(type0);
  }
  *resources += ">>";
}

// The order matters: the last pages first, then the open node, then the fonts, and the root once
// the list of nodes is complete.
int PdfDocument::Finish() {
  if (pages_ == 0) return 0;
  WriteWaiting(true);
  if (!nodeKids_.empty()) CloseNode();
  std::string resources;
  WriteFonts(&resources);
  writer_.Object(resources_, resources + "/ProcSet[/PDF/Text]");

  std::string kids;
  for (int n : nodes_) kids += Ref(n) + " ";
  kids.pop_back();
  // Pages inherit the paper size and the resources from here, which is why their own objects have
  // neither.
  writer_.Object(pagesRoot_, "/Type/Pages/Kids[" + kids + "]/Count " + std::to_string(pages_) +
                                 "/MediaBox[0 0 " + Number(setup_.paper.width) + " " +
                                 Number(setup_.paper.height) + "]/Resources " + Ref(resources_));

  std::string catalog = "/Type/Catalog/Pages " + Ref(pagesRoot_);
  if (setup_.duplex)
    catalog += setup_.landscape ? "/ViewerPreferences<</Duplex/DuplexFlipShortEdge>>"
                                : "/ViewerPreferences<</Duplex/DuplexFlipLongEdge>>";
  writer_.Object(catalog_, catalog);

  const std::string title = setup_.title ? setup_.title() : std::string();
  std::string info = "/Title" + TextString(title) + "/Creator" + TextString(setup_.creator) +
                     "/Producer" + TextString(setup_.creator);
  if (!setup_.creationDate.empty()) info += "/CreationDate" + LiteralString(setup_.creationDate);
  writer_.Object(info_, info);

  Mix(hash_, title);
  // Blank pages add nothing to the fingerprint, so the page count tells apart documents that
  // differ only in those.
  Mix(hash_, std::to_string(pages_));
  std::string id(reinterpret_cast<const char*>(hash_), sizeof hash_);
  // Both halves of the /ID are equal, as in a file newly written and not updated since.
  std::string trailer = "/Root " + Ref(catalog_) + "/Info " + Ref(info_) + "/ID[" + HexString(id) +
                        HexString(id) + "]";
  return writer_.Finish(trailer);
}

}  // namespace vorlane::pdf
