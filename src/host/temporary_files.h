#pragma once
// The program's own temporary files in the current directory: the list file,
// the capture files and the leaf files. Each is created new and exclusively,
// is known from then on by its device and inode, and is reopened only while
// its name still holds that file. So a file planted under one of these names
// (by another user in a shared directory, or a link, FIFO or directory
// standing there) is never read or written, and opening never waits.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/file_system.h"

namespace vorlane {

class TemporaryFiles {
 public:
  /// Creates the file anew, empty. A leftover of that name is removed first
  /// when it is a regular file of this user; any other leftover (another
  /// user's file, a link, a FIFO, a directory) stays untouched and its error
  /// number is returned, as is the error of a removal or creation that
  /// fails. With a sink, *sink writes the new file.
  int Create(std::string_view name, std::unique_ptr<OutputSink>* sink = nullptr);
  /// Opens a file this run created, to append to it. Returns 0 or the error
  /// number (53 for a name that holds no file of this run).
  int OpenToAppend(std::string_view name, std::unique_ptr<OutputSink>* sink);
  /// Opens a file this run created, to read it (see LineReader::Open for
  /// snapshot), the lines from byte from on. Returns 0 or the error number.
  int OpenToRead(std::string_view name, ByteReader& reader) const;
  int OpenToRead(std::string_view name, LineReader& reader, bool snapshot = false,
                 int64_t from = 0) const;
  /// Deletes a file this run created and forgets it. Returns 0 or the error
  /// number; a name that holds no file of this run is left alone (53).
  int Remove(std::string_view name);
  /// Deletes every file this run created that is still there (and still the
  /// same file) and forgets them all. Allocates nothing, so it also serves a
  /// run that ends for want of memory.
  void RemoveAll();
  /// True when name is a file this run created and has not removed.
  bool Holds(std::string_view name) const;
  /// True when id is one of the files this run created and has not removed.
  bool Holds(const FileId& id) const;

 private:
  const FileId* Find(std::string_view path) const;
  std::unordered_map<std::string, FileId> files_;  // by name, which is its host path
};

}  // namespace vorlane
