#pragma once
// The part values the analyses divide by, each held with its quotient. The
// one assignment that writes such a value computes the conductance from it
// with the very division the analyses would make, so a solve divides by a
// part's value only when the value has changed, and no writer can leave a
// conductance behind its value: the fields are private, and reading gives the
// value as set.
#include <algorithm>
#include <limits>

namespace vg {

// Resistances standing for an open and for a closed or shorted element: the
// single-precision constants widened, 999999995904 and 9.99999997e-7 ohms.
inline constexpr double open_ohms = static_cast<double>(1e12f);
inline constexpr double closed_ohms = static_cast<double>(1e-6f);

// A resistance as set (ohms, of type Ohms) and its conductance, siemens():
// 1 / ohms, the resistance held first in [closed_ohms, open_ohms] when
// kHeldInRange (a part whose value as set may lie beyond what keeps the
// solution finite).
template <typename Ohms, bool kHeldInRange = false>
class Resistance {
 public:
  Resistance& operator=(Ohms ohms) {
    ohms_ = ohms;
    siemens_ = conductance(ohms);
    return *this;
  }
  operator Ohms() const { return ohms_; }
  double siemens() const { return siemens_; }

 private:
  static double conductance(double ohms) {
    if constexpr (kHeldInRange) ohms = std::clamp(ohms, closed_ohms, open_ohms);
    return 1 / ohms;
  }

  Ohms ohms_ = 0;
  // conductance(0), which is no constant expression where it divides by 0.
  double siemens_ = kHeldInRange ? 1 / closed_ohms : std::numeric_limits<double>::infinity();
};

using Ohms = Resistance<double>;
using HeldOhms = Resistance<double, true>;
using FloatOhms = Resistance<float>;

// A transistor's output admittance hoe as set (single-precision siemens),
// with the output resistance the analyses take for it, ohms() = 1 / hoe, and
// that resistance's conductance, siemens() = 1 / ohms().
class Admittance {
 public:
  Admittance& operator=(float siemens) {
    set_ = siemens;
    ohms_ = 1 / static_cast<double>(siemens);
    siemens_ = 1 / ohms_;
    return *this;
  }
  operator float() const { return set_; }
  double ohms() const { return ohms_; }
  double siemens() const { return siemens_; }

 private:
  float set_ = 0;
  double ohms_ = std::numeric_limits<double>::infinity();  // 1 / +0
  double siemens_ = 0;                                     // 1 / +inf
};

}  // namespace vg
