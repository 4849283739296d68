// What the processor offers beyond its architecture's base instructions, read when a month
// is run, so that the cell search uses the x86-64 bit deposit only where it runs, and fast,
// and 32-byte vectors, as the line reader does, only where the processor and the system run
// them.
#pragma once

namespace omm {

// True when the processor runs the x86-64 bit manipulation and bit count instructions (BMI1,
// BMI2 and POPCNT) and the 32-byte vectors (Vecteurs256Disponibles), all of which the cell
// search by bit deposit uses; false on any other processor and any other architecture.
bool DepotDeBitsDisponible();

// True when DepotDeBitsDisponible() and the processor deposits bits in a few cycles: an
// Intel processor, or an AMD one from family 19h on. The AMD processors before it (and those
// derived from them) run the deposit in microcode, slower than the base instructions.
bool DepotDeBitsRapide();

// True when the processor runs the x86-64 32-byte vector instructions (AVX2) and the system
// keeps their registers; false on any other processor and any other architecture.
bool Vecteurs256Disponibles();

}  // namespace omm
