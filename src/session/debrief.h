#pragma once
// The debrief after the bill: what each charged part was, which faults are
// still in the circuit, the first measurement that would have shown each
// fault, and a short path of measurements that isolates them, against the
// number the student took.
//
// A fault here is a part that the planting left bad: planted, or burnt by the
// planting's protected solution. Each is looked at alone: its present values
// from the planted circuit written into the powered design circuit, solved as
// the fault dictionary solves.
//
// The short path is chosen by a greedy rule over the dictionary. The
// candidates are every dictionary fault and the fault itself; each next
// measurement is the one that splits the candidates best (the smallest sum of
// the squared sizes of the groups of candidates that would read alike; ties
// go to the earlier measurement of n1..n11, R1..R8, C1..C8, indicators), and
// only the candidates that read as the fault does stay. The path of a fault
// ends when every candidate left is a fault of the same part; the faults'
// paths follow one another in the revelations' order, a measurement already
// on the way counted once.
#include <optional>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "faults/bill.h"
#include "faults/part_ids.h"
#include "instruments/fault_dictionary.h"

namespace vg {

struct DebriefInput {
  const Circuit* planted = nullptr;  // as the planting left it, after its protected solution
  PartSet planted_parts;             // bad once the faults were drawn
  PartSet burnt_by_planting;         // burnt by the planting's protected solution
  const Circuit* now = nullptr;      // the circuit at the bill
  const Bill* bill = nullptr;
  int measurements_taken = 0;        // the student's, since the planting
};

enum class ChargeTag {
  kPlantedFound,     // a planted fault, found and replaced
  kBurntByPlanting,  // burnt by the planting's stress, replaced
  kBurntByStudent,   // went bad after the planting (an experiment, or a burn-out it caused)
  kGoodReplaced,     // nothing was wrong with it
};

struct ChargedPart {
  std::string entry;  // as on the bill: "R3", "R2.5"
  ChargeTag tag = ChargeTag::kGoodReplaced;
};

struct FaultFinding {
  PartId part;
  bool burnt_by_planting = false;
  std::optional<Measurement> first;  // the first measurement that shows it; none when none does
  std::vector<Measurement> path;     // the greedy path that isolates it
  std::vector<PartId> look_alikes;   // other parts no measurement tells it from
};

struct Debrief {
  std::vector<ChargedPart> charged;       // the bad parts list, then the good one, in bill order
  std::vector<PartId> still_present;      // bad now
  std::vector<FaultFinding> faults;       // in the revelations' order
  int measurements_taken = 0;
  std::vector<Measurement> path;          // the faults' paths one after another, each
                                          // measurement once: taken once, it shows every fault
};

// `powered` is the circuit the dictionary was built on (powered_design_circuit()).
Debrief compute_debrief(const DebriefInput& input, const FaultDictionary& dictionary,
                        const Circuit& powered);

// The readings of one part's fault alone: the part's present values from
// `planted` written into `powered`.
Readings part_fault_readings(const Circuit& powered, const Circuit& planted, PartId part);

// The first measurement that shows a fault with these readings: the
// oscilloscope node whose reading differs most from the working amplifier's,
// else the ohm-meter or capacitor checker whose reading differs, else the
// indicators; none when every reading is the working amplifier's.
std::optional<Measurement> first_showing(const Readings& fault, const Readings& working);

}  // namespace vg
