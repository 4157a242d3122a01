#pragma once
// The error numbers that the failure reports show (" 53=ErrNbr"), by name.
// Host failures are mapped onto them by errno (ErrorNumberFor); decisions
// compare these names, never a number or a message text.

namespace vorlane {

constexpr int kErrDeviceTimeout = 24;  // printer busy too long, serial line missing
constexpr int kErrDeviceFault = 25;
constexpr int kErrOutOfPaper = 27;
constexpr int kErrBadFileNameOrNumber = 52;
constexpr int kErrFileNotFound = 53;
constexpr int kErrBadFileMode = 54;
constexpr int kErrFileAlreadyOpen = 55;
constexpr int kErrDeviceIO = 57;  // device input/output error
constexpr int kErrDiskFull = 61;
constexpr int kErrBadFileName = 64;
constexpr int kErrTooManyFiles = 67;
constexpr int kErrDeviceUnavailable = 68;
constexpr int kErrCommBufferOverflow = 69;
constexpr int kErrPermissionDenied = 70;  // write-protected
constexpr int kErrDiskNotReady = 71;
constexpr int kErrDiskMediaError = 72;
constexpr int kErrPathFileAccess = 75;  // path or file access error
constexpr int kErrPathNotFound = 76;

}  // namespace vorlane
