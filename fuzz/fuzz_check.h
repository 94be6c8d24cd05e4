#pragma once
// The fuzzers' check: a failed one is a finding, reported with its line.
#include <cstdio>
#include <cstdlib>

#define check(ok) fuzz_check_at((ok), #ok, __LINE__)

inline void fuzz_check_at(bool ok, const char* what, int line) {
  if (!ok) {
    std::fprintf(stderr, "check failed at line %d: %s\n", line, what);
    std::abort();
  }
}
