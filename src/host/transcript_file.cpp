#include "host/transcript_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vg {

TranscriptFile::TranscriptFile(const std::string& path) : path_(path) {
  // O_NONBLOCK: a FIFO in the file's place must not hang the start; it is
  // refused below like any other file that is not a regular one.
  const int fd =
      ::open(path.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    struct stat link {};
    if (errno == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      error_ = "the transcript " + path + " is a symbolic link; a regular file is wanted";
    } else {
      error_ = "cannot open the transcript " + path + ": " + std::strerror(errno);
    }
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = "the transcript " + path + " is not a regular file";
    ::close(fd);
    return;
  }
  ::fcntl(fd, F_SETFL, O_APPEND);  // blocking writes from here on
  fd_ = fd;
}

TranscriptFile::~TranscriptFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool TranscriptFile::write_line(std::string_view line) {
  if (fd_ < 0) return false;
  std::string whole(line);
  whole.push_back('\n');
  struct stat before {};
  const bool sized = ::fstat(fd_, &before) == 0;
  const char* at = whole.data();
  size_t left = whole.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = "cannot write the transcript " + path_ + ": " + std::strerror(n < 0 ? errno : EIO);
      // The file keeps its whole lines only, and gets none after this one.
      if (sized && left < whole.size()) {
        const int ignored = ::ftruncate(fd_, before.st_size);
        (void)ignored;
      }
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    at += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::string TranscriptFile::warning() const {
  std::string line = "Transcript stopped: " + error_;
  if (line.size() > kWarningColumns) line.resize(kWarningColumns);
  return line;
}

}  // namespace vg
