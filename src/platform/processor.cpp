// Reading the processor's identification (CPUID) on x86-64; elsewhere the base instructions
// are all the cell search and the line reader use.
#include "platform/processor.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>

#include <cstring>
#endif

namespace omm {

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

constexpr unsigned kFamilleDepotRapide = 0x19;

struct Registres {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// Returns the registers of CPUID leaf `feuille`, sub-leaf 0; zeros for a leaf that the
// processor does not have.
Registres Cpuid(unsigned feuille) {
  Registres r;
  if (static_cast<unsigned>(__get_cpuid_max(0, nullptr)) < feuille) return r;
  __cpuid_count(feuille, 0, r.eax, r.ebx, r.ecx, r.edx);
  return r;
}

// True when the vendor's name (leaf 0: EBX, EDX, ECX) is `nom`.
bool EstDuFabricant(const char (&nom)[13]) {
  const Registres r = Cpuid(0);
  char lu[12];
  std::memcpy(lu, &r.ebx, 4);
  std::memcpy(lu + 4, &r.edx, 4);
  std::memcpy(lu + 8, &r.ecx, 4);
  return std::memcmp(lu, nom, 12) == 0;
}

// The processor's family (leaf 1, EAX): the base family, plus the extended one when the base
// is 0Fh.
unsigned Famille() {
  const unsigned eax = Cpuid(1).eax;
  const unsigned base = (eax >> 8) & 0xFU;
  return base == 0xFU ? base + ((eax >> 20) & 0xFFU) : base;
}

}  // namespace

// The compiler's own check of the instructions: it reads the processor's identification and,
// for the vectors, the registers that the system saves (XGETBV), which CPUID alone does not
// tell.
bool Vecteurs256Disponibles() { return __builtin_cpu_supports("avx2"); }

bool DepotDeBitsDisponible() {
  return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2") && Vecteurs256Disponibles();
}

bool DepotDeBitsRapide() {
  if (!DepotDeBitsDisponible()) return false;
  if (EstDuFabricant("GenuineIntel")) return true;
  return EstDuFabricant("AuthenticAMD") && Famille() >= kFamilleDepotRapide;
}

#else

bool DepotDeBitsDisponible() { return false; }
bool DepotDeBitsRapide() { return false; }
bool Vecteurs256Disponibles() { return false; }

#endif

}  // namespace omm
