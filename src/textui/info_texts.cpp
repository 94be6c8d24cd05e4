/*
 * Holds the wording of two information screens as constant tables and hands them out as spans. The
 * tables have static storage and their lines are string literals, so a caller may keep a span or a
 * line for as long as the program runs. Nothing is copied or built at run time.
 */
#include "textui/info_texts.h"

#include <array>

namespace vg {

namespace {

constexpr std::array<std::string_view, 22> kEquipmentText = {
    " ",
    "        E Q U I P M E N T   S P E C S.",
    " ",
    " Audio Amplifier:",
    "      Input Impedance:         600 Ohms",
    "      Voltage Gain:           93.5",
    "      Dissipation:             750 milli-Watts",
    "      Battery:                  12 V",
    "      Fuse:                     70 milli-Amps",
    "      Audio Transducer:          1 kilo-Ohm, 2 Watts",
    "      Resistors:         R7:   1/2 Watt",
    "                 all others:   1/8 Watt",
    " ",
    " Signal Generator:",
    "      Output Impedance:        600 Ohms",
    "      Unloaded Output Max:     2.0 Vpp",
    "                      Min:     1.0 micro-Volt pp",
    "      Frequency:        1 Hz to 50 kilo-Hertz",
    " ",
    " Oscilloscope:",
    "      Input Impedance:   virtually infinite",
    kEndOfText,
};

// With 30 lines to show, the pager pauses once, before the 23rd, "  thereof.". A new line needs a
// larger array size, or the initializer no longer compiles; it must stand before kEndOfText,
// because the pager stops there.
constexpr std::array<std::string_view, 31> kInstructionsText = {
    " ",
    "             I N S T R U C T I O N S",
    "  ",
    "  The software comes up with the signal generator and",
    "  amplifier power turned off. To toggle these switches,",
    "  select ADJUSTORS, then the number as prompted. You",
    "  can also use the shortcut: TOTAL SELF REPAIR.",
    " ",
    "  The initial condition of the amplifier is good. So,",
    "  before selecting MAKE TROUBLE you might select",
    "  OSCILLOSCOPE to explore known desired conditions.",
    "  Such information can also be found in SPECIFICATIONS.",
    " ",
    "  Using OHM-METER or CAPACITOR CHECKER requires dis-",
    "  connection of one component end.  Hence, these",
    "  instruments reqire more time to use than does ",
    "  OSCILLOSCOPE.",
    "  ",
    "  More detailed instructions are found by running",
    "  the program called TUTORIX. If you are using the text",
    "  menu, you will need a hard copy of the schematic.",
    "  TUTORIX can also provide you with this, or a semblance",
    "  thereof.",
    " ",
    "  If you want out of an option or wish to back-track",
    "  in the TEXT menus and there is no exit-prompt, use",
    "  [-],or the minus key.",
    " ",
    "  In the GRAPHICS menu, Use numerical pad to contol ",
    "  the cursor.  Hit [Enter] to select.",
    kEndOfText,
};

}  // namespace

std::span<const std::string_view> equipment_text() { return kEquipmentText; }
std::span<const std::string_view> instructions_text() { return kInstructionsText; }

}  // namespace vg
