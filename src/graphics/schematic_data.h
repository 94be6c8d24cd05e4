#pragma once
// The picture of the amplifier as data: wires, symbol positions and labels.
// Positions are fractions of the screen, fx from the left edge and fy from the
// bottom edge (x fractions in double, y fractions in single precision).
#include <array>
#include <string_view>

namespace vg::schematic_data {

struct Position {
  double fx;
  float fy;
};

struct Wire {
  Position from, to;
};

struct Label {
  int row, col;
  std::string_view text;
};

inline constexpr std::array<Wire, 22> kWires = {{
    {{.1, .1f}, {.9, .1f}},   {{.1, .8f}, {.9, .8f}},    {{.1, .8f}, {.1, .65f}},
    {{.1, .5f}, {.1, .1f}},   {{.2, .8f}, {.2, .65f}},   {{.3, .8f}, {.3, .1f}},
    {{.4, .8f}, {.4, .1f}},   {{.45, .27f}, {.45, .1f}}, {{.52, .8f}, {.52, .1f}},
    {{.6, .8f}, {.6, .1f}},   {{.7, .8f}, {.7, .65f}},   {{.7, .27f}, {.7, .1f}},
    {{.8, .8f}, {.8, .65f}},  {{.9, .8f}, {.9, .1f}},    {{.1, .65f}, {.2, .65f}},
    {{.7, .65f}, {.8, .65f}}, {{.4, .56f}, {.52, .56f}}, {{.1, .5f}, {.3, .5f}},
    {{.3, .45f}, {.4, .45f}}, {{.52, .45f}, {.6, .45f}}, {{.4, .27f}, {.45, .27f}},
    {{.6, .27f}, {.7, .27f}},
}};

// Resistors on vertical wires: the generator's 600-ohm output resistance,
// then R1, R2, R3, R4, R5, R6, R7.
inline constexpr std::array<Position, 8> kVerticalResistors = {{
    {.1, .35f},
    {.3, .625f},
    {.3, .275f},
    {.4, .675f},
    {.4, .183f},
    {.52, .675f},
    {.52, .275f},
    {.6, .183f},
}};
// R8.
inline constexpr std::array<Position, 1> kHorizontalResistors = {{{.45, .8f}}};

// Capacitors on vertical wires: C6, C8, C5, C7, C3.
inline constexpr std::array<Position, 5> kVerticalCapacitors = {{
    {.1, .725f},
    {.2, .725f},
    {.7, .725f},
    {.8, .725f},
    {.45, .2f},
}};
// C1, C2, C4.
inline constexpr std::array<Position, 3> kHorizontalCapacitors = {{
    {.2, .5f},
    {.45, .56f},
    {.65, .27f},
}};

// Ground symbols, all on node n0.
inline constexpr std::array<Position, 3> kGrounds = {{{.15, .65f}, {.75, .65f}, {.9, .1f}}};

// Symbols drawn once, at fixed places.
inline constexpr Position kTransistorQ1 = {.387, .45f};
inline constexpr Position kTransistorQ2 = {.587, .45f};
inline constexpr Position kSignalGenerator = {.1, .22f};
inline constexpr Position kBattery = {.9, .275f};
inline constexpr Position kSwitch = {.9, .45f};
inline constexpr Position kFuse = {.9, .625f};
inline constexpr Position kTransducer = {.7, .21f};

// Part labels in the 80x25 text grid; the five "+" marks stand beside C8,
// C7, B1, C3 and C4.
inline constexpr std::array<Label, 28> kLabels = {{
    {7, 19, "+"},         {7, 67, "+"},   {17, 74, "+"},  {20, 39, "+"},  {18, 51, "+"},
    {8, 11, "c6"},        {8, 19, "c8"},  {8, 59, "c5"},  {8, 67, "c7"},  {14, 18, "c1"},
    {13, 38, "c2"},       {18, 36, "c3"}, {17, 53, "c4"}, {13, 28, "q1"}, {13, 50, "q2"},
    {16, 11, "600 Ohms"}, {10, 21, "r1"}, {7, 36, "r8"},  {8, 29, "r3"},  {18, 27, "r2"},
    {22, 29, "r4"},       {8, 44, "r5"},  {19, 44, "r6"}, {21, 51, "r7"}, {21, 61, "t1"},
    {10, 69, "f1"},       {15, 69, "s1"}, {20, 69, "b1"},
}};

// The command codes on the bottom cell row: code k (1-13) stands from
// column 7 + 5 (k - 1), inside grid column k.
inline constexpr int kCommandRow = 24;
inline constexpr int kCommandColumn = 7;
inline constexpr std::string_view kCommandLabels =
    "OSC  OHM  CAP  IND  ADJ  TBL  RPC  TSR  ALR  BIL  EXP  EXT  HLP";

}  // namespace vg::schematic_data
