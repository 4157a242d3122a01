#pragma once
#include <string>
#include <vector>

namespace vorlane {

/// Where the current logical page stands: leaf, side and place on the side.
/// Widened from 16 bits so long runs simply keep counting.
struct PagePosition {
  long PageSeq = 0, PageInLeaf = 0, LeafNo = 0;
  int SideNo = 0, PageAcross = 0, PageDown = 0;
  int PageRow = 999;  // [rows used on the page]; 999 = no page open
  // Set with PageRow 999: a lower page under a very long separator holds
  // more than 999 rows, so the count alone cannot force the new page.
  bool noPageOpen = true;
  int TopRows = 0;  // [rows] the page top took: PageRow right after it
  int LeafSelected = 0;
  long PageNo = 0;    // page within the current file
};

/// The leaf being composed: text cells by side, side row and page column.
struct SideBuffer {
  int rows = 0;                    // side rows available [rows]
  int across = 9;                  // page columns per side row (WidthPages)
  // (side 1..2) x (row 1..rows) x (column 1..across): only the columns in
  // use, so that a side's cells lie close together.
  std::vector<std::string> cells;
  int RowsUsed[3] = {0, 0, 0};
  std::string composed;  // the side being written, reused
  std::string& Cell(int side, int row, int column) {
    return cells[(static_cast<size_t>(side - 1) * rows + (row - 1)) * across + (column - 1)];
  }
};

}  // namespace vorlane
