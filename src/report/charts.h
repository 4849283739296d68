// The daily charts of the report as inline SVG: lines of daily values with a gap where a
// day is missing, or bars from zero, on a left and an optional right axis, with a legend
// and the table of the daily values that a tap opens.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/figures.h"

namespace omm {

// How a chart draws and names one quantity, whatever its values.
struct TraceCourbe {
  std::string_view cle;    // names the quantity in the page ("tn"), and its colour class
  std::string_view nom;    // the legend text
  std::string_view unite;  // "°C", in the table's heading
  bool barres = false;     // bars from zero rather than a line of points
  bool axe_droit = false;
};

// A text for each day, one after another in one string: a month's charts hold thousands of
// them, each written once and copied once into the page.
struct TextesJours {
  std::string texte;              // every day's text, in order
  std::vector<std::size_t> fins;  // where each day's text ends in texte
};

// Ends the text of the next day: what was appended to `textes.texte` since the day before.
void FinitTexteJour(TextesJours& textes);

// Returns the text of day `j` (0 for the first).
// REQUIRES: j < textes.fins.size().
std::string_view TexteJour(const TextesJours& textes, std::size_t j);

// One quantity drawn over the days of the month.
struct Courbe {
  TraceCourbe trace;     // how it is drawn and named
  Serie valeurs;         // tenths, one per day
  TextesJours titres;    // the hover text of each day, already HTML text
  TextesJours cellules;  // each day's cell of the table, HTML text, empty when missing
  // The days whose value rests on a suspect reading: marked by a symbol (empty: none).
  std::vector<bool> suspects = {};
};

// A value axis of a chart: its unit, whether it starts at zero or below, and its least top.
struct Axe {
  std::string_view unite;    // "°C", "mm"
  bool depuis_zero = false;  // the axis starts at zero or below
  double plafond = 0;        // when above zero, the axis never ends below it (1 mm, 100 %)
};

// One chart of the report: its curves over the days of the month on a left axis and, when a
// curve uses it, a right one.
struct Graphe {
  std::string_view cle;  // names the chart in the page ("temperature")
  std::string titre;     // HTML text
  Axe gauche, droit;     // droit is drawn when a Courbe uses it
  std::vector<Courbe> courbes;
  std::span<const std::string> jours;  // the table's label of each day, HTML text
};

// Appends to `html` the legend (page text) and the <svg> element of `graphe` over as many
// days as its series have: every day with a value is one point (class "point") or one bar
// (class "barre"), with data-serie set to its Courbe's cle and its title as an SVG <title>;
// a suspect day's also has a symbol above it (class "symbole-suspect") with that title.
// A day where some Courbe has no value has a band over the plot's height (class
// "sans-valeur", data-sans-valeur the cle of each such Courbe), and the legend then names it.
// The drawing's positions are percentages of its plot, whose size the style sheet sets;
// its texts keep the page's font size at any width.
// REQUIRES: every Courbe has as many titres as valeurs.
void AjouteGraphe(std::string& html, const Graphe& graphe);

// Appends to `html` a <details> element holding the table of `graphe`'s values: one row per
// day of jours with its label and one column per Courbe with its cellules, "—" where empty.
// REQUIRES: every Courbe has at least as many cellules as jours has days.
void AjouteValeursDuJour(std::string& html, const Graphe& graphe);

}  // namespace omm
