/*
 * Drives a serial port, or a file or pipe in its place, as a raw non-blocking output channel.
 * Opening sets the terminal state, drops stale input and may wait for the modem lines; each write
 * then waits for the watched lines before it feeds the driver until all bytes are taken. The
 * caller's hook runs between the short waits of both, and a throw from it ends them. Calls return
 * error numbers, while the device code and name of the last failure stay in the object until the
 * next write.
 */
#include "host/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/error_numbers.h"

namespace vorlane {
namespace {

// Monotonic, so setting the system clock does not stretch or cut a time-out. 5 s and 250000000 ns
// give 5250.
long NowMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

// A signal ends this sleep early, so WaitForLines measures the time passed instead of counting
// sleeps.
void SleepMs(int ms) { ::poll(nullptr, 0, ms); }

// termios takes coded constants, not plain rates. A rate outside the table, such as 12345, gives
// false and leaves *out unset.
bool SpeedConstant(long speed, speed_t* out) {
  static const struct {
    long bps;
    speed_t constant;
  } table[] = {{50, B50},       {75, B75},       {110, B110},     {134, B134},
               {150, B150},     {200, B200},     {300, B300},     {600, B600},
               {1200, B1200},   {1800, B1800},   {2400, B2400},   {4800, B4800},
               {9600, B9600},   {19200, B19200}, {38400, B38400}, {57600, B57600},
               {115200, B115200}, {230400, B230400}};
  for (const auto& row : table) {
    if (row.bps == speed) {
      *out = row.constant;
      return true;
    }
  }
  return false;
}

// Raw mode that keeps speed, character size, parity and stop bits as they are.
void MakeRaw(termios& t) {
  // With IXON left on, the driver would swallow received X-Off and X-On bytes that the caller has
  // to read itself.
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF | IXANY);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // The program watches the modem lines itself; the driver must not.
  t.c_cflag |= CLOCAL | CREAD;
#ifdef CRTSCTS
  t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
#endif
  // A read with nothing queued returns at once, which ReadByte reports as -1.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

// Changes only what a non-zero setting names. On false t may be half changed (speed set, parity
// refused), so it must not be applied to a port.
bool ApplyLineSettings(termios& t, const SerialLineSettings& s) {
  if (s.speed) {
    speed_t constant;
    if (!SpeedConstant(s.speed, &constant)) return false;
    ::cfsetispeed(&t, constant);
    ::cfsetospeed(&t, constant);
  }
  if (s.dataBits) {
    // The size is a field of several bits; without clearing it the old and new sizes would mix.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    t.c_cflag |= s.dataBits == 5 ? CS5 : s.dataBits == 6 ? CS6 : s.dataBits == 7 ? CS7 : CS8;
  }
  if (s.stopBits == 2) t.c_cflag |= CSTOPB;
  if (s.stopBits == 1) t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
  if (s.parity) {
    tcflag_t bits = 0;
    switch (s.parity) {
      case 'N': break;
      case 'E': bits = PARENB; break;
      case 'O': bits = PARENB | PARODD; break;
#ifdef CMSPAR
      case 'S': bits = PARENB | CMSPAR; break;
      case 'M': bits = PARENB | CMSPAR | PARODD; break;
#endif
      default: return false;
    }
    // Clears every parity bit first, so going from odd to even also drops PARODD.
    tcflag_t mask = PARENB | PARODD;
#ifdef CMSPAR
    mask |= CMSPAR;
#endif
    t.c_cflag = (t.c_cflag & ~mask) | bits;
  }
  return true;
}

bool AnyWatchedAbsent(const ModemLines& l, const SerialLineSettings& s) {
  return (s.ctsTimeout > 0 && !l.cts) || (s.dsrTimeout > 0 && !l.dsr) ||
         (s.dcdTimeout > 0 && !l.dcd);
}

// Owns the descriptor. tty_ and modem_ choose the path: a terminal with modem lines, one without
// them (a pseudo-terminal), or no terminal at all, where receiving and queue checks have fixed
// answers.
class SerialPort : public SerialLine {
 public:
  SerialPort(int fd, std::string path, bool tty, const SerialLineSettings& settings,
             std::function<void()> waitHook, std::string name)
      : fd_(fd),
        path_(std::move(path)),
        tty_(tty),
        settings_(settings),
        hook_(std::move(waitHook)),
        name_(std::move(name)) {
    int bits;
    modem_ = tty_ && ::ioctl(fd_, TIOCMGET, &bits) == 0;
  }
  ~SerialPort() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // Returns 0 once the driver has taken every byte, which can be before they are sent. The lines
  // are checked once, before the first byte.
  int Write(std::string_view bytes) override {
    deviceCode_ = 0;
    deviceName_.clear();
    lineTimedOut_ = false;
    if (int e = WaitForLines(settings_)) return e;
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n >= 0) {
        // The driver may take only a part: 512 of 600 bytes leaves 88 for the next round.
        bytes.remove_prefix(static_cast<size_t>(n));
        continue;
      }
      if (errno == EINTR) {
        Hook();
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // The driver's buffer is full. The wait is capped at 50 ms so that the hook keeps running
        // while the device stalls.
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 50);
        Hook();
      } else {
        return DeviceFailure(errno);
      }
    }
    return 0;
  }

  // Waits until the terminal has sent what is queued, then closes; a second call returns 0. If the
  // hook throws during the drain, fd_ is still set and the destructor closes it.
  int Close() override {
    int e = 0;
    if (fd_ < 0) return 0;
    if (tty_) {
      while (::tcdrain(fd_) != 0) {
        if (errno != EINTR) break;
        Hook();
      }
    }
    if (::close(fd_) != 0 && errno != EINTR) e = DeviceFailure(errno);
    fd_ = -1;
    return e;
  }

  int DeviceErrorCode() const override { return deviceCode_; }
  std::string DeviceErrorName() const override { return deviceName_; }
  bool LineTimedOut() const override { return lineTimedOut_; }

  int ReceivedCount() override {
    if (!tty_) return 0;  // a file or pipe standing in for a port never answers
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0) return 0;
    return n;
  }

  int ReadByte() override {
    // Unsigned, so that byte 0xFF comes back as 255 and not as the -1 for no byte.
    unsigned char c;
    if (::read(fd_, &c, 1) == 1) return c;
    return -1;
  }

  bool WaitReceived(int ms) override {
    if (!tty_) {
      SleepMs(ms);
      return false;
    }
    pollfd p{fd_, POLLIN, 0};
    int n = ::poll(&p, 1, ms);
    if (n > 0 && (p.revents & POLLIN)) return true;
    // A hung-up line reports at once; still wait, so a pause does not spin.
    if (n > 0) SleepMs(ms);
    return false;
  }

  bool TransmitFull() override {
    if (!tty_) return false;
    int queued = 0;
    if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) return false;
    // Measured against the configured limit, not the driver's own: with 512, 511 queued bytes are
    // not full and 512 are.
    return queued >= settings_.transmitBuffer;
  }

  /// Waits until every watched line is present; 0, or 24 with the device
  /// error of the first overdue line.
  int WaitForLines(const SerialLineSettings& limits) {
    if (!modem_) return 0;
    // The absence is timed from this call, so a line lost long before a write still gets its whole
    // time-out.
    long start = NowMs();
    while (true) {
      ModemLines lines;
      // A port that stops reporting its lines counts as having none; ReadLines clears modem_, so
      // later writes skip the wait.
      if (!ReadLines(&lines)) return 0;
      if (!AnyWatchedAbsent(lines, limits)) return 0;
      if (int code = OverdueLine(lines, limits, NowMs() - start)) {
        deviceCode_ = code;
        deviceName_ = "COM";
        lineTimedOut_ = true;
        return kErrDeviceTimeout;
      }
      SleepMs(10);
      Hook();
    }
  }

 private:
  bool ReadLines(ModemLines* lines) {
    int bits = 0;
    if (::ioctl(fd_, TIOCMGET, &bits) != 0) {
      modem_ = false;
      return false;
    }
    lines->cts = bits & TIOCM_CTS;
    lines->dsr = bits & TIOCM_DSR;
    lines->dcd = bits & TIOCM_CD;
    return true;
  }

  // For failed writes and closes: keeps the raw errno as the device code under the port's own
  // name, where a line time-out uses "COM".
  int DeviceFailure(int err) {
    deviceCode_ = err;
    deviceName_ = name_;
    return ErrorNumberFor(err, path_);
  }

  void Hook() {
    if (hook_) hook_();
  }

  int fd_;
  std::string path_;
  bool tty_;
  bool modem_ = false;  // the device reports its modem lines
  SerialLineSettings settings_;
  std::function<void()> hook_;
  std::string name_;  // device name for failures other than line time-outs
  int deviceCode_ = 0;
  std::string deviceName_;
  bool lineTimedOut_ = false;  // the last failure: a watched line stayed missing
};

}  // namespace

bool SetRawLine(termios& t, const SerialLineSettings& settings) {
  MakeRaw(t);
  return ApplyLineSettings(t, settings);
}

// The order CTS, DSR, DCD decides when several are overdue. With limits 5000, 5000 and 2000 and no
// line present, 3000 ms gives 130 but 6000 ms gives 128.
int OverdueLine(const ModemLines& l, const SerialLineSettings& s, long absentMs) {
  if (s.ctsTimeout > 0 && !l.cts && absentMs >= s.ctsTimeout) return kNoCtsCode;
  if (s.dsrTimeout > 0 && !l.dsr && absentMs >= s.dsrTimeout) return kNoDsrCode;
  if (s.dcdTimeout > 0 && !l.dcd && absentMs >= s.dcdTimeout) return kNoDcdCode;
  return 0;
}

std::unique_ptr<SerialLine> OpenSerialPort(const std::string& hostPath,
                                           const std::string& deviceName,
                                           const SerialLineSettings& settings,
                                           std::function<void()> waitHook, int* error,
                                           int* deviceCode) {
  *deviceCode = 0;
  // Non-blocking, so neither the open nor a write can hang on a missing line.
  int fd = ::open(hostPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = ErrorNumberFor(errno, hostPath);
    return nullptr;
  }
  bool tty = ::isatty(fd);
  if (tty) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
      *error = ErrorNumberFor(errno, hostPath);
      ::close(fd);
      return nullptr;
    }
    if (!SetRawLine(t, settings)) {
      *error = kErrBadFileName;
      ::close(fd);
      return nullptr;
    }
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
      *error = ErrorNumberFor(errno, hostPath);
      ::close(fd);
      return nullptr;
    }
    // The receive buffer starts empty: a stale X-Off must not pause the run.
    ::tcflush(fd, TCIFLUSH);
  } else {
    struct stat st;
    // The open does not truncate, so a regular file is emptied here; otherwise the tail of longer
    // old output would remain.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
      *error = ErrorNumberFor(errno, hostPath);
      ::close(fd);
      return nullptr;
    }
  }
  // The port owns fd from here on: a time-out below or a throw from the hook closes it through the
  // destructor.
  auto port = std::make_unique<SerialPort>(fd, hostPath, tty, settings, std::move(waitHook),
                                           deviceName);
  // openTimeout replaces the limits of watched lines for this one wait: CTS 5000 and DSR 0 with
  // openTimeout 1000 become 1000 and 0. Later writes use the original limits.
  if (settings.openTimeout > 0) {
    SerialLineSettings atOpen = settings;
    if (atOpen.ctsTimeout > 0) atOpen.ctsTimeout = settings.openTimeout;
    if (atOpen.dsrTimeout > 0) atOpen.dsrTimeout = settings.openTimeout;
    if (atOpen.dcdTimeout > 0) atOpen.dcdTimeout = settings.openTimeout;
    if (int e = port->WaitForLines(atOpen)) {
      *error = e;
      *deviceCode = port->DeviceErrorCode();
      return nullptr;
    }
  }
  *error = 0;
  return port;
}

}  // namespace vorlane
