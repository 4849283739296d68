// Each method of the cell search through an entry point of its own, for the tests, the fuzz
// targets and the benchmarks; the tool calls TrouveCellules, which chooses one for the
// processor.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace omm {

// TrouveCellules with the separator of a rank picked by the counts of a mask's bytes, which
// any processor runs.
std::size_t TrouveCellulesParComptes(std::string_view ligne, std::span<const std::size_t> numeros,
                                     std::span<std::string_view> cellules);

// TrouveCellules with 32-byte compares and the processor's bit deposit; on other
// architectures than x86-64, TrouveCellulesParComptes. REQUIRES: DepotDeBitsDisponible() on
// x86-64.
std::size_t TrouveCellulesParDepot(std::string_view ligne, std::span<const std::size_t> numeros,
                                   std::span<std::string_view> cellules);

}  // namespace omm
