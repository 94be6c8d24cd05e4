#pragma once
// Many circuits solved at once: the fault dictionary, the pairs of faults the
// debrief weighs, the candidates a matched exercise is drawn from.
//
// Each circuit gets the bits of its own single solve whatever the number of
// threads: the circuits are spread over a thread pool in parts of a few
// circuits each, and the circuits of a part are solved side by side, their
// nodal systems eliminated four at a time in the lanes of one register (see
// circuit/batch_elimination.h). A BadMatrix from any circuit is thrown once
// all parts are done.
#include <algorithm>
#include <cstddef>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "base/thread_pool.h"
#include "circuit/circuit.h"

namespace vg {

enum class SolveKind {
  kSimulation,  // simulation(), on the set named by value_set
  kProtected,   // the present set, fuse check then simulation(), as the fault dictionary solves
};

// Solves every circuit of `circuits` in place. The part values are the
// caller's to set (a fault planted into a copy of the powered circuit, say);
// afterwards each holds its solution, and with kProtected a fuse the check
// blew.
void solve_each(std::span<Circuit> circuits, SolveKind kind, ThreadPool& pool = shared_pool());

// The same on a list taken and given back in order.
std::vector<Circuit> solve_circuits(std::vector<Circuit> circuits, SolveKind kind,
                                    ThreadPool& pool = shared_pool());

// For many circuits that need not all be held at once (every pair of faults):
// for each i in [0, count), make(i) gives the circuit to solve and use(i, c)
// takes it solved. Both run on the pool's threads, several at a time, each i
// once: use must only write what belongs to i (slot i of a list, say).
template <typename Make, typename Use>
void solve_generated(std::size_t count, SolveKind kind, Make make, Use use,
                     ThreadPool& pool = shared_pool());

// One circuit solved as `kind` says.
void solve_one(Circuit& c, SolveKind kind);

// Circuits per part of a pool's job: the elimination's four lanes, which
// makes the hand-over small against the solving (about a microsecond each
// circuit) and leaves enough parts of a short list (the dictionary's 359
// faults: 90 parts) for threads that come late and for an even end.
inline constexpr std::size_t kCircuitsPerPart = 4;

// The circuits of one part, at most kCircuitsPerPart, solved side by side.
void solve_part(std::span<Circuit> circuits, SolveKind kind);

// f(begin, end) for the parts [begin, end) of [0, count), each of at most
// kCircuitsPerPart circuits, on the pool.
template <typename F>
void for_each_part(std::size_t count, ThreadPool& pool, const F& f) {
  pool.run((count + kCircuitsPerPart - 1) / kCircuitsPerPart, [&](std::size_t part) {
    f(part * kCircuitsPerPart, std::min(count, (part + 1) * kCircuitsPerPart));
  });
}

template <typename Make, typename Use>
void solve_generated(std::size_t count, SolveKind kind, Make make, Use use, ThreadPool& pool) {
  static_assert(std::is_trivially_destructible_v<Circuit>);
  for_each_part(count, pool, [&](std::size_t begin, std::size_t end) {
    // Each circuit is made in its place: no zeroed circuit first, no copy.
    alignas(Circuit) std::byte room[kCircuitsPerPart * sizeof(Circuit)];
    for (std::size_t i = begin; i < end; ++i) {
      ::new (static_cast<void*>(room + (i - begin) * sizeof(Circuit))) Circuit(make(i));
    }
    Circuit* const part = std::launder(reinterpret_cast<Circuit*>(room));
    solve_part(std::span(part, end - begin), kind);
    for (std::size_t i = begin; i < end; ++i) use(i, static_cast<const Circuit&>(part[i - begin]));
  });
}

}  // namespace vg
