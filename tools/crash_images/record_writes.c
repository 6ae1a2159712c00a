// LD_PRELOAD interposer: records what a process does to the files under one folder, in order,
// for the power-cut replay (replay.py). Set CRASH_WATCH (an absolute folder) and CRASH_LOG
// (the record to append to). One line per operation that succeeded, fields split by tabs:
//   create PATH          a new file (mkostemp, or open with O_CREAT of a name that was absent)
//   mkdir PATH           a new folder
//   wrote PATH HEX       at close: every byte the file holds (what the writer meant to store)
//   datasync PATH HEX    fsync/fdatasync of a file: the bytes now safe on disk
//   dirsync PATH         fsync of a folder: its entries are now safe on disk
//   rename FROM TO, link FROM TO, unlink PATH
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#define MAX_FDS 4096

static const char* watch;
static size_t watchLength;
static int logFd = -1;
static char* fdPath[MAX_FDS];

static int (*realOpen)(const char*, int, ...);
static int (*realOpenat)(int, const char*, int, ...);
static int (*realMkostemp)(char*, int);
static int (*realMkdir)(const char*, mode_t);
static int (*realRename)(const char*, const char*);
static int (*realLink)(const char*, const char*);
static int (*realUnlink)(const char*);
static int (*realFsync)(int);
static int (*realFdatasync)(int);
static int (*realClose)(int);

__attribute__((constructor)) static void Init(void) {
  realOpen = dlsym(RTLD_NEXT, "open");
  realOpenat = dlsym(RTLD_NEXT, "openat");
  realMkostemp = dlsym(RTLD_NEXT, "mkostemp");
  realMkdir = dlsym(RTLD_NEXT, "mkdir");
  realRename = dlsym(RTLD_NEXT, "rename");
  realLink = dlsym(RTLD_NEXT, "link");
  realUnlink = dlsym(RTLD_NEXT, "unlink");
  realFsync = dlsym(RTLD_NEXT, "fsync");
  realFdatasync = dlsym(RTLD_NEXT, "fdatasync");
  realClose = dlsym(RTLD_NEXT, "close");
  watch = getenv("CRASH_WATCH");
  const char* log = getenv("CRASH_LOG");
  if (!watch || !log) return;
  watchLength = strlen(watch);
  logFd = realOpen(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

static int Watched(const char* path) {
  return logFd >= 0 && path && strncmp(path, watch, watchLength) == 0 &&
         (path[watchLength] == '/' || path[watchLength] == '\0');
}

static void Record(const char* op, const char* a, const char* b) {
  char line[8192];
  int n = snprintf(line, sizeof line, "%s\t%s%s%s\n", op, a, b ? "\t" : "", b ? b : "");
  if (n > 0 && (size_t)n < sizeof line) (void)!write(logFd, line, (size_t)n);
}

// The file's bytes as hex, recorded after op and path.
static void RecordContent(const char* op, int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  size_t size = (size_t)info.st_size;
  char* bytes = malloc(size + 1);
  char* hex = malloc(2 * size + strlen(op) + strlen(fdPath[fd]) + 4);
  if (!bytes || !hex) abort();
  size_t got = 0;
  while (got < size) {
    ssize_t r = pread(fd, bytes + got, size - got, (off_t)got);
    if (r <= 0) break;
    got += (size_t)r;
  }
  int at = sprintf(hex, "%s\t%s\t", op, fdPath[fd]);
  for (size_t i = 0; i < got; ++i) at += sprintf(hex + at, "%02x", (unsigned char)bytes[i]);
  hex[at++] = '\n';
  (void)!write(logFd, hex, (size_t)at);
  free(bytes);
  free(hex);
}

static void Track(int fd, const char* path) {
  if (fd < 0 || fd >= MAX_FDS) return;
  free(fdPath[fd]);
  fdPath[fd] = Watched(path) ? strdup(path) : NULL;
}

static int OpenCommon(int dirfd, const char* path, int flags, mode_t mode, int at) {
  const int existed = (flags & O_CREAT) && Watched(path) && access(path, F_OK) == 0;
  int fd = at ? realOpenat(dirfd, path, flags, mode) : realOpen(path, flags, mode);
  if (fd >= 0 && (dirfd == AT_FDCWD || path[0] == '/')) {
    Track(fd, path);
    if ((flags & O_CREAT) && !existed && Watched(path)) Record("create", path, NULL);
  }
  return fd;
}

// The mode argument is there only with O_CREAT or O_TMPFILE.
#define MODE_ARGUMENT(flags, mode)       \
  mode_t mode = 0;                       \
  if ((flags) & (O_CREAT | O_TMPFILE)) { \
    va_list ap;                          \
    va_start(ap, flags);                 \
    mode = va_arg(ap, mode_t);           \
    va_end(ap);                          \
  }

int open(const char* path, int flags, ...) {
  MODE_ARGUMENT(flags, mode)
  return OpenCommon(AT_FDCWD, path, flags, mode, 0);
}
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int openat(int dirfd, const char* path, int flags, ...) {
  MODE_ARGUMENT(flags, mode)
  return OpenCommon(dirfd, path, flags, mode, 1);
}
int openat64(int dirfd, const char* path, int flags, ...) __attribute__((alias("openat")));

int mkostemp(char* pattern, int flags) {
  int fd = realMkostemp(pattern, flags);
  if (fd >= 0) {
    Track(fd, pattern);
    if (Watched(pattern)) Record("create", pattern, NULL);
  }
  return fd;
}
int mkostemp64(char* pattern, int flags) __attribute__((alias("mkostemp")));

int mkdir(const char* path, mode_t mode) {
  int r = realMkdir(path, mode);
  if (r == 0 && Watched(path)) Record("mkdir", path, NULL);
  return r;
}

int rename(const char* from, const char* to) {
  int r = realRename(from, to);
  if (r == 0 && (Watched(from) || Watched(to))) Record("rename", from, to);
  return r;
}

int link(const char* from, const char* to) {
  int r = realLink(from, to);
  if (r == 0 && Watched(to)) Record("link", from, to);
  return r;
}

int unlink(const char* path) {
  int r = realUnlink(path);
  if (r == 0 && Watched(path)) Record("unlink", path, NULL);
  return r;
}

static int SyncCommon(int fd, int (*real)(int)) {
  int r = real(fd);
  if (r == 0 && fd >= 0 && fd < MAX_FDS && fdPath[fd]) {
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) Record("dirsync", fdPath[fd], NULL);
    else RecordContent("datasync", fd);
  }
  return r;
}

int fsync(int fd) { return SyncCommon(fd, realFsync); }
int fdatasync(int fd) { return SyncCommon(fd, realFdatasync); }

int close(int fd) {
  if (fd >= 0 && fd < MAX_FDS && fdPath[fd]) {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY) RecordContent("wrote", fd);
    free(fdPath[fd]);
    fdPath[fd] = NULL;
  }
  return realClose(fd);
}
