// Inline SVG charts, drawn on a fixed view box that the page scales to its width; no
// script, no font or image from outside, colours from the page's style sheet.
#include "report/charts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "report/texts.h"

namespace omm {
namespace {

constexpr double kLargeur = 640, kHauteur = 272;
constexpr double kHaut = 46, kBas = 26, kGauche = 46, kDroite = 46;

// A scale of round steps covering the values of one axis.
struct Echelle {
  double bas = 0, haut = 1, pas = 1;
};

Echelle EchelleDe(std::optional<double> mini, std::optional<double> maxi, const Axe& axe) {
  double a = mini.value_or(0), b = maxi.value_or(1);
  if (axe.depuis_zero) a = std::min(a, 0.0);
  if (axe.plafond > 0) b = std::max(b, axe.plafond);
  if (!(b > a)) b = a + 1;
  const double brut = (b - a) / 5;
  const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
  const double n = brut / puissance;
  double pas = (n <= 1 ? 1 : n <= 2 ? 2 : n <= 5 ? 5 : 10) * puissance;
  pas = std::max(pas, 0.5);
  Echelle e;
  e.pas = pas;
  e.bas = std::floor(a / pas) * pas;
  e.haut = std::ceil(b / pas) * pas;
  return e;
}

// Where things lie on the view box: x of a day's centre, y of a value on each axis.
struct Repere {
  std::size_t nb_jours = 1;
  double droite = kLargeur - kDroite;
  Echelle gauche, droit;
  double X(std::size_t jour) const { return kGauche + (static_cast<double>(jour) + 0.5) * Pas(); }
  double Pas() const { return (droite - kGauche) / static_cast<double>(nb_jours); }
  double Y(double v, const Echelle& e) const {
    return kHaut + (e.haut - v) / (e.haut - e.bas) * (kHauteur - kHaut - kBas);
  }
};

// A graduation of a scale whose step is whole is written without decimals.
void AjouteGraduation(std::string& svg, double v, const Echelle& e) {
  const auto dixiemes = static_cast<std::int64_t>(std::llround(v * 10));
  if (e.pas >= 1) {
    AjouteMorceau(svg, Entier{dixiemes / 10});
  } else {
    AjouteMorceau(svg, Decimale{dixiemes});
  }
}

// The scale of the Courbes on one axis.
Echelle EchelleAxe(const Graphe& g, bool droit) {
  std::optional<double> mini, maxi;
  for (const Courbe& c : g.courbes) {
    if (c.axe_droit != droit) continue;
    for (const auto& v : c.valeurs) {
      if (!v) continue;
      const double x = static_cast<double>(*v) / 10;
      mini = std::min(mini.value_or(x), x);
      maxi = std::max(maxi.value_or(x), x);
    }
  }
  return EchelleDe(mini, maxi, droit ? g.droit : g.gauche);
}

void Graduations(std::string& svg, const Repere& r, const Echelle& e, bool droit,
                 std::string_view unite) {
  const double x_texte = droit ? r.droite + 6 : kGauche - 6;
  const std::string_view ancre = droit ? "start" : "end";
  for (double v = e.bas; v <= e.haut + e.pas / 2; v += e.pas) {
    const double y = r.Y(v, e);
    if (!droit) {
      Ajoute(svg, "<line class=\"grille\"", Attribut{"x1", kGauche}, Attribut{"x2", r.droite},
             Attribut{"y1", y}, Attribut{"y2", y}, "/>");
    }
    Ajoute(svg, "<text class=\"graduation\" text-anchor=\"", ancre, "\"", Attribut{"x", x_texte},
           Attribut{"y", y + 4}, ">");
    AjouteGraduation(svg, v, e);
    svg += "</text>";
  }
  Ajoute(svg, "<text class=\"unite\" text-anchor=\"", ancre, "\"", Attribut{"x", x_texte},
         Attribut{"y", kHaut - 14}, ">", unite, "</text>");
}

void AxeDesJours(std::string& svg, const Repere& r) {
  const double y = kHauteur - kBas;
  Ajoute(svg, "<line class=\"axe\"", Attribut{"x1", kGauche}, Attribut{"x2", r.droite},
         Attribut{"y1", y}, Attribut{"y2", y}, "/>");
  for (std::size_t j = 0; j < r.nb_jours; ++j) {
    const double x = r.X(j);
    Ajoute(svg, "<line class=\"axe\"", Attribut{"x1", x}, Attribut{"x2", x}, Attribut{"y1", y},
           Attribut{"y2", y + 3}, "/>");
    const std::size_t jour = j + 1;
    if (jour == 1 || jour % 5 == 0) {
      Ajoute(svg, "<text class=\"graduation\" text-anchor=\"middle\"", Attribut{"x", x},
             Attribut{"y", y + 15}, ">", Entier{static_cast<std::int64_t>(jour)}, "</text>");
    }
  }
}

// The symbol of a day whose value rests on a suspect reading, above its point or bar at
// (x, y), with the day's title.
void Symbole(std::string& svg, double x, double y, const Courbe& c, std::size_t j) {
  if (j >= c.suspects.size() || !c.suspects[j]) return;
  Ajoute(svg, "<text class=\"symbole-suspect\" text-anchor=\"middle\" data-serie=\"", c.cle, "\"",
         Attribut{"x", x}, Attribut{"y", y - 5}, "><title>", c.titres[j], "</title>⚠</text>");
}

void Barres(std::string& svg, const Repere& r, const Courbe& c, const Echelle& e) {
  const double zero = r.Y(std::max(0.0, e.bas), e);
  for (std::size_t j = 0; j < c.valeurs.size(); ++j) {
    if (!c.valeurs[j]) continue;
    const double y = r.Y(static_cast<double>(*c.valeurs[j]) / 10, e);
    Ajoute(svg, "<rect class=\"barre s-", c.cle, "\" data-serie=\"", c.cle, "\"",
           Attribut{"x", r.X(j) - r.Pas() * 0.35}, Attribut{"y", std::min(y, zero)},
           Attribut{"width", r.Pas() * 0.7}, Attribut{"height", std::abs(zero - y)}, "><title>",
           c.titres[j], "</title></rect>");
    Symbole(svg, r.X(j), std::min(y, zero), c, j);
  }
}

void Ligne(std::string& svg, const Repere& r, const Courbe& c, const Echelle& e) {
  std::string points;
  bool plusieurs = false;  // the points in hand make a line
  const auto ferme = [&] {
    if (plusieurs) Ajoute(svg, "<polyline class=\"ligne s-", c.cle, "\" points=\"", points, "\"/>");
    points.clear();
    plusieurs = false;
  };
  for (std::size_t j = 0; j < c.valeurs.size(); ++j) {
    if (!c.valeurs[j]) {
      ferme();
      continue;
    }
    if (!points.empty()) {
      points += ' ';
      plusieurs = true;
    }
    Ajoute(points, Nombre{r.X(j)}, ",", Nombre{r.Y(static_cast<double>(*c.valeurs[j]) / 10, e)});
  }
  ferme();
  for (std::size_t j = 0; j < c.valeurs.size(); ++j) {
    if (!c.valeurs[j]) continue;
    Ajoute(svg, "<circle class=\"point s-", c.cle, "\" data-serie=\"", c.cle, "\"",
           Attribut{"cx", r.X(j)}, Attribut{"cy", r.Y(static_cast<double>(*c.valeurs[j]) / 10, e)},
           " r=\"2.6\"><title>", c.titres[j], "</title></circle>");
    Symbole(svg, r.X(j), r.Y(static_cast<double>(*c.valeurs[j]) / 10, e), c, j);
  }
}

void Legende(std::string& svg, const Graphe& g) {
  double x = kGauche;
  for (const Courbe& c : g.courbes) {
    if (c.barres) {
      Ajoute(svg, "<rect class=\"barre s-", c.cle, "\"", Attribut{"x", x}, Attribut{"y", 8},
             " width=\"14\" height=\"9\"/>");
    } else {
      Ajoute(svg, "<line class=\"ligne s-", c.cle, "\"", Attribut{"x1", x}, Attribut{"x2", x + 14},
             " y1=\"12.5\" y2=\"12.5\"/>");
    }
    Ajoute(svg, "<text class=\"legende\"", Attribut{"x", x + 19}, " y=\"17\">", c.nom, "</text>");
    // Legend texts are short and mostly ASCII: under 8.5 units a character at the largest
    // size the style sheet gives them (on a phone).
    x += 19 + 8.5 * static_cast<double>(c.nom.size()) + 12;
  }
}

}  // namespace

void AjouteGraphe(std::string& svg, const Graphe& g) {
  Repere r;
  r.nb_jours = std::max<std::size_t>(1, g.courbes.empty() ? 1 : g.courbes[0].valeurs.size());
  const bool avec_droit =
      std::any_of(g.courbes.begin(), g.courbes.end(), [](const Courbe& c) { return c.axe_droit; });
  if (!avec_droit) r.droite = kLargeur - 16;
  r.gauche = EchelleAxe(g, false);
  r.droit = EchelleAxe(g, true);

  Ajoute(svg, "<svg class=\"graphe\" data-graphe=\"", g.cle, "\" viewBox=\"0 0 ", Nombre{kLargeur},
         " ", Nombre{kHauteur}, "\" role=\"img\"><title>", g.titre, "</title>");
  Graduations(svg, r, r.gauche, false, g.gauche.unite);
  if (avec_droit) Graduations(svg, r, r.droit, true, g.droit.unite);
  AxeDesJours(svg, r);
  for (const Courbe& c : g.courbes) {
    if (c.barres) Barres(svg, r, c, c.axe_droit ? r.droit : r.gauche);
  }
  for (const Courbe& c : g.courbes) {
    if (!c.barres) Ligne(svg, r, c, c.axe_droit ? r.droit : r.gauche);
  }
  Legende(svg, g);
  svg += "</svg>";
}

}  // namespace omm
