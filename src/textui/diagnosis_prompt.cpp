/*
 * Asks for a part's fault by its first letter and records the answer beside the part's real state.
 * diagnose_before_replacing joins the two steps, and returns at once when no diagnosis is asked.
 */
#include "textui/diagnosis_prompt.h"

#include <string>

#include "app/trainer.h"
#include "input/mouse_keys.h"

namespace vg {

bool diagnosis_asked(const Trainer& t) {
  const ExerciseOptions* rules = t.session.exercise_rules();
  return rules != nullptr && rules->commit_then_fix;
}

FaultName ask_diagnosis(Trainer& t) {
  Console& con = t.console;
  if (con.col() == 1) con.print(" ");
  con.print(kDiagnosisPrompt);
  for (;;) {
    const std::string key = t.platform.wait_key();
    if (key.size() == 1) {
      // Setting this bit turns O (0x4F) into o (0x6F) and leaves o as it is.
      const char letter = static_cast<char>(key[0] | 0x20);  // lower case
      for (FaultName name : kFaultNames) {
        if (fault_name_text(name).front() == letter) {
          con.print(fault_name_text(name));
          return name;
        }
      }
    }
    t.platform.bell();
  }
}

void diagnose_before_replacing(Trainer& t, PartId part) {
  if (!diagnosis_asked(t)) return;
  const FaultName named = ask_diagnosis(t);
  // Read while the old part is still in the circuit; a replacement would hide its fault.
  const PartFault was = part_fault(t.circuit, part);
  t.session.events.record(diagnosis_event(part_name(part), fault_name_text(named),
                                          was.name ? fault_name_text(*was.name) : "", was.was));
}

}  // namespace vg
