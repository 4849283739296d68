// Six-character cells of the summary: a centred text, a number with one decimal, a time,
// and the written missing mark. Locale-free; no operation fails on any input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace omm {

// The missing mark as the summary writes it, a cell of six characters.
inline constexpr std::string_view kMarqueManquanteEcrite = " ---- ";

// Returns `ch` centred in six characters (see the table in cells.cpp), or `ch` unchanged
// when it has six characters or more.
std::string ComplChamp(std::string_view ch);

// Returns `valeur` written with the pattern "0.0": the number taken as a decimal of 16
// significant digits, rounded to one decimal by its second decimal digit alone, half away
// from zero; '-' kept when a negative number rounds to zero; zero is 0.0.
std::string NombreUneDecimale(double valeur);

// Returns the tenths that NombreUneDecimale(valeur) writes when `valeur` lies below a
// billion and within a thousandth of a tenth of them, as a logger's readings do (it then
// writes them as they are); nullopt for any other value, written from its digits.
std::optional<std::int64_t> DixiemesProches(double valeur);

// Appends the tenths `n` as their units, `separateur` and their last digit, after a '-' when
// `negatif`: "-12,3" for -123, true and ','.
void AjouteDixiemes(std::string& texte, std::int64_t n, bool negatif, char separateur);

// Returns the cell of a number: ComplChamp(NombreUneDecimale(valeur)).
std::string CelluleValeur(double valeur);

// Returns the cell of a time text "hh:nn" or of the sentinel time text.
std::string CelluleHeure(std::string_view heure);

// Returns the written missing mark when `cellule` is exactly "9999.0", else `cellule`.
// Applied cell by cell: 19999.0 stays 19999.0.
std::string MarqueManquants(std::string cellule);

}  // namespace omm
