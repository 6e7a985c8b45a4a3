/*
 * Supplies the terminal variables for the help text; the returned span stays valid because its
 * table has static storage.
 */
#include "shared/program_info.h"

namespace kesto {
namespace {

constexpr ProgramInfo::Item kTerminalVariables[] = {
    {"TERM", "the terminal; unset or \"dumb\" for line mode"},
    {"COLORTERM", "\"truecolor\" or \"24bit\": the PC's exact colours"},
    {"KESTO_COLORS", "\"16\": the terminal's 16 ANSI colours only"},
};

}  // namespace

std::span<const ProgramInfo::Item> terminal_variables() { return kTerminalVariables; }

}  // namespace kesto
