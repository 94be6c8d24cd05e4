// The fast paths of the solver give the same bits as the elimination written
// out element by element on the complex tables, for the systems the circuit
// builds in many states (faults, power off, 0 V battery, ...) and for the
// final DC and AC systems of every fault of the fault dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "circuit/ac_analysis.h"
#include "circuit/batch_elimination.h"
#include "circuit/dc_analysis.h"
#include "circuit/nodal_elimination.h"
#include "circuit/nodal_pattern.h"
#include "circuit/simulation.h"
#include "circuit/solver.h"
#include "circuit_test_helpers.h"
#include "faults/fault_catalogue.h"
#include "faults/stress.h"

namespace vg {
namespace {

// The elimination exactly as the model describes it: every column from k to
// n + 1 updated, then element (i, k) set to zero; complex quotients and
// products written out a part at a time.
void reference_elimination(NodalSystem& c) {
  const int n = c.order;
  const RealParts re(c);
  const ImaginaryParts im(c);
  if (re[1][1] == 0 && im[1][1] == 0) row_exchange(c);
  for (int k = 1; k <= n - 1; ++k) {
    for (int i = k + 1; i <= n; ++i) {
      if (re[i][k] == 0 && im[i][k] == 0) continue;
      const double ar = re[k][k], ai = im[k][k], br = re[i][k], bi = im[i][k];
      const double d = ar * ar + ai * ai;
      const double mr = -(ar * br + ai * bi) / d;
      const double mi = (ai * br - ar * bi) / d;
      for (int j = k; j <= n + 1; ++j) {
        const double xr = re[k][j], xi = im[k][j];
        re[i][j] = re[i][j] + (mr * xr - mi * xi);
        im[i][j] = im[i][j] + (mr * xi + mi * xr);
      }
      re[i][k] = 0;
      im[i][k] = 0;
    }
  }
  for (int i = n; i >= 1; --i) {
    const double cr = re[i][n + 1], ci = im[i][n + 1], ar = re[i][i], ai = im[i][i];
    const double d = ar * ar + ai * ai;
    const double xr = (cr * ar + ci * ai) / d;
    const double xi = (ci * ar - cr * ai) / d;
    re[i][0] = xr;
    im[i][0] = xi;
    for (int j = 1; j <= i - 1; ++j) {
      const double er = re[j][i], ei = im[j][i];
      re[j][n + 1] = re[j][n + 1] - (xr * er - xi * ei);
      im[j][n + 1] = im[j][n + 1] - (xr * ei + xi * er);
      re[j][i] = 0;
      im[j][i] = 0;
    }
  }
}

struct Scenario {
  std::string name;
  std::function<void(Circuit&)> change;
};

std::vector<Scenario> scenarios() {
  std::vector<Scenario> list = {
      {"working", [](Circuit&) {}},
      {"battery 0 V", [](Circuit& c) { c.battery_volts[present_set] = 0; }},
      // R3 at 1e30 siemens drives some pivots of the DC elimination negative,
      // and every right-hand side is zero: the solutions are zeros whose sign
      // comes from the pivots.
      {"battery 0 V, R3 1e-30 ohm",
       [](Circuit& c) {
         c.battery_volts[present_set] = 0;
         c.resistor_ohms[present_set][3] = 1e-30;
       }},
      {"amplifier off", [](Circuit& c) { toggle_amplifier_power(c); }},
      {"generator off", [](Circuit& c) { toggle_generator_power(c); }},
      {"fuse blown", [](Circuit& c) { c.fuse_ohms[present_set] = open_ohms; }},
      {"S1 stuck open", [](Circuit& c) { c.switch_ohms[present_set] = open_ohms; }},
      {"T1 shorted", [](Circuit& c) { c.transducer_ohms[present_set] = closed_ohms; }},
  };
  for (int n = 1; n <= 8; ++n) {
    const std::string id = std::to_string(n);
    list.push_back(
        {"R" + id + " open", [n](Circuit& c) { c.resistor_ohms[present_set][n] = open_ohms; }});
    list.push_back({"R" + id + " shorted",
                    [n](Circuit& c) { c.resistor_ohms[present_set][n] = closed_ohms; }});
    list.push_back({"C" + id + " shorted",
                    [n](Circuit& c) { c.capacitor_leak_ohms[present_set][n] = closed_ohms; }});
    list.push_back(
        {"C" + id + " leaky", [n](Circuit& c) { c.capacitor_leak_ohms[present_set][n] = 1000; }});
  }
  for (int t = 1; t <= 2; ++t) {
    list.push_back(
        {"Q" + std::to_string(t) + " dead", [t](Circuit& c) { transistor_failure(c, t); }});
  }
  // Every fault of the dictionary, solved as the dictionary solves it.
  for (const CatalogueFault& fault : fault_catalogue()) {
    list.push_back({"dictionary: " + fault_description(fault), [fault](Circuit& c) {
                      apply_fault(c, fault);
                      fuse_check(c);
                    }});
  }
  return list;
}

// The powered amplifier with the scenario's change, solved; `a` holds the
// simulation's working values afterwards.
Circuit scenario_circuit(const Scenario& s, AnalysisState& a) {
  Circuit c = testing::powered_circuit();
  s.change(c);
  simulation(c, a);
  return c;
}

// Builds the DC system of the present set as dc_solve does, with the gains in a.beta.
void build_dc_system(Circuit& c, AnalysisState& a) {
  a.rho[1] = a.rho[2] = 0;
  for (int t = 1; t <= 2; ++t) {
    c.transistor_ohms[present_set][t][input_side] = c.input_ohms_dc[present_set][t];
    c.transistor_ohms[present_set][t][output_side] = 1 / static_cast<double>(c.hoe[present_set][t]);
  }
  branch_eqs_dc(c, a);
  load_matrix_dc(a);
}

// The present set's DC system with beta_dc, or with the gains the law gives
// for the DC solution in c.
NodalSystem dc_system(Circuit& c, AnalysisState& a, bool with_law_gains) {
  a.beta[1] = c.beta_dc[present_set][1];
  a.beta[2] = c.beta_dc[present_set][2];
  if (with_law_gains) bias_gains(c, a);
  build_dc_system(c, a);
  return a.system;
}

bool same_solution(const NodalSystem& a, const NodalSystem& b) {
  for (int i = 1; i <= 11; ++i) {
    if (std::memcmp(&a.re(i, 0), &b.re(i, 0), sizeof(double)) != 0) return false;
    if (std::memcmp(&a.im(i, 0), &b.im(i, 0), sizeof(double)) != 0) return false;
  }
  return true;
}

// Every element's real part, bit for bit.
bool same_real_parts(const NodalSystem& a, const NodalSystem& b) {
  for (int i = 0; i < matrix_rows; ++i) {
    for (int j = 0; j < matrix_columns; ++j) {
      if (std::memcmp(&a.re(i, j), &b.re(i, j), sizeof(double)) != 0) return false;
    }
  }
  return true;
}

TEST(CircuitExactnessTest, RealDcEliminationGivesTheComplexBits) {
  int zero_solutions = 0, negative_zeros = 0, negative_pivots = 0;
  for (const Scenario& s : scenarios()) {
    AnalysisState a;
    Circuit c = scenario_circuit(s, a);
    for (const bool with_law_gains : {false, true}) {
      const NodalSystem loaded = dc_system(c, a, with_law_gains);
      NodalSystem fast = loaded, general = loaded, reference = loaded;
      real_nodal_elimination(fast);
      gaussian_elimination(general);
      reference_elimination(reference);
      EXPECT_TRUE(same_solution(fast, reference))
          << s.name << (with_law_gains ? ", law gains" : "");
      EXPECT_TRUE(same_solution(general, reference))
          << s.name << (with_law_gains ? ", law gains" : "");
      for (int i = 1; i <= 11; ++i) {
        zero_solutions += fast.re(i, 0) == 0;
        negative_zeros += reference.im(i, 0) == 0 && std::signbit(reference.im(i, 0));
        negative_pivots += reference.re(i, i) < 0;
      }
    }
  }
  EXPECT_GT(zero_solutions, 0) << "the 0 V battery gives exactly zero solutions, signs included";
  EXPECT_GT(negative_pivots, 0);
  EXPECT_GT(negative_zeros, 0) << "a negative pivot turns a zero quotient's sign";
}

TEST(CircuitExactnessTest, ComplexEliminationGivesTheElementByElementBits) {
  for (const Scenario& s : scenarios()) {
    AnalysisState a;
    Circuit c = scenario_circuit(s, a);
    ac_control(c, a);
    load_matrix_ac(c, a);
    NodalSystem fast = a.system, general = a.system, reference = a.system;
    nodal_elimination(fast);
    gaussian_elimination(general);
    reference_elimination(reference);
    for (const NodalSystem* kernel : {&fast, &general}) {
      EXPECT_TRUE(same_solution(*kernel, reference)) << s.name;
      EXPECT_EQ(std::memcmp(kernel->element, reference.element, sizeof reference.element), 0)
          << s.name;
    }
  }
}

// The powered circuit's DC system (the present set's, with the gains its
// simulation left) or AC system as loaded, and the fixed-pattern elimination
// of either.
NodalSystem powered_system(bool dc) {
  Circuit c = testing::powered_circuit();
  AnalysisState a;
  simulation(c, a);
  if (dc) {
    build_dc_system(c, a);
  } else {
    load_matrix_ac(c, a);
  }
  return a.system;
}

void fast_elimination(NodalSystem& m, bool dc) {
  if (dc) {
    real_nodal_elimination(m);
  } else {
    nodal_elimination(m);
  }
}

// A circuit system whose first pivot is zero needs the row exchange, which
// the fill pattern does not know: both eliminations hand it to the general one.
TEST(CircuitExactnessTest, ZeroFirstPivotIsExchangedAsInTheGeneralElimination) {
  for (const bool dc : {true, false}) {
    NodalSystem fast = powered_system(dc);
    fast.re(1, 1) = 0;
    fast.im(1, 1) = 0;
    NodalSystem reference = fast;
    fast_elimination(fast, dc);
    reference_elimination(reference);
    EXPECT_TRUE(same_solution(fast, reference)) << (dc ? "DC" : "AC");
    for (int i = 1; i <= 11; ++i) EXPECT_TRUE(std::isfinite(fast.re(i, 0))) << i;
  }
}

// Right-hand sides the circuit's loads never write: whatever the kernels
// make of them, the bits are the element-by-element elimination's.
TEST(CircuitExactnessTest, UnusualRightHandSidesGiveTheElementByElementBits) {
  struct Rhs {
    const char* name;
    int row;
    double re, im;
  };
  const Rhs cases[] = {
      {"battery's -0", 4, -0.0, 0},
      {"battery's imaginary -0", 4, 0, -0.0},
      {"battery's 1 V", 4, 1, 0},
      {"generator's -0", 11, -0.0, 0},
      {"generator's imaginary -0", 11, 0, -0.0},
      {"generator's 1 + 1i", 11, 1, 1},
      {"n3's 1", 3, 1, 0},
      {"n1's imaginary 1", 1, 0, 1},
      {"n10's -0", 10, -0.0, 0},
  };
  for (const bool dc : {true, false}) {
    const NodalSystem loaded = powered_system(dc);
    for (const Rhs& r : cases) {
      if (dc && r.im != 0) continue;  // the real elimination is for zero imaginary parts
      NodalSystem fast = loaded;
      fast.re(r.row, 12) = r.re;
      fast.im(r.row, 12) = r.im;
      NodalSystem reference = fast;
      fast_elimination(fast, dc);
      reference_elimination(reference);
      EXPECT_TRUE(same_solution(fast, reference)) << (dc ? "DC, " : "AC, ") << r.name;
    }
  }
}

// Zeros of either sign at the places off the diagonal that the fill pattern
// names, in systems with the coefficients of some rows negated (negative
// pivots) and with or without their source: the kernels' products of a zero
// then meet elements of -0, and many solutions are zeros whose sign counts.
// Whatever the kernels make of them, the solutions have the
// element-by-element bits.
TEST(CircuitExactnessTest, SignedZerosInThePatternGiveTheElementByElementBits) {
  std::vector<std::pair<int, int>> places;
  for (int k = 1; k <= nodal_pattern::kNodes; ++k) {
    for (int s = 0; s < nodal_pattern::kReach[k].count; ++s) {
      places.push_back({k, nodal_pattern::kReach[k].node[s]});
      places.push_back({nodal_pattern::kReach[k].node[s], k});
    }
  }
  std::mt19937 random(23);
  int negative_zero_solutions = 0;
  for (const bool dc : {true, false}) {
    for (const bool no_source : {false, true}) {
      NodalSystem loaded = powered_system(dc);
      if (no_source)
        loaded.re(dc ? nodal_pattern::kBatteryNode : nodal_pattern::kGeneratorNode, 12) = 0;
      for (int trial = 0; trial < 400; ++trial) {
        NodalSystem fast = loaded;
        for (int i = 1; i <= nodal_pattern::kNodes; ++i) {
          if (random() % 2 == 0) continue;
          for (int j = 1; j <= nodal_pattern::kNodes; ++j) {
            // Zeros off the pattern stay +0, as the loads leave them.
            if (fast.re(i, j) != 0) fast.re(i, j) = -fast.re(i, j);
            if (fast.im(i, j) != 0) fast.im(i, j) = -fast.im(i, j);
          }
        }
        const int zeros = 1 + static_cast<int>(random() % 6);
        for (int z = 0; z < zeros; ++z) {
          const auto [i, j] = places[random() % places.size()];
          fast.re(i, j) = random() % 2 ? -0.0 : 0.0;
          if (!dc && random() % 2) fast.im(i, j) = random() % 2 ? -0.0 : 0.0;
        }
        NodalSystem reference = fast;
        fast_elimination(fast, dc);
        reference_elimination(reference);
        EXPECT_TRUE(same_solution(fast, reference)) << (dc ? "DC" : "AC") << ", trial " << trial;
        for (int i = 1; i <= nodal_pattern::kNodes; ++i) {
          for (const double part : {reference.re(i, 0), reference.im(i, 0)})
            negative_zero_solutions += part == 0 && std::signbit(part);
        }
      }
    }
  }
  EXPECT_GT(negative_zero_solutions, 0)
      << "some solutions are zeros whose sign the kernels must get right";
}

// The present set's DC analysis skips its second solve when the bias gains
// equal beta_dc; it must leave what the two solves written out leave.
TEST(CircuitExactnessTest, PresentDcAnalysisMatchesTwoFullSolves) {
  int skipped = 0;
  for (const Scenario& s : scenarios()) {
    AnalysisState a;
    Circuit c = scenario_circuit(s, a);
    Circuit literal = c;
    AnalysisState literal_state = a;
    dc_control(c, a);
    for (const bool second : {false, true}) {
      literal_state.beta[1] = literal.beta_dc[present_set][1];
      literal_state.beta[2] = literal.beta_dc[present_set][2];
      if (second) bias_gains(literal, literal_state);
      dc_solve(literal, literal_state);
    }
    skipped += literal_state.beta[1] == c.beta_dc[present_set][1] &&
               literal_state.beta[2] == c.beta_dc[present_set][2];
    EXPECT_EQ(std::memcmp(c.node_voltages_dc, literal.node_voltages_dc, sizeof c.node_voltages_dc),
              0)
        << s.name;
    EXPECT_TRUE(same_real_parts(a.system, literal_state.system)) << s.name;
    EXPECT_EQ(std::memcmp(a.beta, literal_state.beta, sizeof a.beta), 0) << s.name;
  }
  EXPECT_GT(skipped, 0);
}

// A clear after an elimination leaves every element a solve reads +0: after
// the fixed-pattern kernels it zeroes only the diagonal and the right-hand
// side, after the general elimination (a row exchange here) everything.
bool cleared(const NodalSystem& m) {
  for (int i = 1; i <= 11; ++i) {
    for (int j = 1; j <= 12; ++j) {
      const double zero = 0;
      if (std::memcmp(&m.re(i, j), &zero, sizeof zero) != 0) return false;
      if (std::memcmp(&m.im(i, j), &zero, sizeof zero) != 0) return false;
    }
  }
  return true;
}

TEST(CircuitExactnessTest, ClearAfterAnyEliminationLeavesOnlyZeros) {
  for (const Scenario& s : scenarios()) {
    for (const bool exchanged : {false, true}) {
      AnalysisState a;
      Circuit c = scenario_circuit(s, a);
      build_dc_system(c, a);
      if (exchanged) a.system.re(1, 1) = 0;
      real_nodal_elimination(a.system);
      clear_matrix(a.system, dc_order);
      EXPECT_TRUE(cleared(a.system)) << s.name << ", DC" << (exchanged ? ", exchanged" : "");
      load_matrix_ac(c, a);
      if (exchanged) a.system.re(1, 1) = a.system.im(1, 1) = 0;
      nodal_elimination(a.system);
      clear_matrix(a.system, ac_order);
      EXPECT_TRUE(cleared(a.system)) << s.name << ", AC" << (exchanged ? ", exchanged" : "");
    }
  }
}

// The simulation on the thread's own state, which the last analysis of the
// thread left (here an overflowing one, its tables full of NaNs), gives the
// bits of a simulation on a fresh state.
TEST(CircuitExactnessTest, SimulationOnTheThreadsStateMatchesAFreshState) {
  Circuit garbage = testing::powered_circuit();
  garbage.resistor_ohms[present_set][1] = 1e-300;
  for (const Scenario& s : scenarios()) {
    simulation(garbage);
    Circuit reused = testing::powered_circuit();
    s.change(reused);
    Circuit fresh = reused;
    simulation(reused);
    AnalysisState a;
    simulation(fresh, a);
    const auto same = [](const auto& x, const auto& y) {
      return std::memcmp(&x, &y, sizeof x) == 0;
    };
    EXPECT_TRUE(same(reused.node_voltages_dc, fresh.node_voltages_dc)) << s.name;
    EXPECT_TRUE(same(reused.node_voltages_ac_re, fresh.node_voltages_ac_re)) << s.name;
    EXPECT_TRUE(same(reused.node_voltages_ac_im, fresh.node_voltages_ac_im)) << s.name;
    EXPECT_TRUE(same(reused.transistor_ohms, fresh.transistor_ohms)) << s.name;
    EXPECT_TRUE(same(reused.last_law_gain, fresh.last_law_gain)) << s.name;
    EXPECT_TRUE(same(reused.input_ohms_dc, fresh.input_ohms_dc)) << s.name;
  }
}

// The systems the circuit's solves build, each as loaded: for every
// scenario (every fault of the dictionary among them) the DC system of the
// fuse check's first solve on the planted values, and after the solve the
// DC system with beta_dc and with the law's gains and the AC system.
struct LoadedSystems {
  std::vector<NodalSystem> dc, ac;
  std::vector<std::string> dc_names, ac_names;
};

LoadedSystems loaded_systems() {
  LoadedSystems all;
  for (const Scenario& s : scenarios()) {
    Circuit planted = testing::powered_circuit();
    AnalysisState first;
    s.change(planted);
    planted.value_set = present_set;
    all.dc.push_back(dc_system(planted, first, false));
    all.dc_names.push_back(s.name + ", planted");
    AnalysisState a;
    Circuit c = scenario_circuit(s, a);
    for (const bool with_law_gains : {false, true}) {
      all.dc.push_back(dc_system(c, a, with_law_gains));
      all.dc_names.push_back(s.name + (with_law_gains ? ", law gains" : ", beta_dc"));
    }
    ac_control(c, a);
    load_matrix_ac(c, a);
    all.ac.push_back(a.system);
    all.ac_names.push_back(s.name);
  }
  return all;
}

// A kernel: solves every system of the list, the batched ones in runs of
// `run` systems.
struct Kernel {
  std::string name;
  std::function<void(std::span<NodalSystem* const>, bool dc)> solve;
};

std::vector<Kernel> batched_kernels() {
  std::vector<Kernel> kernels;
  for (const BatchKernel kernel : {BatchKernel::kAvx2, BatchKernel::kSingle}) {
    const std::string name = kernel == BatchKernel::kAvx2 ? "AVX2 lanes" : "batched single";
    if (!batch_kernel_available(kernel)) {
      std::printf("%s: not run, this processor or build has none\n", name.c_str());
      continue;
    }
    for (const std::size_t run : {1, 2, 3, 4, 5, 7, 1000}) {
      kernels.push_back({name + " in runs of " + std::to_string(run),
                         [kernel, run](std::span<NodalSystem* const> all, bool dc) {
                           for (std::size_t i = 0; i < all.size(); i += run) {
                             const auto part = all.subspan(i, std::min(run, all.size() - i));
                             if (dc) {
                               batch_real_nodal_elimination(part, kernel);
                             } else {
                               batch_nodal_elimination(part, kernel);
                             }
                           }
                         }});
    }
  }
  return kernels;
}

const Kernel kSingleKernel = {"single", [](std::span<NodalSystem* const> all, bool dc) {
                                for (NodalSystem* m : all) {
                                  (dc ? real_nodal_elimination : nodal_elimination)(*m);
                                }
                              }};

std::vector<NodalSystem> solved_by(const Kernel& kernel, std::vector<NodalSystem> systems,
                                   bool dc) {
  std::vector<NodalSystem*> pointers;
  for (NodalSystem& m : systems) pointers.push_back(&m);
  kernel.solve(pointers, dc);
  return systems;
}

// Each kernel that solves the circuit's systems, the single ones and the
// batched ones (AVX2 lanes where the processor has them, and the batch of
// single eliminations that replaces them elsewhere), in runs of every length
// from one system to more than a register holds (a run's last lanes are then
// empty, and a system left alone goes to the single elimination), gives
// every solution the element-by-element reference's bits.
TEST(CircuitExactnessTest, EveryKernelGivesTheReferenceBitsOnEverySystem) {
  const LoadedSystems loaded = loaded_systems();
  std::vector<Kernel> kernels = batched_kernels();
  kernels.insert(kernels.begin(), kSingleKernel);
  for (const bool dc : {true, false}) {
    const std::vector<NodalSystem>& systems = dc ? loaded.dc : loaded.ac;
    const std::vector<std::string>& names = dc ? loaded.dc_names : loaded.ac_names;
    std::vector<NodalSystem> reference = systems;
    for (NodalSystem& m : reference) reference_elimination(m);
    for (const Kernel& kernel : kernels) {
      const std::vector<NodalSystem> solved = solved_by(kernel, systems, dc);
      for (std::size_t i = 0; i < solved.size(); ++i) {
        EXPECT_TRUE(same_solution(solved[i], reference[i]))
            << kernel.name << (dc ? ", DC: " : ", AC: ") << names[i];
      }
    }
  }
}

// A part value that overflows the arithmetic fills the matrices with
// infinities and NaNs; once it is put right the solution is clean again.
TEST(CircuitExactnessTest, GarbageSolveDoesNotLeakIntoTheNext) {
  Circuit c = testing::powered_circuit();
  const Circuit healthy = c;
  c.resistor_ohms[present_set][1] = 1e-300;
  c.capacitor_leak_ohms[present_set][4] = 1e-300;
  simulation(c);
  ASSERT_TRUE(std::isnan(c.node_voltages_dc[present_set][1]));
  c.resistor_ohms[present_set][1] = healthy.resistor_ohms[present_set][1];
  c.capacitor_leak_ohms[present_set][4] = healthy.capacitor_leak_ohms[present_set][4];
  simulation(c);
  EXPECT_EQ(std::memcmp(c.node_voltages_dc, healthy.node_voltages_dc, sizeof c.node_voltages_dc),
            0);
  EXPECT_EQ(
      std::memcmp(c.node_voltages_ac_re, healthy.node_voltages_ac_re, sizeof c.node_voltages_ac_re),
      0);
  EXPECT_EQ(
      std::memcmp(c.node_voltages_ac_im, healthy.node_voltages_ac_im, sizeof c.node_voltages_ac_im),
      0);
}

}  // namespace
}  // namespace vg
