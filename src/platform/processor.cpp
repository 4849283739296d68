// The processor's features, maker and family by the compiler's processor check (which reads
// the processor's identification and the registers the system saves); elsewhere than on
// x86-64 the base instructions are all the cell search and the line reader use.
#include "platform/processor.h"

namespace omm {

#if defined(RESUME_OMM_PORTABLE_METHODS)

// The tool built for the test of the portable methods: no processor offers anything more.
bool Vecteurs256Disponibles() { return false; }
bool DepotDeBitsDisponible() { return false; }
bool DepotDeBitsRapide() { return false; }

#elif defined(__x86_64__) && defined(__GNUC__)

bool Vecteurs256Disponibles() { return __builtin_cpu_supports("avx2"); }

bool DepotDeBitsDisponible() {
  return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2") && Vecteurs256Disponibles();
}

bool DepotDeBitsRapide() {
  return DepotDeBitsDisponible() && (__builtin_cpu_is("intel") || __builtin_cpu_is("amdfam19h"));
}

#else

bool Vecteurs256Disponibles() { return false; }
bool DepotDeBitsDisponible() { return false; }
bool DepotDeBitsRapide() { return false; }

#endif

}  // namespace omm
