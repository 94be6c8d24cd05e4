#include "instruments/many_circuits.h"

#include <cstring>

#include "circuit/ac_analysis.h"
#include "circuit/batch_elimination.h"
#include "circuit/dc_analysis.h"
#include "circuit/simulation.h"
#include "faults/stress.h"

namespace vg {

namespace {

// One circuit of a part and the working values of its solve.
struct Lane {
  Circuit* c = nullptr;
  AnalysisState a;
  bool own_currents = true;
  bool eliminate = false;  // its system waits for the next batched elimination
};

// Every system waiting in `lanes`, solved as DC (real) or AC systems.
void eliminate_waiting(std::span<Lane> lanes, bool dc) {
  NodalSystem* systems[kCircuitsPerPart];
  std::size_t count = 0;
  for (Lane& l : lanes) {
    if (l.eliminate) systems[count++] = &l.a.system;
  }
  const std::span<NodalSystem* const> waiting(systems, count);
  if (dc) {
    batch_real_nodal_elimination(waiting);
  } else {
    batch_nodal_elimination(waiting);
  }
}

// dc_control on every lane that waits for it (l.eliminate): the solve with
// beta_dc, then in the present set the solve with the law's gains where they
// differ from beta_dc.
void dc_control_side_by_side(std::span<Lane> part) {
  for (Lane& l : part) {
    if (!l.eliminate) continue;
    Circuit& c = *l.c;
    generator_volts_in_use(c);
    const int k = working_set(c);
    l.a.beta[1] = c.beta_dc[k][1];
    l.a.beta[2] = c.beta_dc[k][2];
    load_dc(c, l.a);
  }
  eliminate_waiting(part, true);
  for (Lane& l : part) {
    if (!l.eliminate) continue;
    Circuit& c = *l.c;
    save_solutions_dc(c, l.a.system);
    const int k = working_set(c);
    l.eliminate = false;
    l.own_currents = true;
    if (k != present_set) continue;
    l.a.beta[1] = c.beta_dc[k][1];
    l.a.beta[2] = c.beta_dc[k][2];
    l.own_currents = bias_gains(c, l.a);
    if (std::memcmp(&l.a.beta[1], &c.beta_dc[k][1], 2 * sizeof(float)) != 0) {
      load_matrix_dc(l.a);
      l.eliminate = true;
    }
  }
  eliminate_waiting(part, true);
  for (Lane& l : part) {
    if (l.eliminate) save_solutions_dc(*l.c, l.a.system);
    l.eliminate = false;
  }
}

}  // namespace

void solve_one(Circuit& c, SolveKind kind) {
  if (kind == SolveKind::kProtected) {
    protected_simulation(c);
  } else {
    simulation(c);
  }
}

// A part's circuits solved side by side: each step of the solve is taken by
// every circuit that needs it before the next step, so that their systems
// are eliminated together, four to a register. A protected solve whose
// first DC analysis cannot serve the simulation (a blown fuse, a gain from
// the law's last result, input resistances away from their start) has its
// simulation start over, beside the others that do; the junction limiting
// is each circuit's own. Each circuit ends with what solve_one leaves in it.
void solve_part(std::span<Circuit> circuits, SolveKind kind) {
  Lane lanes[kCircuitsPerPart];
  const std::span<Lane> part(lanes, circuits.size());
  for (std::size_t i = 0; i < part.size(); ++i) {
    Lane& l = part[i];
    l.c = &circuits[i];
    if (kind == SolveKind::kProtected) {
      l.c->value_set = present_set;
    } else {
      input_resistances_to_start(*l.c);
    }
    l.eliminate = true;
  }
  dc_control_side_by_side(part);
  if (kind == SolveKind::kProtected) {
    for (Lane& l : part) {
      Circuit& c = *l.c;
      if (blow_overloaded_fuse(c) || !l.own_currents || !input_resistances_at_start(c)) {
        input_resistances_to_start(c);
        l.eliminate = true;
      }
    }
    dc_control_side_by_side(part);
  }
  for (Lane& l : part) {
    limit_junctions(*l.c, l.a);
    load_ac(*l.c, l.a);
    l.eliminate = true;
  }
  eliminate_waiting(part, false);
  for (Lane& l : part) save_solutions_ac(*l.c, l.a.system);
}

void solve_each(std::span<Circuit> circuits, SolveKind kind, ThreadPool& pool) {
  for_each_part(circuits.size(), pool, [&](std::size_t begin, std::size_t end) {
    solve_part(circuits.subspan(begin, end - begin), kind);
  });
}

std::vector<Circuit> solve_circuits(std::vector<Circuit> circuits, SolveKind kind,
                                    ThreadPool& pool) {
  solve_each(circuits, kind, pool);
  return circuits;
}

}  // namespace vg
