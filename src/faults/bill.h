#pragma once
// What the student is charged for: the labour clock, the extra minutes of
// measurements and replacements, and the parts replaced as bad or good.
#include <string>

namespace vg {

struct Bill {
  std::string start_time;       // "HH:MM:SS" when the labour clock started
  std::string good_parts_list;  // " R3 C1": one blank and the part name per entry
  std::string bad_parts_list;
  double good_parts_cost = 0;   // dollars
  double bad_parts_cost = 0;
  float labour_cost = 0;        // dollars
  float extra_minutes = 0;      // labour minutes of measurements and replacements
  std::string part_letter;      // kind of the part replaced last: "R", "C", "Q", "S", "B", "F", "T"
};

}  // namespace vg
