// What the processor offers beyond its architecture's base instructions, as the compiler's
// own processor check tells it, so that the line reader and the cell search can each choose
// their method for the processor they run on.
#pragma once

namespace omm {

// True when the processor runs the x86-64 32-byte vector instructions (AVX2) and the system
// keeps their registers; false on any other processor and any other architecture.
bool Vecteurs256Disponibles();

// True when the processor runs the x86-64 bit manipulation and bit count instructions (BMI1,
// BMI2 and POPCNT) and the 32-byte vectors (Vecteurs256Disponibles), all of which the cell
// search by bit deposit uses; false on any other processor and any other architecture.
bool DepotDeBitsDisponible();

// True when DepotDeBitsDisponible() and the processor runs the deposit in hardware: an Intel
// processor, or an AMD one of family 19h. The AMD processors before it (and those derived
// from them) run the deposit in microcode, and the cell search keeps to the base
// instructions there; so does it on a family that the compiler does not know yet.
bool DepotDeBitsRapide();

}  // namespace omm
