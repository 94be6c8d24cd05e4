// The transcript file when a write fails: past the file size limit (in a
// child process with the limit set, as `ulimit -f` sets it) the file keeps
// its whole lines, takes no more, and says why in one line.
#include "host/transcript_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vg {
namespace {

TEST(TranscriptFile, AFailedWriteKeepsTheWholeLinesAndEndsTheFile) {
  char folder[] = "/tmp/vg-transcript-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/t.jsonl";
  const std::string line(99, 'x');  // 100 bytes with its line end
  const rlim_t limit = 1050;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit codes: 0 all as expected, 1..4 which check failed.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
    TranscriptFile file(path);
    int written = 0;
    while (written < 100 && file.write_line(line)) ++written;
    if (written != 10) _exit(1);
    if (file.ok() || file.write_line(line)) _exit(2);
    if (file.error() != "cannot write the transcript " + path + ": File too large") _exit(3);
    if (file.warning() != ("Transcript stopped: " + file.error()).substr(0, 80)) _exit(4);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += line + "\n";
  EXPECT_EQ(text.str(), expected);  // the eleventh's first 50 bytes taken back
  std::filesystem::remove_all(folder);
}

// A symbolic link in the transcript's place is refused, and the message
// says what it is and what is wanted.
TEST(TranscriptFile, ASymbolicLinkIsRefusedByName) {
  char folder[] = "/tmp/vg-transcript-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string target = std::string(folder) + "/t.jsonl";
  const std::string link = std::string(folder) + "/link.jsonl";
  std::ofstream(target) << "";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  const TranscriptFile file(link);
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.error(),
            "the transcript " + link + " is a symbolic link; a regular file is wanted");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vg
