// Holds a file against others for tests of share violations on Windows, as a
// BBS node or a DOS program in an emulator would.
//
//   kesto_share_holder MODE PATH
//
// MODE: deny-all (open for reading and writing, sharing nothing), deny-write
// (open for reading, sharing reading only), lock-whole (an exclusive lock on
// the whole file) or lock-record (an exclusive lock on bytes 126 to 251
// only, record 2 of KESTO.DAT). Takes it, writes "ready" and a line end to
// standard output, then keeps it until standard input ends.
#include <windows.h>

#include <cstdio>
#include <string_view>

namespace {

HANDLE open_for(std::string_view mode, const char* path) {
  DWORD access = GENERIC_READ | GENERIC_WRITE;
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  if (mode == "deny-all") share = 0;
  if (mode == "deny-write") {
    access = GENERIC_READ;
    share = FILE_SHARE_READ;
  }
  return ::CreateFileA(path, access, share, nullptr, OPEN_ALWAYS, 0, nullptr);
}

bool lock(HANDLE file, std::string_view mode) {
  OVERLAPPED place{};
  if (mode == "lock-whole") return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &place);
  if (mode == "lock-record") {
    place.Offset = 126;
    return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 126, 0, &place);
  }
  return mode == "deny-all" || mode == "deny-write";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kesto_share_holder MODE PATH\n");
    return 2;
  }
  const std::string_view mode = argv[1];
  HANDLE file = open_for(mode, argv[2]);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "kesto_share_holder: cannot open the file (error %lu)\n", ::GetLastError());
    return 1;
  }
  if (!lock(file, mode)) {
    std::fprintf(stderr, "kesto_share_holder: cannot take %s (error %lu)\n", argv[1], ::GetLastError());
    return 1;
  }
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  char byte;
  DWORD got = 0;
  while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &got, nullptr) && got > 0) {
  }
  ::CloseHandle(file);
  return 0;
}
