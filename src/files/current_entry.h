#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "host/file_system.h"

namespace vorlane {

/// The list-file record of the file being printed.
struct CurrentEntry {
  std::string EntryPath, EntryDir, EntryBase, EntryExt;
  std::string EntrySize, EntryDate, EntryTime, EntryStamp;
  bool standardInput = false;  // the text is standard input ("-"), not a file
};

/// The file's name as it is shown: EntryPath after its directory. Unlike
/// EntryBase "." EntryExt it has no dot that the file's name has not.
inline std::string_view EntryName(std::string_view entryPath) {
  const size_t slash = entryPath.rfind('\\');
  return slash == std::string_view::npos ? entryPath : entryPath.substr(slash + 1);
}

/// Channels of file selection: the list file while it is written (channel 2)
/// and read (channel 1).
struct ListFiles {
  std::unique_ptr<OutputSink> listWriter;
  LineReader listReader;
  int inputFilePasses = 0;  // parse passes that expanded input files so far
};

}  // namespace vorlane
