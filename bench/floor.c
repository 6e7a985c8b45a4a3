/* The floors the benchmark measures the programs against: only the file
 * accesses a run cannot do without, with nothing else around them.
 *
 *   floor report KESTO.DAT OUTPUT BYTES
 *     reads KESTO.DAT to nowhere, writes BYTES bytes to OUTPUT (truncated
 *     first, flushed to the disk at the end), as the report must.
 *   floor update CNAMES DRIVE_C OUTPUT [lower]
 *     reads CNAMES; for each list a conference names (not an empty path, and
 *     after conference 0 not the main board's own) stats it, then opens,
 *     fstats and closes it, the door list read to its end counting lines;
 *     opens each message base and reads its first 128 bytes; writes one
 *     126-byte record a conference to OUTPUT with buffered writes. DOS paths
 *     map to exact host paths: "C:" is DRIVE_C, "\" is "/", and with "lower"
 *     the rest in lower case, as the tree stores it.
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char buffer[1 << 16];
static int lower_case_tree;

static int report_floor(const char* data, const char* output, long long bytes) {
  int in = open(data, O_RDONLY);
  if (in < 0) return 1;
  while (read(in, buffer, sizeof buffer) > 0) {
  }
  close(in);
  int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out < 0) return 1;
  memset(buffer, ' ', sizeof buffer);
  for (long long left = bytes; left > 0;) {
    ssize_t n = write(out, buffer, left < (long long)sizeof buffer ? (size_t)left : sizeof buffer);
    if (n <= 0) return 1;
    left -= n;
  }
  fsync(out);
  return close(out) != 0;
}

/* The host path of a DOS path, in `host`. */
static void host_path(const char* drive, const char* dos, char* host, size_t size) {
  if ((dos[0] | 32) == 'c' && dos[1] == ':') dos += 2;
  snprintf(host, size, "%s/%s", drive, dos);
  for (char* c = host + strlen(drive); *c; ++c) {
    if (*c == '\\') *c = '/';
    if (lower_case_tree && *c >= 'A' && *c <= 'Z') *c = (char)(*c + 32);
  }
}

static void touch_list(const char* drive, const char* path, const char* main_path, int conference, int doors) {
  char host[4096];
  struct stat st;
  if (path[0] == 0 || (conference != 0 && strcmp(path, main_path) == 0)) return;
  host_path(drive, path, host, sizeof host);
  if (stat(host, &st) != 0) return;
  int fd = open(host, O_RDONLY);
  if (fd < 0) return;
  fstat(fd, &st);
  if (doors) {
    long lines = 0;
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
      for (ssize_t i = 0; i < n; ++i) lines += buffer[i] == '\n';
  }
  close(fd);
}

static int update_floor(const char* cnames, const char* drive, const char* output) {
  FILE* in = fopen(cnames, "rb");
  FILE* out = fopen(output, "wb");
  if (!in || !out) return 1;
  static char lines[34][4096];
  /* Lines 22, 25, 28, 31: doors, bulletins, scripts, directories. */
  static const int list_lines[] = {28, 25, 31, 22};
  char main_board[4][4096] = {{0}};
  unsigned char record[126] = {0};
  for (int conference = 0;; ++conference) {
    int got = 0;
    for (int line = 1; line <= 33 && fgets(lines[line], sizeof lines[line], in); ++line, ++got)
      lines[line][strcspn(lines[line], "\r\n")] = 0;
    if (got == 0) break;
    for (int k = 0; k < 4; ++k) {
      if (conference == 0) strcpy(main_board[k], lines[list_lines[k]]);
      touch_list(drive, lines[list_lines[k]], main_board[k], conference, list_lines[k] == 22);
    }
    if (lines[10][0]) {
      char host[4096];
      host_path(drive, lines[10], host, sizeof host);
      int fd = open(host, O_RDONLY);
      if (fd >= 0) {
        if (read(fd, buffer, 128) < 0) return 1;
        close(fd);
      }
    }
    memcpy(record, lines[1], strlen(lines[1]) < 13 ? strlen(lines[1]) : 13);
    fwrite(record, sizeof record, 1, out);
  }
  fclose(in);
  return fclose(out) != 0;
}

int main(int argc, char** argv) {
  if (argc == 5 && strcmp(argv[1], "report") == 0) return report_floor(argv[2], argv[3], atoll(argv[4]));
  if ((argc == 5 || argc == 6) && strcmp(argv[1], "update") == 0) {
    lower_case_tree = argc == 6 && strcmp(argv[5], "lower") == 0;
    return update_floor(argv[2], argv[3], argv[4]);
  }
  fprintf(stderr, "usage: floor report KESTO.DAT OUTPUT BYTES | floor update CNAMES DRIVE_C OUTPUT [lower]\n");
  return 2;
}
