// The station catalogue: which stations the label line names, of which kind, and at which
// cell each station's values begin in every record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exports/line_reader.h"
#include "state/run_state.h"

namespace omm {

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
