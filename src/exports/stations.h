// The station catalogue: which stations the label line names, of which kind, and at which
// cell each station's values begin in every record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exports/line_reader.h"

namespace omm {

// The kinds of station that a label line can name; only ISS and BAR stations have values.
enum class TypeCode { ISS, AGR, INT, BAR };

// A station slot with values (ISS or BAR) and where its value cells lie, as ranks in the
// TabCellulesLues of a PlanCellules.
struct StationValeurs {
  std::size_t slot = 0;
  TypeCode code = TypeCode::ISS;
  std::uint32_t premiere = 0;  // its first cell: temperature (ISS) or pressure (BAR)
  std::uint32_t humidite = 0, rafale = 0, pluie = 0;  // ISS only
};

// The cells of a record to read: their indexes, ascending and without repeats, and the ISS
// and BAR slots, left to right, with the ranks of their cells. A record that some window
// takes is searched for all of them: every such record is in a temperature window, which
// reads the temperature and the rain counter, and the day's values lie between the two.
struct PlanCellules {
  std::vector<std::size_t> TabCellulesLues;
  std::vector<StationValeurs> TabStationsValeurs;
};

// The stations found in the label line (line 1) of the previous month's export, left to
// right. Slot s (from 0) has its label, identifier, first cell index and type code.
struct Catalogue {
  std::string Ligne_Stations;  // the label line as read
  std::size_t nbstations = 0;
  std::vector<std::string> TabNomStations;     // label cell exactly as read
  std::vector<std::string> TabIdStations;      // next cell, every space removed
  std::vector<std::size_t> TabNumColStations;  // index of the label cell
  std::vector<TypeCode> TabTypeStations;       // TypeStation of the label, taken once

  // The cells of a record that hold values, derived from the slots above.
  PlanCellules lues;
};

// Returns the first three characters of `label` (all of it when shorter) with every space
// removed. A leading space thus counts against the three.
std::string TypeStation(std::string_view label);

// Returns the accepted type code named by TypeStation(label): "ISS", "AGR", "INT" or "BAR",
// compared with case; nullopt for any other label.
std::optional<TypeCode> CodeStation(std::string_view label);

// Builds `catalogue` from `Ligne_Stations`: every cell whose TypeStation is accepted is a
// station, left to right, with the next cell (spaces removed, empty after the last cell) as
// its identifier. No limit on the number of stations. `catalogue.Ligne_Stations` is left
// as it is, so the line may be that very text. Then plans the value cells (PlanifieCellules).
void LitStations(Catalogue& catalogue, std::string_view Ligne_Stations);

// Plans the cells that hold values (Catalogue::lues) from the slots of `catalogue`: temperature at
// an ISS station's first cell c, humidity at c+1, gust at c+18 and rain at c+26; a barometer's
// pressure at c. LitStations does it.
void PlanifieCellules(Catalogue& catalogue);

// Reads line 1 of the previous month's export and catalogues its stations; an empty export
// gives an empty catalogue.
void LitStations(Catalogue& catalogue, LineReader& lecteur);

}  // namespace omm
