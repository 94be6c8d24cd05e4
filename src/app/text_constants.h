/*
 * Shared strings for laying out text rows and comparing keys, built once for the whole program as
 * inline constants.
 */
#pragma once
// Fixed texts that many screens print.
#include <string>

namespace vg {

// One blank and 79 tildes make 80 characters.
inline const std::string kTildeLine = " " + std::string(79, '~');
inline const std::string kRuleLine = " " + std::string(79, '_');
inline const std::string kBlankLine = std::string(79, ' ');
inline const std::string kMargin = std::string(21, ' ');
// Built from kMargin, which therefore has to stay defined above it.
inline const std::string kLineMargin = "\r" + kMargin;
inline const std::string kEscapeKey = std::string(1, '\x1b');
inline const std::string kEnterKey = std::string(1, '\r');

}  // namespace vg
