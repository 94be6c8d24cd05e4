// Writes the transcripts of a class for the class report's browser test,
// each session run by the whole program on the headless platform:
//
//   DIR/example/alice.jsonl, bob.jsonl   the README's worked example on
//                                        3-K7QX2M: Alice reads, replaces C4,
//                                        C5, T1 and F1 and looks at the bill;
//                                        Bob measures R1 and replaces R3
//   DIR/class/NN-NAME.jsonl              30 students on 3-K7QX2M, each way a
//                                        class works: careful, partial, All
//                                        Revealed first, Total Self Repair, a
//                                        good part replaced, one cut short,
//                                        one never switched on, and a name
//                                        holding HTML (no "/": a file name)
//
// Usage: vg_class_fixture DIR (the folders are made when missing).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "support/recorded_session.h"

namespace {

using vg::testing::RecordedSession;

constexpr const char* kCode = "3-K7QX2M";

struct Script {
  RecordedSession s{vg::parse_exercise_code(kCode)};
  double clock = 0;

  explicit Script(int start_minute) {
    clock = 9 * 3600 + 60.0 * start_minute;
    s.p.set_time(clock);
    s.p.type(" T");
  }
  // A menu entry and its keys, `minutes` after the last.
  void menu(const std::string& letter, const std::string& keys, double minutes = 1) {
    clock += 60 * minutes;
    s.p.clock_event(clock);
    s.p.pause(2);
    s.p.type(letter);
    s.p.pause(1);
    s.p.type(keys);
  }
  void switch_on() { menu("G", "345"); }
  // Scope readings of n1 .. n`count`, one visit each.
  void scope(int count) {
    for (int n = 1; n <= count; ++n) menu("C", "0\r" + std::to_string(n) + "\r-\r", 1);
  }
  // Ohm-meter readings of R`first` .. R`last`, one visit each.
  void ohms(int first, int last) {
    for (int n = first; n <= last; ++n) menu("D", std::to_string(n) + "\r-", 1);
  }
  // Capacitor checks of C4 and C5.
  void check_c4_c5() {
    menu("E", "4\r-", 1);
    menu("E", "5\r-", 1);
  }
  std::string quit() {
    menu("N", "Q");
    s.run();
    return s.transcript;
  }
  std::string cut() {
    s.run("closed", 130);
    return s.transcript;
  }
};

std::string alice() {
  Script a(0);
  a.switch_on();
  a.scope(11);
  a.ohms(1, 4);
  a.check_c4_c5();
  a.menu("I", "24\r25\r67-", 4);
  a.menu("L", " ", 1);
  return a.quit();
}

std::string bob() {
  Script b(2);
  b.switch_on();
  b.menu("D", "1\r-", 5);
  b.menu("I", "13\r-", 6);
  b.menu("L", " ", 2);
  return b.quit();
}

const char* const kNames[30] = {
    "amara", "ben",   "chen",  "dana",   "emil",
    "farah", "gus",   "hana",  "ivo",    "jonas",
    "kemal", "lena",  "marta", "nico",   "o'neil & <img src=x onerror=alert(1)>",
    "pia",   "quinn", "rosa",  "sami",   "tove",
    "ugo",   "vera",  "wen",   "xavier", "yusuf",
    "zoe",   "arne",  "bea",   "cyril",  "dora"};

std::string student(int i) {
  Script s(i);
  if (i == 11) return s.quit();  // never switched on
  s.switch_on();
  switch (i % 5) {
    case 0:  // careful: more readings the later in the list
      s.scope(3 + i % 9);
      s.ohms(1, 3);
      s.check_c4_c5();
      s.menu("I", "24\r25\r67-", 3);
      break;
    case 1:  // partial: the capacitors only
      s.scope(2 + i % 7);
      s.check_c4_c5();
      s.menu("I", "24\r25\r-", 2);
      break;
    case 2:  // All Revealed, then exactly those parts
      s.menu("K", " ", 1);
      s.menu("I", "24\r25\r67-", 2);
      break;
    case 3:  // Total Self Repair
      s.menu("J", "", 1);
      break;
    case 4:  // a good part replaced, one reading
      s.menu("D", "1\r-", 2);
      s.menu("I", "11\r-", 3);
      break;
  }
  s.menu("L", " ", 1 + i % 4);
  if (i == 7) return s.cut();  // the terminal closed midway
  return s.quit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vg_class_fixture DIR\n";
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path dir = argv[1];
  fs::create_directories(dir / "example");
  fs::create_directories(dir / "class");
  std::ofstream(dir / "example" / "alice.jsonl", std::ios::binary) << alice();
  std::ofstream(dir / "example" / "bob.jsonl", std::ios::binary) << bob();
  for (int i = 0; i < 30; ++i) {
    const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
    std::ofstream(dir / "class" / (number + "-" + kNames[i] + ".jsonl"), std::ios::binary)
        << student(i);
  }
  return 0;
}
