// Errors as the suite's numbers, carried as values with what failed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace kesto {

// The suite's error numbers.
enum ErrorNumber : int {
  kIllegalArgument = 5,
  kOutOfMemory = 7,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// What was being done to the file when the error came.
enum class FileOperation : std::uint8_t {
  kNone,
  kOpen,
  kCreate,
  kRead,
  kWrite,
  kFlush,
  kClose,
  kMeasure,
  kRemove,
  kRename,
  kLink,
};

struct Error {
  int number = kDeviceIoError;
  // Another process holds the file (or a lock on it) against us; the update
  // program retries these. number is then kPermissionDenied.
  bool share_violation = false;
  FileOperation operation = FileOperation::kNone;
  // The file as the program names it (the file layer gives the path it was
  // handed; a program that opened a DOS path gives that).
  std::string file{};
  // The host path that `file` led to, when that is another text.
  std::string host_path{};
  // The cause in words, where more is known than the number ("No space left
  // on device", "KESTO_DRIVE_C is not set").
  std::string reason{};

  static Error share() { return Error{kPermissionDenied, true}; }
  // This error, about `name` being operated on by `op`. A file the error
  // already named (the host path the file layer was given) is kept as the
  // host path that `name` led to.
  Error about(FileOperation op, std::string_view name) const&;
  // The same, with the host path given; one that is not `name` itself is
  // kept absolute (the folder the program ran in is part of where it led).
  Error about(FileOperation op, std::string_view name, std::string_view host) const&;
  // The context only describes an error: the same number is the same error.
  friend bool operator==(const Error& a, const Error& b) {
    return a.number == b.number && a.share_violation == b.share_violation;
  }
};

// Maps an errno value to the suite's number (EAGAIN/EWOULDBLOCK from a lock
// test are share violations), with the system's words as the reason.
Error error_from_errno(int errno_value);

// Maps a Windows error code (GetLastError) to the suite's number (a sharing
// or lock violation is a share violation), with its meaning as the reason.
Error error_from_windows(std::uint32_t code);

// One line for a sysop: what was done to which file, the host path it led to
// and why it failed: "opening C:\PCB\MAIN\CNAMES -> /srv/bbs/c/PCB/MAIN/CNAMES:
// No such file or directory (error 53)". Without a file, only the reason and
// the number.
std::string describe(const Error& error);

// A value or an Error.
template <class T>
class [[nodiscard]] ErrorOr {
 public:
  ErrorOr(T value) : v_(std::move(value)) {}
  ErrorOr(Error error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] ErrorOr<void> {
 public:
  // Not defaulted: `return {}` would then clear the whole object first.
  ErrorOr() noexcept {}
  ErrorOr(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  // Nothing to yield; lets KESTO_TRY take a Status as well.
  void value() && {}
  const Error& error() const { return *error_; }

 private:
  // Empty on success, so that a success, returned by every write, costs no
  // strings made and freed.
  std::optional<Error> error_;
};

using Status = ErrorOr<void>;

}  // namespace kesto

// Evaluates an ErrorOr expression (a Status too); returns its Error from the
// enclosing function, otherwise yields its value (GNU statement expression).
#define KESTO_TRY(expr)                              \
  __extension__({                                    \
    auto _kesto_try = (expr);                        \
    if (!_kesto_try.ok()) return _kesto_try.error(); \
    std::move(_kesto_try).value();                   \
  })
