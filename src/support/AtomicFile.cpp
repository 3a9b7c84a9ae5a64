#include "support/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "support/Errors.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace wcthrm {

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
// The file a path finally names, following symbolic links (relative ones from the link's own
// folder), so a save replaces the target and keeps the link.
std::string FinalTarget(const std::string& path) {
  fs::path at(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec)) || ec) return at.string();
    fs::path next = fs::read_symlink(at, ec);
    if (ec) throw IoError("cannot write '" + path + "': " + ec.message());
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  throw IoError("cannot write '" + path + "': " + std::strerror(ELOOP));
}

// Writes all of data to fd; false with errno set on failure.
bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
#endif

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view data) {
  auto fail = [&](const std::string& reason) {
    throw IoError("cannot write '" + path + "': " + reason);
  };
#ifdef _WIN32
  const std::string target = path;
#else
  const std::string target = FinalTarget(path);
#endif
  const fs::path targetPath(target);
  std::error_code ec;
  if (targetPath.has_parent_path()) {
    fs::create_directories(targetPath.parent_path(), ec);
    if (ec) fail(ec.message());
  }
  static unsigned counter = 0;
  const std::string temp = target + ".~" + std::to_string(++counter) + "-" +
#ifdef _WIN32
                           std::to_string(GetCurrentProcessId());
#else
                           std::to_string(::getpid());
#endif
#ifdef _WIN32
  const auto status = fs::status(targetPath, ec);
  if (!ec && fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
    fail("the file is read-only");
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) fail(std::strerror(errno));
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  int err = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(temp.c_str());
    fail(std::strerror(err));
  }
  fs::rename(temp, targetPath, ec);
  if (ec) {
    std::remove(temp.c_str());
    fail(ec.message());
  }
#else
  // A file nobody may write stays as it is, even where the folder would let it be replaced
  // (and for root, whom access() lets write anything).
  struct stat old{};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && (::access(target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0))
    fail("the file is read-only");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) fail(std::strerror(errno));
  // Every step closes the descriptor and removes the temporary file when it fails.
  auto abandon = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    fail(std::strerror(error));
  };
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) abandon(errno);
  if (!WriteAll(fd, data)) abandon(errno);
  if (::fsync(fd) != 0) abandon(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) abandon(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) abandon(errno);
  // The rename itself reaches the disk with the folder.
  const std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
#endif
}

}  // namespace wcthrm
