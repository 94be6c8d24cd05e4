#pragma once
// The printer of the real backends: lines go to a file (appended) or to a
// command's standard input ("|command"). Each line is written whole, ended by
// carriage return and line feed.
//
// A command's own output is thrown away; when it ends (failing or not) the
// next line says so, with its exit status, and the copy after that starts it
// again. A FIFO is opened without waiting: with no reader, that is the line.
//
// The printer never makes the screens wait: what the destination does not
// take at once (a command that reads slowly or not at all) waits in a
// bounded queue, written on as the destination takes it (pump); a line that
// does not fit in the queue fails like any other write. At the end the
// printer waits at most a second for the queue and the command, then leaves
// the command running on its own and says so in one line.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace vg {

inline constexpr const char* kDefaultPrinter = "voltagriffin-printer.txt";

class Printer {
 public:
  // What may wait for the destination, beyond what a pipe holds itself.
  static constexpr size_t kQueueBytes = 16 * 1024;
  static constexpr int kEndWaitMs = 1000;
  // How long a command that closed its input may take to end, for its status.
  static constexpr int kEndedWaitMs = 200;

  explicit Printer(std::string destination = kDefaultPrinter);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // False when the line could not be written or queued; error() then says
  // why in one line.
  bool print_line(std::string_view line);
  const std::string& error() const { return error_; }
  // Writes what the destination takes now of the queued lines; never waits.
  void pump();
  // The destination while lines wait for it (a wait for input may watch it
  // for room, then pump), else -1.
  int queue_fd() const { return queued_.empty() ? -1 : fd_; }

 private:
  bool open();
  bool start_command(const char* command);
  // Writes of the queue what the destination takes without waiting; false
  // (with error_ set and the destination closed) when a write fails.
  bool write_queued();
  // True (with error_ saying how, and the destination closed) once the
  // command has ended.
  bool command_ended();
  void write_failed(int error);
  void close();
  void reap_commands();
  void finish();

  std::string destination_;
  int fd_ = -1;
  pid_t command_ = -1;
  std::vector<pid_t> closed_commands_;  // commands not yet ended after their input closed
  std::string queued_;
  int errno_after_write_ = 0;  // the last failed write's error, for command_ended
  std::string error_;
};

}  // namespace vg
