#pragma once
// The print geometry as a pure function of the settings: the corrections,
// the derived values and the first check that fails. Validation reports the
// failure; the page engine's tests derive their geometry the same way.
#include "options/settings.h"

namespace vorlane {

/// Largest side depth the side buffer is sized for [rows]; only a very long
/// ChrHor with the floor of 10 on PageLines can ask for more.
constexpr int kMaxSideRows = 32767;

/// The first check of the geometry that failed, in the order they are made.
enum class GeometryFault {
  kNone,
  kColumnsInvalid,  // 27 columns per page across do not fit TextCols
  kTooManyColumns,  // TextCols above MaxColumns
  kLinesInvalid,    // 20 lines per page down do not fit TextLines
  kTooManyLines,    // TextLines above MaxLines
  kSideTooDeep,     // a side deeper than kMaxSideRows
  kBookOneSided,    // booklet order without two sides
};

struct DerivedGeometry {
  /// The settings as corrected: header format, tab size, margins, pages
  /// across and down, leaf range, IsolateLeaves; WidthCols and DepthLines
  /// hold TextCols and TextLines.
  Settings settings;
  Geometry geometry;
  GeometryFault fault = GeometryFault::kNone;
  long sideRows = 0;  // [rows] of a side, as kSideTooDeep names it
};

/// Line ends, corrections, side margins, page size, sides and the leaf-buffer
/// need, in the order validation makes them; stops at the first failed check
/// (the values after it are left at their defaults).
DerivedGeometry DeriveGeometry(const Settings& settings);

}  // namespace vorlane
