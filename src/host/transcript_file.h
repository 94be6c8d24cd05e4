#pragma once
// The transcript file of the native program: opened for appending (created
// with mode 0644 less the umask), never through a symbolic link and only
// when it is a regular file; each line is written with its line end in one
// write, straight to the file, so nothing waits in a buffer when the program
// is stopped. A write that fails ends the file there.
#include <string>
#include <string_view>

namespace vg {

class TranscriptFile {
 public:
  // Opens `path`; on failure ok() is false and error() says why in one line.
  explicit TranscriptFile(const std::string& path);
  ~TranscriptFile();
  TranscriptFile(const TranscriptFile&) = delete;
  TranscriptFile& operator=(const TranscriptFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

  // False (with error() set) when the line could not be written: the file
  // keeps the whole lines before it (a part written is taken back) and is
  // written no more, so it stays a record that reads back.
  bool write_line(std::string_view line);
  // The failure in one line for beside the screen, at most 80 characters.
  static constexpr size_t kWarningColumns = 80;
  std::string warning() const;

 private:
  std::string path_;
  int fd_ = -1;
  std::string error_;
};

}  // namespace vg
