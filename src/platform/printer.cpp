/*
 * Sends lines to a file or a command, opening the destination at the first line and keeping it
 * open until a write fails or the printer is destroyed.
 */
#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <cstring>

namespace vg {

Printer::Printer(std::string destination) : destination_(std::move(destination)) {}

Printer::~Printer() { close(); }

bool Printer::open() {
  if (out_ != nullptr) return true;
  if (!destination_.empty() && destination_[0] == '|') {
    std::signal(SIGPIPE, SIG_IGN);  // a printer command that quits must not end the trainer
    // The text after the bar goes to the shell, which starts even for an unknown command, so that
    // failure shows only at a later write.
    out_ = popen(destination_.c_str() + 1, "w");
    pipe_ = true;
  } else {
    out_ = std::fopen(destination_.c_str(), "ab");
    pipe_ = false;
  }
  if (out_ == nullptr) {
    error_ = "Printer: cannot open " + destination_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void Printer::close() {
  if (out_ == nullptr) return;
  if (pipe_) {
    pclose(out_);
  } else {
    std::fclose(out_);
  }
  out_ = nullptr;
}

bool Printer::print_line(std::string_view line) {
  if (!open()) return false;
  std::string whole(line);
  whole += "\r\n";
  errno = 0;
  // Without the flush a line could sit in the buffer and its failure go unreported here.
  const bool written = std::fwrite(whole.data(), 1, whole.size(), out_) == whole.size() &&
                       std::fflush(out_) == 0;
  if (!written) {
    error_ = "Printer: cannot write to " + destination_ + ": " +
             std::strerror(errno != 0 ? errno : EIO);
    close();  // try afresh with the next copy
    return false;
  }
  error_.clear();
  return true;
}

}  // namespace vg
