#pragma once
#include <string>

#include "host/file_system.h"

namespace vorlane {

/// The reader's three-line look-around and the line-number prefixes.
struct LineWindow {
  std::string PrevLine, CurLine, NextLine;
  std::string CurLineNumPrefix, LineNumPrefix;
  int ReaderState = 0;  // -1 priming, 0 flowing, 1 CurLine is the last line
  long LineNum = 0;     // widened: numbering simply continues past 32767
};

/// Per-file line statistics [lines].
struct ReaderCounters {
  long PlainLineCount = 0, FormFeedCount = 0, LinesSinceFF = 0, MaxLinesSinceFF = 0;
};

/// Channel 2 while a text file is read.
struct TextFileState {
  ByteReader file;
  long long RecordCount = 0, RecordNo = 0;
  std::string LineBuffer;
};

/// State of placing one line on pages.
struct LineLayout {
  int LineIndent = 0;  // [columns]
  std::string Segment;
  int HeaderMode = 0;
  int UnderlineState = 0;  // 0 off, -1 pending, 1 armed
};

}  // namespace vorlane
