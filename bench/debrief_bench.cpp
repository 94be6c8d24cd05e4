// Speed of the debrief after the bill: the fault dictionary built afresh and
// four planted faults each looked up and isolated over it.
#include <benchmark/benchmark.h>

#include "circuit/simulation.h"
#include "faults/fault_catalogue.h"
#include "session/debrief.h"

namespace {

void BM_debrief(benchmark::State& state) {
  const vg::Circuit powered = vg::powered_design_circuit();
  vg::Circuit planted = powered;
  const vg::CatalogueFault faults[] = {
      {{vg::PartKind::kResistor, 4}, vg::FaultKind::kOpen},
      {{vg::PartKind::kCapacitor, 3}, vg::FaultKind::kSmaller, 20},
      {{vg::PartKind::kTransistor, 2}, vg::FaultKind::kDead},
      {{vg::PartKind::kTransducer, 1}, vg::FaultKind::kShorted}};
  for (const vg::CatalogueFault& f : faults) vg::apply_fault(planted, f);
  vg::simulation(planted);
  vg::Bill bill;
  bill.bad_parts_list = " R4 Q2";
  bill.good_parts_list = " R1";
  const vg::DebriefInput input{&planted, vg::bad_parts(planted), {}, &planted, &bill, 23};
  for (auto _ : state) {
    const vg::FaultDictionary dictionary = vg::build_fault_dictionary(powered);
    const vg::Debrief debrief = vg::compute_debrief(input, dictionary, powered);
    benchmark::DoNotOptimize(debrief.path.size());
  }
}
BENCHMARK(BM_debrief)->Unit(benchmark::kMillisecond);

}  // namespace
