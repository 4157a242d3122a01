#pragma once
// Files as the DOS-style logic sees them: paths in DOS form ("\" separators,
// optional drive), names that ignore case, and error numbers instead of errno.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/byte_source.h"

namespace vorlane {

/// DOS form → host form: "\" becomes "/", "X:\" is the root, a bare "X:" the
/// current directory. No case resolution.
std::string HostPath(std::string_view dosPath);

/// Host form → display form: only the separator changes ("\" → "/").
std::string DisplayPath(std::string_view dosPath);

/// Resolves every component case-insensitively where the exact spelling does
/// not exist; components that match nothing keep the spelling given.
std::string ResolveCase(const std::string& hostPath);

/// Program error number for a failed system call on hostPath. The call's
/// errno is kept for SystemReason.
int ErrorNumberFor(int err, const std::string& hostPath);

/// The system's text for the last errno that ErrorNumberFor mapped since
/// ForgetSystemReason ("No such file or directory"); "" when none.
std::string SystemReason();
void ForgetSystemReason();

/// True when the DOS path names an existing file or directory.
bool PathExists(std::string_view dosPath);
/// The same for a host path, taken as it is (no case resolution).
bool HostPathExists(const std::string& hostPath);

/// A file as the file system knows it, whatever name reaches it.
struct FileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};

/// True when the host path (links followed) is an existing regular file; *id
/// is then that file.
bool RegularFileId(const std::string& hostPath, FileId* id);
/// The same for a DOS path, its case resolved where the exact spelling fails.
bool FindRegularFile(std::string_view dosPath, FileId* id);
/// The same for standard input (a file redirected to it).
bool StandardInputFileId(FileId* id);

/// Whole-block reader for text files [bytes].
class ByteReader : public ByteSource {
 public:
  ByteReader() = default;
  ~ByteReader() override;
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;
  /// Opens an existing file for reading (DOS path). Returns 0 or the error number.
  int Open(std::string_view dosPath);
  /// The same for a text file to print: only a regular file is read, a
  /// FIFO, device or directory is refused (75), and the open never waits.
  int OpenRegular(std::string_view dosPath);
  /// Opens the host path, no link followed and never waiting, only while it
  /// is still the file id and this user's (75 for anything else standing
  /// under the name).
  int OpenIdentified(const std::string& hostPath, const FileId& id);
  /// Length of the file at open time [bytes].
  int64_t Size() const override { return size_; }
  /// Reads up to n bytes; returns the count, 0 at the end, or -(error number).
  int64_t Read(char* buffer, int64_t n) override;
  /// Goes to byte offset of the file; returns 0 or the error number.
  int Seek(int64_t offset);
  /// Back to the first byte, to be read again. Returns 0 or the error number.
  int Rewind();
  /// A regular file (OpenRegular) is read at offsets too.
  bool Seekable() const override { return regular_; }
  int64_t ReadAt(int64_t offset, char* buffer, int64_t n) override;
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  int64_t size_ = 0;
  bool regular_ = false;
  std::string hostPath_;
};

/// Buffered reader of text lines ended by LF (a CR before the LF is dropped).
class LineReader {
 public:
  /// Returns 0 or the error number. With snapshot, only the bytes the file
  /// held when it was opened are read (lines appended later wait for a reopen).
  int Open(std::string_view dosPath, bool snapshot = false);
  /// The same through ByteReader::OpenIdentified, reading from byte from on.
  int OpenIdentified(const std::string& hostPath, const FileId& id, bool snapshot = false,
                     int64_t from = 0);
  /// Lines longer than this are not collected: reading stops there and
  /// TooLong() tells. Without a limit a line is held whole.
  void LimitLines(size_t maxBytes) { limit_ = maxBytes; }
  /// Next line without its line end; false at the end of the file or on an error.
  bool ReadLine(std::string& line);
  bool Failed() const { return failed_; }
  bool TooLong() const { return tooLong_; }
  void Close();

 private:
  void Reset(bool snapshot);
  bool Overlong(size_t bytes);  // marks a line of more than limit_ bytes
  ByteReader file_;
  std::string buffer_;
  size_t pos_ = 0;
  size_t searched_ = 0;  // buffer_ before this holds no LF after pos_
  int64_t left_ = -1;    // [bytes] of the snapshot not yet read; -1: no snapshot
  size_t limit_ = 0;     // [bytes] longest line collected; 0: no limit
  bool eof_ = false;
  bool failed_ = false;
  bool tooLong_ = false;
};

/// Where output bytes go: a file, a device, a command, the console, memory.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  /// Returns 0 or the error number of the failure.
  virtual int Write(std::string_view bytes) = 0;
  /// Drains and closes; returns 0 or the error number (failures that only
  /// show at flush or close are reported here).
  virtual int Close() = 0;
  /// The device error of the last failure: a code and the device's name
  /// (serial line time-outs: 128/129/130 and "COM"); 0 and "" otherwise.
  virtual int DeviceErrorCode() const { return 0; }
  virtual std::string DeviceErrorName() const { return {}; }
  /// True when the last failure was a serial line that stayed missing past
  /// its time-out: the one failure that is waited out and written again.
  virtual bool LineTimedOut() const { return false; }
};

enum class OpenMode {
  kTruncate,  // emptied or created
  kAppend,    // kept and appended to, or created
  kExistingDevice    // a device node that must already exist: never created
};

/// Opens a disk file or device node for output (DOS path). On failure returns
/// nullptr and sets *error to the error number.
std::unique_ptr<OutputSink> OpenFileSink(std::string_view dosPath, OpenMode mode, int* error);
/// The same for a path already in host form (no case resolution). Regular
/// files are written in large blocks, devices and pipes in small ones.
std::unique_ptr<OutputSink> OpenHostFileSink(const std::string& hostPath, OpenMode mode, int* error);

/// Writes to an open descriptor of a regular file (taken over) at hostPath.
std::unique_ptr<OutputSink> MakeFileSink(int fd, const std::string& hostPath);

/// Collects the bytes in memory (tests and fuzzing).
std::unique_ptr<OutputSink> MakeMemorySink(std::string* bytes);

}  // namespace vorlane
