// Inline SVG charts whose plot stretches to the page's width and whose texts keep the
// page's font size; no script, no font or image from outside, colours from the page's
// style sheet; the same values as a table in a <details> element.
#include "report/charts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "report/texts.h"

namespace omm {
namespace {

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

// A coordinate ` nom="x%"`: the plot's positions are percentages of its width and height,
// so that the drawing follows the page while its texts keep their size.
struct Pourcent {
  std::string_view nom;
  double x;
};
void AjouteMorceau(std::string& texte, const Pourcent& p) {
  Ajoute(texte, " ", p.nom, "=\"", Nombre{p.x}, "%\"");
}

// Where things lie on the plot, in percent: x of a day's centre, y of a value on a scale.
struct Repere {
  std::size_t nb_jours = 1;
  Echelle gauche, droit;
  double X(std::size_t jour) const { return (static_cast<double>(jour) + 0.5) * Pas(); }
  double Pas() const { return 100 / static_cast<double>(nb_jours); }
  static double Y(double v, const Echelle& e) { return (e.haut - v) / (e.haut - e.bas) * 100; }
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
    if (c.trace.axe_droit != droit) continue;
    for (const auto& v : c.valeurs) {
      if (!v) continue;
      const double x = static_cast<double>(*v) / 10;
      mini = std::min(mini.value_or(x), x);
      maxi = std::max(maxi.value_or(x), x);
    }
  }
  return EchelleDe(mini, maxi, droit ? g.droit : g.gauche);
}

// The labels sit in the plot's margins, outside its box: the page's style sheet gives the
// <svg> those margins and lets its texts overflow into them.
void Graduations(std::string& svg, const Echelle& e, bool droit, std::string_view unite) {
  const std::string_view x_texte = droit ? " x=\"100%\" dx=\"6\"" : " x=\"0\" dx=\"-6\"";
  const std::string_view ancre = droit ? "start" : "end";
  for (double v = e.bas; v <= e.haut + e.pas / 2; v += e.pas) {
    const double y = Repere::Y(v, e);
    if (!droit) {
      Ajoute(svg, "<line class=\"grille\" x1=\"0\" x2=\"100%\"", Pourcent{"y1", y},
             Pourcent{"y2", y}, "/>");
    }
    Ajoute(svg, "<text class=\"graduation\" text-anchor=\"", ancre, "\"", x_texte, Pourcent{"y", y},
           " dy=\".35em\">");
    AjouteGraduation(svg, v, e);
    svg += "</text>";
  }
  Ajoute(svg, "<text class=\"unite\" text-anchor=\"", ancre, "\"", x_texte,
         " y=\"0\" dy=\"-.8em\">", unite, "</text>");
}

void AxeDesJours(std::string& svg, const Repere& r) {
  svg += "<line class=\"axe\" x1=\"0\" x2=\"100%\" y1=\"100%\" y2=\"100%\"/>";
  for (std::size_t j = 0; j < r.nb_jours; ++j) {
    const double x = r.X(j);
    Ajoute(svg, "<rect class=\"tic\"", Pourcent{"x", x}, " y=\"100%\" width=\"1\" height=\"3\"/>");
    const std::size_t jour = j + 1;
    if (jour == 1 || jour % 5 == 0) {
      Ajoute(svg, "<text class=\"graduation\" text-anchor=\"middle\"", Pourcent{"x", x},
             " y=\"100%\" dy=\"1.3em\">", Entier{static_cast<std::int64_t>(jour)}, "</text>");
    }
  }
}

// True when some Courbe of `g` has no value on day `j`.
bool JourSansValeur(const Graphe& g, std::size_t j) {
  return std::any_of(g.courbes.begin(), g.courbes.end(),
                     [&](const Courbe& c) { return j < c.valeurs.size() && !c.valeurs[j]; });
}

// A band over the plot's height on each day where some Courbe has no value, behind the
// series, its title naming them: a day without a value reads apart from a zero.
void BandesSansValeur(std::string& svg, const Repere& r, const Graphe& g) {
  for (std::size_t j = 0; j < r.nb_jours; ++j) {
    if (!JourSansValeur(g, j)) continue;
    std::string cles, noms;
    for (const Courbe& c : g.courbes) {
      if (j >= c.valeurs.size() || c.valeurs[j]) continue;
      Ajoute(cles, cles.empty() ? "" : " ", c.trace.cle);
      Ajoute(noms, noms.empty() ? "" : ", ", c.trace.nom);
    }
    Ajoute(svg, "<rect class=\"sans-valeur\" data-sans-valeur=\"", cles, "\"",
           Pourcent{"x", r.X(j) - r.Pas() * 0.5}, " y=\"0\"", Pourcent{"width", r.Pas()},
           " height=\"100%\"><title>", j < g.jours.size() ? g.jours[j] : std::string(),
           " : sans valeur (", noms, ")</title></rect>");
  }
}

// The symbol of a day whose value rests on a suspect reading, above its point or bar at
// (x, y), with the day's title.
void Symbole(std::string& svg, double x, double y, const Courbe& c, std::size_t j) {
  if (j >= c.suspects.size() || !c.suspects[j]) return;
  Ajoute(svg, "<text class=\"symbole-suspect\" text-anchor=\"middle\" data-serie=\"", c.trace.cle,
         "\"", Pourcent{"x", x}, Pourcent{"y", y}, " dy=\"-5\"><title>", TexteJour(c.titres, j),
         "</title>⚠</text>");
}

void Barres(std::string& svg, const Repere& r, const Courbe& c, const Echelle& e) {
  const double zero = Repere::Y(std::max(0.0, e.bas), e);
  for (std::size_t j = 0; j < c.valeurs.size(); ++j) {
    if (!c.valeurs[j]) continue;
    const double y = Repere::Y(static_cast<double>(*c.valeurs[j]) / 10, e);
    Ajoute(svg, "<rect class=\"barre s-", c.trace.cle, "\" data-serie=\"", c.trace.cle, "\"",
           Pourcent{"x", r.X(j) - r.Pas() * 0.35}, Pourcent{"y", std::min(y, zero)},
           Pourcent{"width", r.Pas() * 0.7}, Pourcent{"height", std::abs(zero - y)}, "><title>",
           TexteJour(c.titres, j), "</title></rect>");
    Symbole(svg, r.X(j), std::min(y, zero), c, j);
  }
}

// A line joins the points of consecutive days; a missing day leaves a gap. Each join is
// its own segment, since a polyline's points cannot be percentages.
void Ligne(std::string& svg, const Repere& r, const Courbe& c, const Echelle& e) {
  const auto y = [&](std::size_t j) {
    return Repere::Y(static_cast<double>(*c.valeurs[j]) / 10, e);
  };
  for (std::size_t j = 1; j < c.valeurs.size(); ++j) {
    if (!c.valeurs[j - 1] || !c.valeurs[j]) continue;
    Ajoute(svg, "<line class=\"ligne s-", c.trace.cle, "\"", Pourcent{"x1", r.X(j - 1)},
           Pourcent{"y1", y(j - 1)}, Pourcent{"x2", r.X(j)}, Pourcent{"y2", y(j)}, "/>");
  }
  for (std::size_t j = 0; j < c.valeurs.size(); ++j) {
    if (!c.valeurs[j]) continue;
    Ajoute(svg, "<circle class=\"point s-", c.trace.cle, "\" data-serie=\"", c.trace.cle, "\"",
           Pourcent{"cx", r.X(j)}, Pourcent{"cy", y(j)}, " r=\"2.6\"><title>",
           TexteJour(c.titres, j), "</title></circle>");
    Symbole(svg, r.X(j), y(j), c, j);
  }
}

// The legend is page text above the drawing, so that it wraps on a narrow screen.
void Legende(std::string& html, const Graphe& g) {
  html += "<p class=\"legende\">";
  for (const Courbe& c : g.courbes) {
    html += "<span><svg class=\"cle\" viewBox=\"0 0 14 10\" aria-hidden=\"true\">";
    if (c.trace.barres) {
      Ajoute(html, "<rect class=\"barre s-", c.trace.cle,
             "\" x=\"0\" y=\"1\" width=\"14\" height=\"9\"/>");
    } else {
      Ajoute(html, "<line class=\"ligne s-", c.trace.cle,
             "\" x1=\"0\" x2=\"14\" y1=\"5\" y2=\"5\"/>");
    }
    Ajoute(html, "</svg>", c.trace.nom, "</span>");
  }
  const std::size_t nb_jours = g.courbes.empty() ? 0 : g.courbes[0].valeurs.size();
  for (std::size_t j = 0; j < nb_jours; ++j) {
    if (!JourSansValeur(g, j)) continue;
    html +=
        "<span><svg class=\"cle\" viewBox=\"0 0 14 10\" aria-hidden=\"true\"><rect "
        "class=\"sans-valeur\" x=\"0.5\" y=\"0.5\" width=\"13\" height=\"9\"/></svg>jour sans "
        "valeur</span>";
    break;
  }
  html += "</p>";
}

}  // namespace

void FinitTexteJour(TextesJours& textes) { textes.fins.push_back(textes.texte.size()); }

std::string_view TexteJour(const TextesJours& textes, std::size_t j) {
  const std::size_t debut = j == 0 ? 0 : textes.fins[j - 1];
  return std::string_view(textes.texte).substr(debut, textes.fins[j] - debut);
}

void AjouteGraphe(std::string& html, const Graphe& g) {
  Repere r;
  r.nb_jours = std::max<std::size_t>(1, g.courbes.empty() ? 1 : g.courbes[0].valeurs.size());
  const bool avec_droit = std::any_of(g.courbes.begin(), g.courbes.end(),
                                      [](const Courbe& c) { return c.trace.axe_droit; });
  r.gauche = EchelleAxe(g, false);
  r.droit = EchelleAxe(g, true);

  Legende(html, g);
  Ajoute(html, "<svg class=\"graphe", avec_droit ? " deux-axes" : "", "\" data-graphe=\"", g.cle,
         "\" role=\"img\"><title>", g.titre, "</title>");
  Graduations(html, r.gauche, false, g.gauche.unite);
  if (avec_droit) Graduations(html, r.droit, true, g.droit.unite);
  AxeDesJours(html, r);
  BandesSansValeur(html, r, g);
  for (const Courbe& c : g.courbes) {
    if (c.trace.barres) Barres(html, r, c, c.trace.axe_droit ? r.droit : r.gauche);
  }
  for (const Courbe& c : g.courbes) {
    if (!c.trace.barres) Ligne(html, r, c, c.trace.axe_droit ? r.droit : r.gauche);
  }
  html += "</svg>";
}

void AjouteValeursDuJour(std::string& html, const Graphe& g) {
  html +=
      "<details class=\"valeurs\"><summary>Valeurs jour par jour</summary>"
      "<div class=\"defile\"><table class=\"valeurs\"><thead><tr><th>Jour</th>";
  for (const Courbe& c : g.courbes) {
    Ajoute(html, "<th class=\"nombre\" data-colonne=\"", c.trace.cle, "\">", c.trace.nom, " (",
           c.trace.unite, ")</th>");
  }
  html += "</tr></thead><tbody>\n";
  for (std::size_t j = 0; j < g.jours.size(); ++j) {
    Ajoute(html, "<tr><th scope=\"row\">", g.jours[j], "</th>");
    for (const Courbe& c : g.courbes) {
      const std::string_view cellule = TexteJour(c.cellules, j);
      Ajoute(html, "<td class=\"nombre\">", cellule.empty() ? "—" : cellule, "</td>");
    }
    html += "</tr>\n";
  }
  html += "</tbody></table></div></details>";
}

}  // namespace omm
