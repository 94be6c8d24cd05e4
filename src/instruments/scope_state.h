#pragma once
// The oscilloscope's leads and last reading, shared by the text and the
// graphic oscilloscope.
#include <string>

namespace vg {

struct ScopeState {
  int ground_node = 0;
  int probe_node = 0;
  double waveform_vpp = 0;
  double waveform_dc = 0;
  std::string waveform_note;
};

}  // namespace vg
