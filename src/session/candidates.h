#pragma once
// The candidates a student weighs while hunting: every way the circuit could
// be bad, each as the instruments would read it.
//
// They are built once from the powered design circuit at the generator's
// start settings: every single fault of the catalogue, every pair of faults
// on two different parts, and the planting's own combination (the present
// values of every part it left bad). Each is solved as the fault dictionary
// solves (fuse check, then the simulation), many at once on the thread
// pool, and kept only as its reading
// classes (reading_class: a node as designed, low, high, none or distorted;
// a meter short, open, leaky, as designed, lower or higher) and the parts it
// leaves bad. Two candidates with the same bad parts and the same classes are
// alike to the student and kept once.
//
// A hypothesis is one set of bad parts; the suspects after some readings are
// the hypotheses of the candidates that read as the circuit did. The student
// knows how many faults were planted (the level chosen), so a candidate of
// more faults than that is no suspect: a single planted fault is isolated
// once every other single fault is ruled out, with no need to rule out a
// second, invisible one beside it.
#include <array>
#include <cstdint>
#include <vector>

#include "base/thread_pool.h"
#include "circuit/circuit.h"
#include "faults/part_ids.h"
#include "instruments/fault_dictionary.h"
#include "instruments/oscilloscope.h"

namespace vg {

// n1..n11, R1..R8, C1..C8, indicators: the size of all_measurements().
inline constexpr int kMeasurementCount = kHighestNode + resistor_count + capacitor_count + 1;
using ReadingClasses = std::array<uint8_t, kMeasurementCount>;

struct Candidate {
  int hypothesis = 0;  // index into Candidates::hypotheses
  int faults = 1;      // the fewest catalogue faults that read so: 1 or 2
  ReadingClasses classes{};
};

// The classes the planting's own combination reads with one of its bad parts
// put right (its design values), the others as they are. It is solved
// without the fuse check: a blown fuse put right carries the current of the
// faults behind it, which is what its own reading shows.
struct PutRight {
  PartId part;
  ReadingClasses classes{};
};

struct Candidates {
  Readings working;                 // the working amplifier
  Readings truth_readings;          // the planting's own combination
  Circuit working_circuit;          // the same two, solved: what the instruments show
  Circuit truth_circuit;
  std::vector<PutRight> put_right;  // one for each part the planting left bad
  std::vector<PartSet> hypotheses;  // each set of bad parts once
  std::vector<Candidate> all;       // each reading of each hypothesis once
  int truth = 0;                    // the planting's own combination in `all`
  int fault_limit = 1;              // candidates of more faults are no suspects
  int solved = 0;                   // circuits solved to build them
};

// The index of a measurement in all_measurements().
int measurement_index(Measurement m);

// What the candidates of every planting share: the working amplifier's
// readings and every single and pair fault of the catalogue, solved and
// classed against them. Built once, it serves any number of plantings (a
// matched set of exercises weighs thousands).
struct SolvedFault {
  PartSet bad;     // the parts it leaves bad, its own among them
  int faults = 1;  // 1 or 2
  ReadingClasses classes{};
};
struct CandidateBasis {
  Readings working;
  std::vector<SolvedFault> solved;  // singles, then pairs, in catalogue order
};
CandidateBasis build_candidate_basis(const Circuit& powered, ThreadPool& pool = shared_pool());

// The candidates for a planting that left `planted` as the student finds it,
// with the parts in `bad` bad (planted or burnt by the planting) and
// `planted_faults` faults planted.
Candidates build_candidates(const Circuit& powered, const Circuit& planted, PartSet bad,
                            int planted_faults, ThreadPool& pool = shared_pool());
// The same over a basis built from `powered`: the planting's own
// combination is solved here, on the calling thread.
Candidates candidates_over(const CandidateBasis& basis, const Circuit& powered,
                           const Circuit& planted, PartSet bad, int planted_faults);

// A suspect at the start: within the fault limit, or the truth itself.
inline bool eligible(const Candidates& c, int candidate) {
  return c.all[candidate].faults <= c.fault_limit || candidate == c.truth;
}

// The reading classes of one reading against the working amplifier's.
ReadingClasses classes_of(const Readings& r, const Readings& working);

}  // namespace vg
