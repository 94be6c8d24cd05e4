#include "spice_deck.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace vg::testing {

std::string node(int n) { return std::to_string(n); }

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

namespace {

// A SPICE deck. Every branch is a conductance (a current source controlled by
// its own voltage), so that ngspice takes each value as written, however
// small or large the resistance.
class Deck {
 public:
  explicit Deck(const std::string& title) {
    // A linear circuit converges at the second iteration whatever the
    // tolerances; they are tightened so that no test of convergence can stop
    // early. gmin is 0: nothing is added to any diagonal. pivrel 1 takes the
    // largest pivot of each column, pivtol 1e-300 accepts the tiny ones an
    // open part leaves.
    text_ << title << "\n"
          << ".options filetype=ascii reltol=1e-14 abstol=1e-30 vntol=1e-30 gmin=0 pivrel=1 "
             "pivtol=1e-300\n";
  }
  void conductance(const std::string& name, int a, int b, double siemens) {
    controlled(name, a, b, a, b, siemens);
  }
  // Current `gain` x (V(from_control) - V(to_control)) leaving node `from`
  // through the source and entering node `to`.
  void controlled(const std::string& name, int from, int to, int plus, int minus, double gain) {
    text_ << "G" << name << " " << node(from) << " " << node(to) << " " << node(plus) << " "
          << node(minus) << " " << number(gain) << "\n";
  }
  void capacitor(const std::string& name, int a, int b, double farads) {
    text_ << "C" << name << " " << node(a) << " " << node(b) << " " << number(farads) << "\n";
  }
  // A current source driving `amps` DC and `ac_amps` AC into node `into`.
  void source(const std::string& name, int into, double amps, double ac_amps) {
    text_ << "I" << name << " 0 " << node(into) << " DC " << number(amps) << " AC "
          << number(ac_amps) << "\n";
  }
  std::string finished(const std::string& analysis) const {
    return text_.str() + analysis + "\n.end\n";
  }

 private:
  std::ostringstream text_;
};

// The amplifier's wiring.
struct TwoNodes {
  int a, b;
};
constexpr TwoNodes kResistorNodes[9] = {{0, 0}, {1, 2}, {2, 0}, {1, 3}, {5, 0},
                                        {7, 6}, {6, 0}, {9, 0}, {1, 7}};
constexpr TwoNodes kCapacitorNodes[9] = {{0, 0}, {11, 2}, {3, 6}, {5, 0}, {9, 10},
                                         {7, 0}, {1, 0},  {7, 0}, {1, 0}};
struct TransistorNodes {
  int base, collector, emitter;
};
constexpr TransistorNodes kTransistorNodes[3] = {{0, 0, 0}, {2, 3, 5}, {6, 7, 9}};

// One transistor's linear model: base current g (Vbe - rho Vce), collector
// current beta g Vbe + o Vce; the emitter returns both.
struct TransistorModel {
  double g;     // input conductance
  double beta;  // forward current gain
  double rho;   // reverse voltage ratio
  double o;     // output conductance
};

void add_transistor(Deck& deck, int t, const TransistorModel& q) {
  const TransistorNodes n = kTransistorNodes[t];
  const std::string id = "Q" + std::to_string(t);
  deck.conductance(id + "BE", n.base, n.emitter, q.g);
  if (q.rho != 0)
    deck.controlled(id + "RHO", n.base, n.emitter, n.collector, n.emitter, -q.rho * q.g);
  deck.controlled(id + "BETA", n.collector, n.emitter, n.base, n.emitter, q.beta * q.g);
  deck.conductance(id + "CE", n.collector, n.emitter, q.o);
}

// What both analyses share: resistors, switch, fuse, transducer, the
// battery's and the generator's internal conductances, and the leakage of
// every capacitor from `first_leaky` on (the AC equations leave C1's out).
void add_passive_parts(Deck& deck, const Circuit& c, int first_leaky) {
  const int k = present_set;
  for (int n = 1; n <= 8; ++n) {
    deck.conductance("R" + std::to_string(n), kResistorNodes[n].a, kResistorNodes[n].b,
                     1 / c.resistor_ohms[k][n]);
  }
  for (int n = first_leaky; n <= 8; ++n) {
    deck.conductance("LEAK" + std::to_string(n), kCapacitorNodes[n].a, kCapacitorNodes[n].b,
                     1 / c.capacitor_leak_ohms[k][n]);
  }
  deck.conductance("S1", 4, 8, 1 / c.switch_ohms[k]);
  deck.conductance("F1", 8, 7, 1 / c.fuse_ohms[k]);
  deck.conductance("T1", 10, 0, 1 / c.transducer_ohms[k]);
  deck.conductance("B1", 4, 0, 1 / c.battery_ohms[k]);
  deck.conductance("GEN", 11, 0, 1 / c.generator_ohms);
}

double output_conductance(const Circuit& c, int t) {
  return 1 / (1 / static_cast<double>(c.hoe[present_set][t]));
}

}  // namespace

std::string dc_deck(const Circuit& c, const float beta[3]) {
  Deck deck("VOLTAGRIFFIN DC operating point");
  add_passive_parts(deck, c, 1);
  deck.source("B1", 4, c.battery_volts[present_set] * (1 / c.battery_ohms[present_set]), 0);
  for (int t = 1; t <= 2; ++t) {
    add_transistor(deck, t,
                   {1 / static_cast<double>(c.input_ohms_dc[present_set][t]), beta[t], 0,
                    output_conductance(c, t)});
  }
  return deck.finished(".op");
}

namespace {

// The AC circuit at the generator frequency: capacitances added, h-parameters
// for the transistors, the generator as the only source. The frequency is
// chosen so that ngspice's 2 pi f is the model's omega.
Deck ac_circuit(const Circuit& c, const float beta[3], const std::string& title) {
  Deck deck(title);
  add_passive_parts(deck, c, 2);
  for (int n = 1; n <= 8; ++n) {
    deck.capacitor(std::to_string(n), kCapacitorNodes[n].a, kCapacitorNodes[n].b,
                   c.capacitor_farads[present_set][n]);
  }
  deck.source("GEN", 11, 0, c.generator_volts * (1 / c.generator_ohms));
  for (int t = 1; t <= 2; ++t) {
    add_transistor(deck, t,
                   {1 / static_cast<double>(c.hie[present_set][t]), beta[t], c.hre[present_set][t],
                    output_conductance(c, t)});
  }
  return deck;
}

std::string ac_analysis_line(const Circuit& c) {
  const std::string hertz = number(c.generator_hertz * pi / M_PI);
  return "ac lin 1 " + hertz + " " + hertz;
}

}  // namespace

std::string ac_deck(const Circuit& c, const float beta[3]) {
  return ac_circuit(c, beta, "VOLTAGRIFFIN AC point").finished("." + ac_analysis_line(c));
}

std::string op_ac_timing_deck(const Circuit& c, const float beta[3], int repetitions) {
  Deck deck = ac_circuit(c, beta, "VOLTAGRIFFIN timing deck");
  deck.source("B1", 4, c.battery_volts[present_set] * (1 / c.battery_ohms[present_set]), 0);
  return deck.finished(".control\nrepeat " + std::to_string(repetitions) + "\nop\n" +
                       ac_analysis_line(c) + "\ndestroy all\nend\nrusage time\nquit\n.endc");
}

}  // namespace vg::testing
