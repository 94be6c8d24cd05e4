#include "instruments/many_circuits.h"

#include "circuit/simulation.h"
#include "faults/stress.h"

namespace vg {

void solve_one(Circuit& c, SolveKind kind) {
  if (kind == SolveKind::kProtected) {
    protected_simulation(c);
  } else {
    simulation(c);
  }
}

void solve_each(std::span<Circuit> circuits, SolveKind kind, ThreadPool& pool) {
  for_each_circuit(circuits.size(), pool, [&](std::size_t i) { solve_one(circuits[i], kind); });
}

std::vector<Circuit> solve_circuits(std::vector<Circuit> circuits, SolveKind kind,
                                    ThreadPool& pool) {
  solve_each(circuits, kind, pool);
  return circuits;
}

}  // namespace vg
