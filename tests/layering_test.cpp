// The folders of src/ are the program's layers. A file includes only its own
// folder and folders below it; the backends under backends/ are reached only
// from main/, and from one another only along the edges listed below (the
// terminal opens the window's graphics screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Lowest first.
const std::map<std::string, int> kRank = {{"base", 0},
                                          {"circuit", 1},
                                          {"faults", 2},
                                          {"instruments", 3},
                                          {"session", 4},
                                          {"machine", 5},
                                          {"platform", 6},
                                          {"console", 7},
                                          {"render", 8},
                                          {"host", 9},
                                          {"backends/headless", 10},
                                          {"backends/terminal", 10},
                                          {"backends/web", 10},
                                          {"backends/window", 10},
                                          {"app", 11},
                                          {"input", 12},
                                          {"textui", 13},
                                          {"graphics", 14},
                                          {"control", 15},
                                          {"main", 16}};

// A backend that uses another one: the terminal shows its graphics screen in
// the window backend's SDL2 window.
const std::set<std::pair<std::string, std::string>> kBackendEdges = {
    {"backends/terminal", "backends/window"}};

bool is_backend(const std::string& folder) { return folder.rfind("backends/", 0) == 0; }

// One line per include that reaches up (or into a backend from the screens),
// "file:line: includes \"x\"", or a line for a folder the table does not know.
std::vector<std::string> layering_violations(const fs::path& src) {
  std::vector<std::string> found;
  const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    const std::string folder = fs::path(rel).parent_path().generic_string();
    const auto own = kRank.find(folder);
    if (own == kRank.end()) {
      found.push_back(rel + ": folder '" + folder + "' has no place among the layers");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include_line)) continue;
      const std::string target = fs::path(m[1].str()).parent_path().generic_string();
      if (target.empty() || target == folder) continue;  // same folder, or a generated file
      const auto other = kRank.find(target);
      const std::string where =
          rel + ":" + std::to_string(number) + ": includes \"" + m[1].str() + "\"";
      if (other == kRank.end()) {
        found.push_back(where + " from an unknown folder");
      } else if (other->second > own->second) {
        found.push_back(where + ", a layer above " + folder);
      } else if (is_backend(target) && folder != "main" && target != folder &&
                 !kBackendEdges.contains({folder, target})) {
        found.push_back(where + ": only main.cpp chooses a backend");
      }
    }
  }
  return found;
}

TEST(Layering, NoFolderOfTheProgramIncludesOneAboveIt) {
  const auto found = layering_violations(fs::path(VG_SOURCE_DIR) / "src");
  std::string all;
  for (const auto& f : found) all += f + "\n";
  EXPECT_TRUE(found.empty()) << all;
}

TEST(Layering, AnUpwardIncludeAndAScreenReachingABackendAreNamed) {
  const vg::testing::ScratchFolder scratch;
  const fs::path& root = scratch.path;
  fs::create_directories(root / "circuit");
  fs::create_directories(root / "textui");
  fs::create_directories(root / "backends/terminal");
  fs::create_directories(root / "backends/window");
  std::ofstream(root / "circuit/solver.cpp") << "#include \"circuit/solver.h\"\n#include <cmath>\n"
                                             << "  #include \"faults/stress.h\"\n";
  std::ofstream(root / "textui/menu.cpp") << "#include \"base/clock.h\"\n"
                                          << "#include \"backends/terminal/key_decoder.h\"\n";
  std::ofstream(root / "backends/terminal/t.cpp") << "#include \"backends/window/w.h\"\n";
  std::ofstream(root / "backends/window/w.cpp") << "#include \"backends/terminal/t.h\"\n";
  auto found = layering_violations(root);
  std::sort(found.begin(), found.end());
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0],
            "backends/window/w.cpp:1: includes \"backends/terminal/t.h\": only main.cpp chooses a "
            "backend");
  EXPECT_EQ(found[1], "circuit/solver.cpp:3: includes \"faults/stress.h\", a layer above circuit");
  EXPECT_EQ(found[2],
            "textui/menu.cpp:2: includes \"backends/terminal/key_decoder.h\": only main.cpp "
            "chooses a backend");
}

}  // namespace
