#include "text/engine_test_util.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "leaf/leaf_geometry.h"
#include "leaf/verbose_display.h"
#include "text/block_line_reader.h"
#include "text/line_transform.h"
#include "text/page_builder.h"

namespace vorlane::testing {

Engine::Engine() {
  char pattern[] = "/tmp/vorlane-engine-XXXXXX";
  dir_ = ::mkdtemp(pattern);
  s.output.channel = MakeMemorySink(&out);
  s.settings.HdrFmt = 0;
}

Engine::~Engine() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void Engine::Derive() {
  Settings& o = s.settings;
  Geometry& g = s.geometry;
  for (int side : {1, 2})
    g.SideMargins[side] = {o.MarginLeft, o.MarginRight, o.MarginTop, o.MarginBottom};
  if (!o.NoMarginXchange) {
    if (o.ReverseLeafOrder)
      std::swap(g.SideMargins[2].top, g.SideMargins[2].bottom);
    else
      std::swap(g.SideMargins[2].left, g.SideMargins[2].right);
  }
  g.TextCols = o.WidthCols - o.MarginLeft - o.MarginRight;
  g.TextLines = o.DepthLines - o.MarginTop - o.MarginBottom;
  int ver = static_cast<int>(o.ChrVer.size()), hor = static_cast<int>(o.ChrHor.size());
  g.PageCols = std::max(27, (g.TextCols - (o.WidthPages - 1) * ver) / o.WidthPages);
  g.PageLines = std::max(10, (g.TextLines - (o.DepthPages - 1) * hor) / o.DepthPages);
  g.Sides = o.SideSelect != 0 || o.Duplex ? 2 : 1;
  g.LineEnd = o.NoLF ? "\r" : o.NoCR ? "\n" : "\r\n";
  AllocateSideBuffer(s);
}

std::string Engine::WriteFile(const std::string& name, const std::string& bytes) {
  std::string path = dir_ + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

void Engine::Open(const std::string& path) {
  CurrentEntry& e = s.entry;
  e.EntryPath = path;
  e.EntryDir = dir_;
  std::string name = path.substr(path.rfind('/') + 1);
  size_t dot = name.rfind('.');
  e.EntryBase = name.substr(0, dot);
  e.EntryExt = dot == std::string::npos ? "" : name.substr(dot + 1);
  OpenTextFile(s);
  ++s.run.FileCount;
  s.window.LineNum = 0;
}

bool Engine::PrintOpenFile() {
  LineWindow& w = s.window;
  while (true) {
    s.run.SkipLine = 0;
    ReadNextLine(s);
    if (w.ReaderState < 0) {
      w.ReaderState = 0;
      continue;
    }
    TransformLine(s);
    if (!s.run.SkipLine) HandleFormFeeds(s);
    if (s.run.SkipLine) {
      if (w.ReaderState > 0) {
        EndTextFile(s);
        return true;
      }
      continue;
    }
    PlaceLine(s);
    if (w.ReaderState > 0) {
      EndTextFile(s);
      return true;
    }
    if (s.page.LeafNo > s.settings.LeafEnd) {
      EndTextFile(s);
      return false;
    }
  }
}

std::string Engine::Print(const std::vector<std::string>& texts) {
  Derive();
  for (const std::string& text : texts) {
    if (s.page.LeafNo > s.settings.LeafEnd) break;
    Open(WriteFile("F" + std::to_string(++files_) + ".TXT", text));
    if (!PrintOpenFile()) break;
  }
  WriteLeaf(s);
  return out;
}

std::vector<std::string> Engine::ReadLines(const std::string& bytes) {
  Open(WriteFile("R" + std::to_string(++files_) + ".TXT", bytes));
  std::vector<std::string> lines;
  ReadNextLine(s);  // priming
  do {
    ReadNextLine(s);
    lines.push_back(s.window.CurLine.str());
  } while (s.window.ReaderState < 1);
  return lines;
}

std::string Lf(std::string bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return out;
}

}  // namespace vorlane::testing
