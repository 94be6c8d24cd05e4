#pragma once
// The printer of the real backends: lines go to a file (appended) or to a
// command's standard input ("|command"). Each line is written whole, ended by
// carriage return and line feed.
#include <cstdio>
#include <string>
#include <string_view>

namespace vg {

inline constexpr const char* kDefaultPrinter = "voltagriffin-printer.txt";

class Printer {
 public:
  explicit Printer(std::string destination = kDefaultPrinter);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // False when the line could not be written; error() then says why.
  bool print_line(std::string_view line);
  const std::string& error() const { return error_; }

 private:
  bool open();
  void close();

  std::string destination_;
  std::FILE* out_ = nullptr;
  bool pipe_ = false;
  std::string error_;
};

}  // namespace vg
