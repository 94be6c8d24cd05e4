#pragma once
// A folder of its own for a test's files, removed with everything in it at
// the end of the test.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vg::testing {

struct ScratchFolder {
  ScratchFolder() {
    path = std::filesystem::temp_directory_path() / ("vg-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string write(const std::string& name, const std::string& text) const {
    const std::string file = (path / name).string();
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  std::filesystem::path path;
};

}  // namespace vg::testing
