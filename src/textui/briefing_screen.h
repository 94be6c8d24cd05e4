#pragma once
// The briefing of a scenario: its title and the customer's story, shown once
// before the amplifier is first switched on, with the printer offer of the
// information screens.
#include <string>
#include <string_view>
#include <vector>

namespace vg {

struct Trainer;

// The briefing's text as screen lines: the title, an empty line, then the
// briefing, each line of it after a blank and cut at a blank to fit 79 columns.
std::vector<std::string> briefing_lines(std::string_view title, std::string_view briefing);

void briefing_screen(Trainer& t, std::string_view title, std::string_view briefing);

}  // namespace vg
