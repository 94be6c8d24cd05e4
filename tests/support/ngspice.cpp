/*
 * Takes a deck's text through files in a temporary folder to a map of values by name. run_ngspice
 * writes the deck, spawn_ngspice runs the program and waits for its end, and parse_raw fills the
 * result from the raw file. The helpers report failure as text, an empty string meaning success,
 * and the first failure ends the run in the result's error. The folder object lives until
 * run_ngspice returns, so the log can still be quoted in an error.
 */
#include "ngspice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace vg::testing {

namespace {

namespace fs = std::filesystem;

// A folder of our own under the temporary directory, made with mkdtemp and
// removed with everything in it when the run ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp replaces the X's in place, so it needs a writable string; on failure path_ stays
    // empty, which run_ngspice checks.
    std::string pattern = (fs::temp_directory_path() / "vg-ngspice-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    fs::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string file_text(const fs::path& path) {
  // A file that cannot be opened gives an empty text, not an error.
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs ngspice with stdin from /dev/null and stdout and stderr into `log`.
// Returns an empty text, or what went wrong.
std::string spawn_ngspice(const fs::path& deck, const fs::path& raw, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order added: stdout must already be the log when stderr is made a copy
  // of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::string program = "ngspice", batch = "-b", raw_option = "-r", raw_path = raw.string(),
              deck_path = deck.string();
  // The pointers borrow from the strings above, which must outlive the spawn call.
  char* argv[] = {program.data(),  batch.data(),     raw_option.data(),
                  raw_path.data(), deck_path.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the checks below read `spawned`, not errno.
  const int spawned = posix_spawnp(&pid, "ngspice", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == ENOENT) {
    return "ngspice is not installed: the circuit check needs Debian's ngspice package "
           "(tools/install-deps.sh "
           "installs it)";
  }
  if (spawned != 0) return std::string("ngspice could not be started: ") + std::strerror(spawned);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal may interrupt the wait; only other errors end it.
    if (errno != EINTR) return std::string("waiting for ngspice failed: ") + std::strerror(errno);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // The number shown is the raw wait status: on Linux, exit code 1 appears as 256.
    return "ngspice failed (status " + std::to_string(status) + "):\n" + file_text(log);
  }
  return {};
}

// One "re,im" or plain number of the ASCII raw file.
std::complex<double> raw_number(const std::string& token) {
  // "1.5,-2" gives (1.5, -2); "3" gives (3, 0).
  const std::size_t comma = token.find(',');
  if (comma == std::string::npos) return {std::strtod(token.c_str(), nullptr), 0};
  return {std::strtod(token.substr(0, comma).c_str(), nullptr),
          std::strtod(token.substr(comma + 1).c_str(), nullptr)};
}

// The plots of an ASCII raw file: header lines, the variable table, then the
// values of each point, the point's index first.
std::string parse_raw(const std::string& text, SpiceResult& result) {
  std::istringstream in(text);
  std::string line, plot;
  int variables = 0;
  while (std::getline(in, line)) {
    if (line.rfind("Plotname:", 0) == 0) {
      // Skips the colon and the blank after it, leaving for example "AC Analysis".
      plot = line.substr(line.find(':') + 2);
    } else if (line.rfind("No. Variables:", 0) == 0) {
      variables = std::atoi(line.c_str() + 14);
    } else if (line.rfind("Variables:", 0) == 0) {
      std::vector<std::string> names;
      for (int i = 0; i < variables && std::getline(in, line); ++i) {
        std::istringstream fields(line);
        std::string index, name;
        fields >> index >> name;
        names.push_back(name);
      }
      if (!std::getline(in, line) || line.rfind("Values:", 0) != 0)
        return "raw file: no values after the variables";
      std::string index;
      in >> index;
      // Values come in the order of the variable table. Only the first point is read; lines of
      // further points match no header and are passed over.
      for (const std::string& name : names) {
        std::string token;
        if (!(in >> token)) return "raw file: a value is missing in plot " + plot;
        if (plot == "Operating Point") result.operating_point[name] = raw_number(token).real();
        if (plot == "AC Analysis") result.ac_point[name] = raw_number(token);
      }
    }
  }
  return {};
}

}  // namespace

SpiceResult run_ngspice(const std::string& deck) {
  SpiceResult result;
  const TemporaryFolder folder;
  if (folder.path().empty()) {
    result.error = std::string("no temporary folder for ngspice: ") + std::strerror(errno);
    return result;
  }
  const fs::path deck_path = folder.path() / "deck.cir", raw = folder.path() / "out.raw",
                 log = folder.path() / "log.txt";
  {
    // The stream closes at the end of this block, flushing the deck before ngspice opens it.
    std::ofstream out(deck_path);
    out << deck;
    if (!out) {
      result.error = "could not write the deck " + deck_path.string();
      return result;
    }
  }
  result.error = spawn_ngspice(deck_path, raw, log);
  if (!result.error.empty()) return result;
  result.error = parse_raw(file_text(raw), result);
  // An empty or missing raw file parses without error, so a run that gave no values is caught
  // here.
  if (result.error.empty() && result.operating_point.empty() && result.ac_point.empty()) {
    result.error = "ngspice wrote no results:\n" + file_text(log);
  }
  return result;
}

}  // namespace vg::testing
