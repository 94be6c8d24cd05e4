#pragma once
// "All Revealed" (letter K, graphic ALR) and "Bill of Exchange" (letter L,
// graphic BIL). Both end with wait_key_or_button and change no part.
#include <string>

namespace vg {

struct Trainer;

// Lists every part whose present values differ from its design values;
// returns the key that closed the screen (empty for the left button).
std::string revelations(Trainer& t);

// Works the labour out from the clock and shows labour, parts and total,
// then the lists of parts replaced. Stores the labour in t.bill.labour_cost.
// Returns the key that closed the screen (empty for the left button).
std::string bill_of_exchange(Trainer& t);

}  // namespace vg
