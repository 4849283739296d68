// bench_whole_run: times whole runs of resume-omm beside `wc -l` over the same exports, in
// alternation: synthetic months of three sizes, label lines with many labels, a year and a
// decade of 1-minute exports. Prints per case the median wall time, the ratio to `wc -l`,
// MB/s and the peak resident memory.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/export_generator.h"

namespace {

namespace fs = std::filesystem;
namespace gen = omm::gen;

constexpr int kMois = 3, kAn = 2024;  // March 2024: February, March and April are written
constexpr std::string_view kReponses = "3\n2024\n";
// The usage line: on standard output for --help, on standard error for an unknown argument.
constexpr const char* kUsage =
    "usage: bench_whole_run [--runs N] [--skip-large] [--only TEXT] [--keep] [--help]\n";

struct Cas {
  std::string nom;
  int nb_iss;
  int pas_minutes;
  int labels_seuls;  // labels after every station's cells, reached by no record
  bool gros;         // left out by --skip-large
  // 0: March 2024 through the dialogue; n: the years 2025-n to 2024 on the command line,
  // from the December before the first to the January after the last.
  int annees = 0;
  bool garde = false;  // its exports are kept from one run of the benchmark to the next
  std::vector<std::string> options = {};  // given before the years
};

// The wide month: 1-minute records of 8 outdoor suites, a soil station, an indoor station
// and a barometer; a tenth of it with 10-minute records; about 1 GB an export with 170
// suites; the wide stations every 15 minutes under 10,000 and 100,000 more labels; a year
// of 1-minute records of one suite, with and without its reports and workbooks, and of the
// 8 suites; and a decade of one suite, kept once written.
const std::vector<Cas> kCas = {
    {"small (10-minute records)", 8, 10, 0, false},
    {"wide (1-minute records)", 8, 1, 0, false},
    {"large (1-minute, 170 ISS)", 170, 1, 0, true},
    {"10,000 extra labels (15-min)", 8, 15, 10'000, false},
    {"100,000 extra labels (15-min)", 8, 15, 100'000, false},
    {"year (1-minute, 1 ISS)", 1, 1, 0, false, 1},
    {"year, summaries only", 1, 1, 0, false, 1, false, {"--sans-rapport", "--sans-classeur"}},
    {"wide year (1-minute, 8 ISS)", 8, 1, 0, true, 1},
    {"decade (1-minute, 1 ISS)", 1, 1, 0, true, 10, true},
};

std::vector<gen::Station> Stations(int nb_iss) {
  std::vector<gen::Station> stations;
  for (int k = 1; k <= nb_iss; ++k) {
    stations.push_back({"ISS Poste " + std::to_string(k), std::to_string(k), gen::Kind::ISS});
  }
  stations.push_back({"AGR Serre", std::to_string(nb_iss + 1), gen::Kind::AGR});
  stations.push_back({"INT Maison", std::to_string(nb_iss + 2), gen::Kind::INT});
  stations.push_back({"BAR Maison", std::to_string(nb_iss + 3), gen::Kind::BAR});
  return stations;
}

// The months whose exports the case reads, as months from year 0: its three, or every
// month from the December before its first year to the January after 2024.
std::vector<int> MoisDuCas(const Cas& cas) {
  std::vector<int> mois;
  const int premier = cas.annees == 0 ? kAn * 12 + kMois - 2 : (kAn + 1 - cas.annees) * 12 - 1;
  const int dernier = cas.annees == 0 ? kAn * 12 + kMois : (kAn + 1) * 12;
  for (int m = premier; m <= dernier; ++m) mois.push_back(m);
  return mois;
}

// Writes the exports of the case into `dossier`, but those of a kept case that are there
// already; returns their paths.
std::vector<fs::path> Genere(const Cas& cas, const fs::path& dossier) {
  std::vector<fs::path> chemins;
  for (const int m : MoisDuCas(cas)) {
    const int mois = m % 12 + 1, an = m / 12;
    chemins.push_back(dossier / gen::NomExport(mois, an));
    if (cas.garde && fs::exists(chemins.back())) continue;
    gen::Export e = gen::ExportMois(Stations(cas.nb_iss), mois, an, cas.pas_minutes);
    gen::RemplitMeteo(e, cas.annees == 0 ? 2024 : static_cast<unsigned>(m));
    for (int k = 1; k <= cas.labels_seuls; ++k)
      e.labels_seuls.push_back("ISS Extra " + std::to_string(k));
    gen::EcritExport(chemins.back(), e);
  }
  return chemins;
}

// The command that runs the case: the dialogue, or the options and years of the case.
std::vector<std::string> Commande(const Cas& cas) {
  std::vector<std::string> argv{"./resume-omm"};
  argv.insert(argv.end(), cas.options.begin(), cas.options.end());
  for (int an = kAn + 1 - cas.annees; an <= kAn && cas.annees > 0; ++an) {
    argv.push_back(std::to_string(an));
  }
  return argv;
}

struct Mesure {
  double secondes = 0;
  long rss_ko = 0;  // peak resident memory
};

// Runs `argv` in `dossier`, the answers typed on its standard input when `reponses`, its
// output dropped; returns its wall time and peak memory, or nullopt when it cannot run or fails.
std::optional<Mesure> Execute(const std::vector<std::string>& argv, const fs::path& dossier,
                              bool reponses) {
  int tube[2];
  if (pipe(tube) != 0) return std::nullopt;
  const auto debut = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int nul = open("/dev/null", O_WRONLY);
    dup2(tube[0], STDIN_FILENO);
    dup2(nul, STDOUT_FILENO);
    close(tube[0]);
    close(tube[1]);
    if (chdir(dossier.c_str()) != 0) _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(tube[0]);
  const std::string_view entree = reponses ? kReponses : "";
  const bool ecrit =
      write(tube[1], entree.data(), entree.size()) == static_cast<ssize_t>(entree.size());
  close(tube[1]);
  int statut = 0;
  rusage usage{};
  wait4(pid, &statut, 0, &usage);
  const auto fin = std::chrono::steady_clock::now();
  if (!ecrit || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return std::nullopt;
  return Mesure{std::chrono::duration<double>(fin - debut).count(), usage.ru_maxrss};
}

// Runs `argv` through a fresh copy of this program (`--launch`), so that the peak memory
// that the system reports for it is not raised by the pages of this process, which a forked
// child counts as its own until it executes the program. Exits the benchmark on a failure.
Mesure Lance(const std::string& moi, const std::vector<std::string>& argv, const fs::path& dossier,
             bool reponses) {
  std::string commande = moi + " --launch " + dossier.string() + (reponses ? " 1" : " 0");
  for (const std::string& a : argv) commande += " " + a;
  std::FILE* sortie = popen(commande.c_str(), "r");
  Mesure m;
  const bool lu = sortie && std::fscanf(sortie, "%lf %ld", &m.secondes, &m.rss_ko) == 2;
  if (!sortie || pclose(sortie) != 0 || !lu) {
    std::fprintf(stderr, "failed: %s\n", commande.c_str());
    std::exit(1);
  }
  return m;
}

double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Mesure1Cas(const std::string& moi, const Cas& cas, const fs::path& dossier,
                const fs::path& outil, int essais, bool garde) {
  if (!cas.garde) fs::remove_all(dossier);
  fs::create_directories(dossier);
  const std::vector<fs::path> chemins = Genere(cas, dossier);
  fs::copy_file(outil, dossier / "resume-omm", fs::copy_options::overwrite_existing);
  std::vector<std::string> wc{"wc", "-l"};
  double octets = 0;
  for (const fs::path& c : chemins) {
    wc.push_back(c.filename().string());
    octets += static_cast<double>(fs::file_size(c));
  }
  Lance(moi, wc, dossier, false);  // the exports in the page cache, for both
  const std::vector<std::string> commande = Commande(cas);
  const bool dialogue = cas.annees == 0;
  std::vector<double> t_outil, t_wc, ratios;
  long rss_outil = 0, rss_wc = 0;
  for (int i = 0; i < essais; ++i) {
    const Mesure o = Lance(moi, commande, dossier, dialogue);
    const Mesure w = Lance(moi, wc, dossier, false);
    t_outil.push_back(o.secondes);
    t_wc.push_back(w.secondes);
    ratios.push_back(o.secondes / w.secondes);
    rss_outil = std::max(rss_outil, o.rss_ko);
    rss_wc = std::max(rss_wc, w.rss_ko);
  }
  const double m_outil = Mediane(t_outil);
  std::printf("%-31s %8.1f %9.1f %8.1f %6.2f %8.0f %8.1f %6.1f\n", cas.nom.c_str(), octets / 1e6,
              m_outil * 1e3, Mediane(t_wc) * 1e3, Mediane(ratios), octets / 1e6 / m_outil,
              static_cast<double>(rss_outil) / 1024, static_cast<double>(rss_wc) / 1024);
  std::fflush(stdout);
  if (!garde && !cas.garde) fs::remove_all(dossier);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string_view(argv[1]) == "--launch") {
    const std::optional<Mesure> m =
        Execute(std::vector<std::string>(argv + 4, argv + argc), argv[2], argv[3][0] == '1');
    if (!m) return 1;
    std::printf("%.9f %ld\n", m->secondes, m->rss_ko);
    return 0;
  }
  const std::string moi = fs::canonical("/proc/self/exe").string();
  int essais = 11;
  bool sans_gros = false;
  std::string_view seul;  // with --only, the cases whose name holds this text
  bool garde = false;     // with --keep, each case's folder is left for profiling
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      essais = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--skip-large") {
      sans_gros = true;
    } else if (a == "--keep") {
      garde = true;
    } else if (a == "--only" && i + 1 < argc) {
      seul = argv[++i];
    } else {
      const bool aide = a == "--help";
      std::fprintf(aide ? stdout : stderr, "%s", kUsage);
      return aide ? 0 : 2;
    }
  }
  const fs::path racine = fs::temp_directory_path() / "resume-omm-whole-run";
  // Long to write, the decade's exports are kept there from one run to the next.
  const fs::path gardes = fs::temp_directory_path() / "resume-omm-whole-run-kept";
  std::printf(
      "%d paired runs each, March 2024 or years to 2024, page cache warm; times are medians\n",
      essais);
  std::printf("%-31s %8s %9s %8s %6s %8s %8s %6s\n", "case", "MB", "tool ms", "wc ms", "ratio",
              "MB/s", "tool MB", "wc MB");
  for (std::size_t i = 0; i < kCas.size(); ++i) {
    const Cas& cas = kCas[i];
    if ((cas.gros && sans_gros) || cas.nom.find(seul) == std::string::npos) continue;
    const fs::path dossier = (cas.garde ? gardes : racine) / ("case" + std::to_string(i + 1));
    Mesure1Cas(moi, cas, dossier, RESUME_OMM_EXE, essais, garde);
  }
  if (garde) {
    std::printf("exports kept in %s\n", racine.string().c_str());
  } else {
    fs::remove_all(racine);
  }
  if (fs::exists(gardes)) std::printf("the decade's exports are kept in %s\n", gardes.c_str());
  return 0;
}
