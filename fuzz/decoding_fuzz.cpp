// Fuzz target of export decoding: the input is an export; its lines as the line reader gives
// them (by every method of looking for line ends that the processor runs), their cells (split
// whole or searched by index), time stamps and value cells, and the quoting of texts in
// messages are each checked against a small model written apart.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exports/line_reader.h"
#include "exports/line_reader_internal.h"
#include "exports/record.h"
#include "exports/record_internal.h"
#include "fuzz_support.h"
#include "platform/processor.h"
#include "state/run_error.h"

namespace omm::fuzz {
namespace {

// The lines of `octets`: cut at LF, CR LF or a lone CR, up to a byte 26 or the end.
std::vector<std::string_view> ModeleLignes(std::string_view octets) {
  octets = octets.substr(0, octets.find('\x1a'));
  std::vector<std::string_view> lignes;
  while (!octets.empty()) {
    const std::size_t fin = octets.find_first_of("\r\n");
    lignes.push_back(octets.substr(0, fin));
    if (fin == std::string_view::npos) break;
    const bool crlf = octets[fin] == '\r' && fin + 1 < octets.size() && octets[fin + 1] == '\n';
    octets.remove_prefix(fin + (crlf ? 2 : 1));
  }
  return lignes;
}

std::vector<std::string_view> ModeleCellules(std::string_view ligne) {
  std::vector<std::string_view> cellules;
  for (std::size_t debut = 0;;) {
    const std::size_t fin = ligne.find(';', debut);
    cellules.push_back(ligne.substr(debut, fin - debut));
    if (fin == std::string_view::npos) return cellules;
    debut = fin + 1;
  }
}

// The number of `n` digits at `texte[debut]`, or -1.
int Nombre(std::string_view texte, std::size_t debut, std::size_t n) {
  int valeur = 0;
  for (std::size_t i = debut; i < debut + n; ++i) {
    if (texte[i] < '0' || texte[i] > '9') return -1;
    valeur = valeur * 10 + (texte[i] - '0');
  }
  return valeur;
}

bool Bissextile(int an) { return (an % 4 == 0 && an % 100 != 0) || an % 400 == 0; }

int JoursDuMois(int mois, int an) {
  static constexpr int kJours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return mois == 2 && Bissextile(an) ? 29 : kJours[mois - 1];
}

// Days from 0001-01-01 to the date, by counting whole years and months.
std::int64_t JoursDepuisAn1(int jour, int mois, int an) {
  const std::int64_t a = an - 1;
  std::int64_t jours = 365 * a + a / 4 - a / 100 + a / 400;
  for (int m = 1; m < mois; ++m) jours += JoursDuMois(m, an);
  return jours + jour - 1;
}

constexpr std::int64_t kJoursAn1A1970 = 719162;

// The Unix seconds of "dd/mm/yyyy hh:nn" or "dd/mm/yyyy hh:nn:ss", the years 1 to 9999.
std::optional<std::int64_t> ModeleSecondes(std::string_view t) {
  if (t.size() != 16 && t.size() != 19) return std::nullopt;
  if (t[2] != '/' || t[5] != '/' || t[10] != ' ' || t[13] != ':') return std::nullopt;
  if (t.size() == 19 && t[16] != ':') return std::nullopt;
  const int jour = Nombre(t, 0, 2), mois = Nombre(t, 3, 2), an = Nombre(t, 6, 4);
  const int heure = Nombre(t, 11, 2), minute = Nombre(t, 14, 2);
  const int seconde = t.size() == 19 ? Nombre(t, 17, 2) : 0;
  if (an < 1 || mois < 1 || mois > 12 || jour < 1 || jour > JoursDuMois(mois, an)) {
    return std::nullopt;
  }
  if (heure < 0 || heure > 23 || minute < 0 || minute > 59 || seconde < 0 || seconde > 59) {
    return std::nullopt;
  }
  return (JoursDepuisAn1(jour, mois, an) - kJoursAn1A1970) * 86400 + heure * 3600 + minute * 60 +
         seconde;
}

// What a value cell holds: no value, a number, or nothing the run may take.
struct Valeur {
  bool erreur = false;
  std::optional<double> nombre;
};

// The grammar of a value cell (spaces removed: "----", or a sign, digits and at most one
// '.'), read by the C library's correctly rounded strtod; infinity means too large.
Valeur ModeleValeur(std::string_view cellule) {
  std::string data;
  for (const char c : cellule) {
    if (c != ' ') data += c;
  }
  if (data == "----") return {};
  const std::size_t debut = !data.empty() && (data[0] == '+' || data[0] == '-');
  int chiffres = 0, points = 0;
  for (std::size_t i = debut; i < data.size(); ++i) {
    chiffres += data[i] >= '0' && data[i] <= '9';
    points += data[i] == '.';
  }
  if (chiffres == 0 || points > 1 || chiffres + points + debut != data.size()) return {true, {}};
  const double nombre = std::strtod(data.c_str(), nullptr);
  if (std::isinf(nombre)) return {true, {}};
  return {false, nombre};
}

// The bytes a quoted text stands for: "\\" a backslash, "\xHH" any byte, the rest as is.
std::optional<std::string> Decite(std::string_view cite) {
  std::string octets;
  for (std::size_t i = 0; i < cite.size(); ++i) {
    if (cite[i] != '\\') {
      octets += cite[i];
    } else if (i + 1 < cite.size() && cite[i + 1] == '\\') {
      octets += '\\';
      ++i;
    } else if (i + 3 < cite.size() && cite[i + 1] == 'x') {
      octets +=
          static_cast<char>(std::strtol(std::string(cite.substr(i + 2, 2)).c_str(), nullptr, 16));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return octets;
}

void VerifieCitation(std::string_view texte) {
  std::string cite = TexteCite(texte);
  if (!EstUneLigne(cite + '\n') && !cite.empty()) Echec("citation hors ASCII", cite);
  if (texte.size() > 40) {
    if (!cite.ends_with("...")) Echec("citation longue sans ...", cite);
    cite.resize(cite.size() - 3);
  }
  if (Decite(cite) != texte.substr(0, 40)) Echec("citation ambigue", cite);
}

// REQUIRES: `cellule` is cell 0 of enreg.Ligne.
void VerifieHorodatage(Enregistrement& enreg, std::string_view cellule) {
  if (cellule.size() >= 19 &&
      SecondesUnix(cellule.substr(0, 19)) != ModeleSecondes(cellule.substr(0, 19))) {
    Echec("SecondesUnix avec secondes", cellule);
  }
  const std::optional<std::int64_t> attendu =
      cellule.size() >= 16 ? ModeleSecondes(cellule.substr(0, 16)) : std::nullopt;
  try {
    LitHorodatage(enreg);
  } catch (const RunError& erreur) {
    if (attendu) Echec("horodatage refuse", cellule);
    if (!EstUneLigne(erreur.message + '\n')) Echec("message d'horodatage", erreur.message);
    return;
  }
  if (enreg.TS_Lu != attendu) Echec("horodatage", cellule);
  if (enreg.JourLu != Nombre(cellule, 0, 2)) Echec("JourLu", cellule);
  if (enreg.TimeLu != Nombre(cellule, 11, 2) * 60 + Nombre(cellule, 14, 2))
    Echec("TimeLu", cellule);
}

void VerifieValeur(const Enregistrement& enreg, std::size_t i, std::string_view texte) {
  const Valeur attendu = ModeleValeur(texte);
  try {
    const std::optional<double> lu = LitValeur(enreg, i, texte);
    if (attendu.erreur) Echec("valeur acceptee", texte);
    if (lu.has_value() != attendu.nombre.has_value() ||
        (lu && std::memcmp(&*lu, &*attendu.nombre, sizeof(double)) != 0)) {
      Echec("valeur", texte);
    }
  } catch (const RunError& erreur) {
    if (!attendu.erreur) Echec("valeur refusee", texte);
    if (!EstUneLigne(erreur.message + '\n')) Echec("message de valeur", erreur.message);
  }
}

// The cells that a record search looks for: those of two stations' quantities, as the
// catalogue asks for them, and a few far ones.
constexpr std::size_t kNumeros[] = {0, 1, 2, 5, 19, 27, 31, 32, 33, 40, 63, 100};

// Checks the search by every method this processor runs.
void VerifieRecherche(std::string_view ligne, const std::vector<std::string_view>& attendues) {
  std::size_t n = 0;
  while (n < std::size(kNumeros) && kNumeros[n] < attendues.size()) ++n;
  for (const auto methode : {TrouveCellulesParComptes, TrouveCellulesParDepot}) {
    if (methode == TrouveCellulesParDepot && !DepotDeBitsDisponible()) continue;
    std::string_view cellules[std::size(kNumeros)];
    const std::size_t trouvees = methode(ligne, kNumeros, cellules);
    if (trouvees != n) Echec("nombre de cellules trouvees", ligne);
    for (std::size_t k = 0; k < n; ++k) {
      if (cellules[k] != attendues[kNumeros[k]]) Echec("cellule trouvee", ligne);
    }
  }
}

// Checks that the reader, looking for line ends by `methode`, gives the model's lines of the
// file at `fichier`, numbered from 1.
void VerifieLignes(const std::filesystem::path& fichier,
                   const std::vector<std::string_view>& attendues, MethodeFinLigne methode) {
  LineReader lecteur;
  if (OuvreLecture(lecteur, fichier, methode) != ResultatOuverture::Ouvert) Echec("ouverture");
  std::string_view ligne;
  std::size_t n = 0;
  while (LitLigne(lecteur, ligne, methode)) {
    if (n == attendues.size() || ligne != attendues[n]) Echec("ligne", ligne);
    ++n;
  }
  if (n != attendues.size() || lecteur.numero_ligne != static_cast<long>(n))
    Echec("nombre de lignes");
}

}  // namespace
}  // namespace omm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace omm;
  using namespace omm::fuzz;
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path fichier = DossierFuzz() / "WLL_2024-03.txt";
  EcritOctets(fichier, octets);

  const std::vector<std::string_view> attendues = ModeleLignes(octets);
  for (const MethodeFinLigne methode : {MethodeFinLigne::Memchr, MethodeFinLigne::Vecteurs256}) {
    if (methode == MethodeFinLigne::Vecteurs256 && !Vecteurs256Disponibles()) continue;
    VerifieLignes(fichier, attendues, methode);
  }
  Enregistrement enreg;
  enreg.fichier = "WLL_2024-03.txt";
  for (std::size_t n = 0; n < attendues.size(); ++n) {
    const std::string_view ligne = attendues[n];
    enreg.numero_ligne = static_cast<long>(n + 1);
    enreg.Ligne = ligne;
    std::vector<std::string_view> cellules;
    DecoupeLigne(ligne, cellules);
    const std::vector<std::string_view> modele = ModeleCellules(ligne);
    if (cellules != modele) Echec("cellules", ligne);
    VerifieRecherche(ligne, modele);
    VerifieCitation(ligne);
    if (!modele[0].empty()) VerifieHorodatage(enreg, modele[0]);
    for (std::size_t i = 0; i < modele.size() && i < 64; ++i) VerifieValeur(enreg, i, modele[i]);
  }
  return 0;
}
