// The operating-system side of the run, behind one small interface: Linux and macOS
// through POSIX, Windows through its console, file and module calls.
#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <system_error>

#if defined(_WIN32)
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#elif defined(__APPLE__)
#include <fcntl.h>
#include <mach-o/dyld.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <vector>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace omm {

namespace {

// The temporary files that an interrupt must remove: the one mutable state of the program
// shared with a handler. A slot's path is written while its flag is clear (and, on POSIX,
// with the interrupts blocked); the handler reads only the slots whose flag is set.
constexpr std::size_t kPlacesTemporaires = 4;
constexpr std::size_t kLongueurChemin = 4096;
#if defined(_WIN32)
using CaractereChemin = wchar_t;
#else
using CaractereChemin = char;
#endif
CaractereChemin chemins_temporaires[kPlacesTemporaires][kLongueurChemin];
volatile std::sig_atomic_t temporaire_note[kPlacesTemporaires];

bool AucunTemporaire() {
  return std::none_of(std::begin(temporaire_note), std::end(temporaire_note),
                      [](std::sig_atomic_t note) { return note != 0; });
}

// Keeps `path` in a free slot; false when none is free or the path is too long to keep.
bool NoteTemporaire(const std::filesystem::path& path) {
  const auto& nom = path.native();
  if (nom.size() >= kLongueurChemin) return false;
  for (std::size_t i = 0; i < kPlacesTemporaires; ++i) {
    if (temporaire_note[i]) continue;
    std::copy(nom.begin(), nom.end(), chemins_temporaires[i]);
    chemins_temporaires[i][nom.size()] = 0;
    temporaire_note[i] = 1;
    return true;
  }
  return false;
}

// Clears the slot of `path`; returns the number of slots still in use.
std::size_t EffaceTemporaire(const std::filesystem::path& path) {
  std::size_t en_usage = 0;
  for (std::size_t i = 0; i < kPlacesTemporaires; ++i) {
    if (temporaire_note[i] && path.native() == chemins_temporaires[i]) temporaire_note[i] = 0;
    en_usage += temporaire_note[i] != 0;
  }
  return en_usage;
}

}  // namespace

#if defined(_WIN32)

namespace {

int ErrnoDe(DWORD erreur) {
  switch (erreur) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
}

// Removes the kept temporary files, then lets the default handling end the process.
BOOL WINAPI Interruption(DWORD) {
  for (std::size_t i = 0; i < kPlacesTemporaires; ++i) {
    if (temporaire_note[i]) DeleteFileW(chemins_temporaires[i]);
  }
  return FALSE;
}

}  // namespace

std::FILE* OuvreFichier(const std::filesystem::path& path, bool ecriture) {
  if (ecriture) return _wfopen(path.c_str(), L"wb");
  std::FILE* fichier = _wfopen(path.c_str(), L"rb");
  struct _stat64 etat;
  if (fichier && (_fstat64(_fileno(fichier), &etat) != 0 || (etat.st_mode & _S_IFMT) != _S_IFREG)) {
    std::fclose(fichier);
    errno = EINVAL;
    return nullptr;
  }
  return fichier;
}

// The file is shared for deletion, so that the console handler, on its own thread, may
// remove it while the run still has it open.
std::FILE* CreeTemporaire(const std::filesystem::path& path) {
  const HANDLE handle =
      CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoDe(GetLastError());
    return nullptr;
  }
  const int descripteur = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (descripteur == -1) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* fichier = _fdopen(descripteur, "wb");
  if (!fichier) {
    _close(descripteur);
    return nullptr;
  }
  const bool premier = AucunTemporaire();
  if (NoteTemporaire(path) && premier) SetConsoleCtrlHandler(Interruption, TRUE);
  return fichier;
}

void OublieTemporaire(const std::filesystem::path& path) {
  const bool notes = !AucunTemporaire();
  if (notes && EffaceTemporaire(path) == 0) SetConsoleCtrlHandler(Interruption, FALSE);
}

bool EstProtegeEnEcriture(const std::filesystem::path& path) {
  const DWORD attributs = GetFileAttributesW(path.c_str());
  return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

#else

namespace {

struct sigaction avant_sigint, avant_sigterm;  // the handling given back by OublieTemporaire

// Removes the kept temporary files, then ends the process as the signal would have.
extern "C" void Interruption(int signal) {
  for (std::size_t i = 0; i < kPlacesTemporaires; ++i) {
    if (temporaire_note[i]) unlink(chemins_temporaires[i]);
  }
  struct sigaction defaut {};
  defaut.sa_handler = SIG_DFL;
  sigaction(signal, &defaut, nullptr);
  raise(signal);  // delivered, with the default action, as soon as the handler returns
}

sigset_t Interruptions() {
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGINT);
  sigaddset(&signaux, SIGTERM);
  return signaux;
}

}  // namespace

std::FILE* OuvreFichier(const std::filesystem::path& path, bool ecriture) {
  // Non-blocking, so that a FIFO neither waits for a writer nor for a reader.
  const int drapeaux =
      (ecriture ? O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
  const int descripteur = open(path.c_str(), drapeaux, 0666);
  if (descripteur < 0) return nullptr;
  struct stat etat {};
  if (fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode)) {
    close(descripteur);
    errno = EINVAL;
    return nullptr;
  }
  fcntl(descripteur, F_SETFL, fcntl(descripteur, F_GETFL) & ~O_NONBLOCK);
  std::FILE* fichier = fdopen(descripteur, ecriture ? "wb" : "rb");
  if (!fichier) {
    const int erreur = errno;
    close(descripteur);
    errno = erreur;
  }
  return fichier;
}

// The interrupts wait while the file is created and kept, so that none can come between.
std::FILE* CreeTemporaire(const std::filesystem::path& path) {
  const sigset_t interruptions = Interruptions();
  sigset_t masque;
  sigprocmask(SIG_BLOCK, &interruptions, &masque);
  std::FILE* fichier = OuvreFichier(path, true);
  const int erreur = errno;
  const bool premier = AucunTemporaire();
  if (fichier && NoteTemporaire(path) && premier) {
    struct sigaction action {};
    action.sa_handler = Interruption;
    action.sa_mask = interruptions;
    // A signal that the process was started ignoring (a background job) stays ignored.
    sigaction(SIGINT, nullptr, &avant_sigint);
    sigaction(SIGTERM, nullptr, &avant_sigterm);
    if (avant_sigint.sa_handler != SIG_IGN) sigaction(SIGINT, &action, nullptr);
    if (avant_sigterm.sa_handler != SIG_IGN) sigaction(SIGTERM, &action, nullptr);
  }
  sigprocmask(SIG_SETMASK, &masque, nullptr);
  errno = erreur;
  return fichier;
}

void OublieTemporaire(const std::filesystem::path& path) {
  const sigset_t interruptions = Interruptions();
  sigset_t masque;
  sigprocmask(SIG_BLOCK, &interruptions, &masque);
  const bool notes = !AucunTemporaire();
  if (notes && EffaceTemporaire(path) == 0) {
    sigaction(SIGINT, &avant_sigint, nullptr);
    sigaction(SIGTERM, &avant_sigterm, nullptr);
  }
  sigprocmask(SIG_SETMASK, &masque, nullptr);
}

bool EstProtegeEnEcriture(const std::filesystem::path& path) {
  struct stat etat {};
  if (stat(path.c_str(), &etat) != 0) return false;
  return (etat.st_mode & S_IWUSR) == 0 || access(path.c_str(), W_OK) != 0;
}

#endif

namespace {

// The reasons that a user can act on, in French, by the errno value they stand for.
struct Raison {
  int numero;
  const char* texte;
};

constexpr Raison kRaisons[] = {
    {ENOENT, "fichier ou dossier introuvable"},
    {EACCES, "acces refuse (droits, ou fichier ouvert par un autre programme)"},
    {EPERM, "operation non permise"},
    {EISDIR, "nom pris par un dossier"},
    {ENOTDIR, "une partie du chemin n'est pas un dossier"},
    {ENOSPC, "disque plein"},
    {EROFS, "disque en lecture seule"},
    {EEXIST, "le fichier existe deja"},
    {EBUSY, "fichier ou disque occupe"},
    {EMFILE, "trop de fichiers ouverts"},
    {ENFILE, "trop de fichiers ouverts"},
    {EIO, "erreur d'entree-sortie du disque"},
    {ENAMETOOLONG, "nom de fichier trop long"},
    {EINVAL, "ce n'est pas un fichier ordinaire"},
    {ENOMEM, "memoire insuffisante"},
    {EFBIG, "fichier trop grand"},
    {ELOOP, "trop de liens symboliques"},
    {EXDEV, "deplacement d'un disque a un autre"},
    {ENXIO, "peripherique absent"},
    {ENODEV, "peripherique absent"},
    {EAGAIN, "ressource momentanement indisponible"},
#if defined(EDQUOT)
    {EDQUOT, "quota du disque atteint"},
#endif
#if defined(ETXTBSY)
    {ETXTBSY, "fichier occupe"},
#endif
};

}  // namespace

void GardeLaMemoireLiberee() {
#if defined(__GLIBC__)
  // Blocks up to 32 MiB come from the heap, and up to 64 MiB freed at its top stay there.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

std::string RaisonSysteme(std::error_code code) {
#if defined(_WIN32)
  if (code.category() == std::system_category()) {
    code = std::error_code(ErrnoDe(static_cast<DWORD>(code.value())), std::generic_category());
  }
#endif
  const std::error_condition condition = code.default_error_condition();
  if (condition.category() == std::generic_category()) {
    for (const Raison& raison : kRaisons) {
      if (raison.numero == condition.value()) return raison.texte;
    }
  }
  return "erreur systeme " + std::to_string(code.value());
}

#if defined(_WIN32)

namespace {

// The C run-time's own splitting of the wide command line, the one that gives `argv` in
// the system's code page; declared here since the MinGW headers do not declare it.
struct InfoDemarrage {
  int newmode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int expansion,
                              InfoDemarrage* info);

std::string Utf8(const wchar_t* texte) {
  const int taille = WideCharToMultiByte(CP_UTF8, 0, texte, -1, nullptr, 0, nullptr, nullptr);
  if (taille <= 1) return {};
  std::string utf8(static_cast<std::size_t>(taille), '\0');
  WideCharToMultiByte(CP_UTF8, 0, texte, -1, utf8.data(), taille, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

// Standard output or error on a console: holds the UTF-8 text written since the last flush
// and writes it then as UTF-16, the console's own text, so that no code page is involved.
struct TamponConsole : std::streambuf {
  explicit TamponConsole(HANDLE h) : console(h) {}
  ~TamponConsole() override { sync(); }

  int overflow(int c) override {
    if (c != traits_type::eof()) texte += static_cast<char>(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* octets, std::streamsize n) override {
    texte.append(octets, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    if (texte.empty()) return 0;
    const int n = static_cast<int>(texte.size());
    std::wstring large(static_cast<std::size_t>(n), L'\0');
    large.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, texte.data(), n, large.data(), n)));
    texte.clear();
    DWORD ecrits = 0;
    return WriteConsoleW(console, large.data(), static_cast<DWORD>(large.size()), &ecrits, nullptr)
               ? 0
               : -1;
  }

  HANDLE console;
  std::string texte;
};

bool EstConsole(HANDLE h) {
  DWORD mode = 0;
  return GetConsoleMode(h, &mode) != 0;
}

}  // namespace

std::vector<std::string> ArgumentsDuProcessus(int argc, char** argv) {
  int nombre = 0;
  wchar_t** larges = nullptr;
  wchar_t** environnement = nullptr;
  InfoDemarrage info{0};
  if (__wgetmainargs(&nombre, &larges, &environnement, 0, &info) != 0 || larges == nullptr) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < nombre; ++i) arguments.push_back(Utf8(larges[i]));
  return arguments;
}

std::filesystem::path CheminArgument(std::string_view argument) {
  return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

std::ostream& FluxStandard(bool erreurs) {
  // The process's two console streams, made once like std::cout and std::cerr themselves.
  static TamponConsole tampon_sortie(GetStdHandle(STD_OUTPUT_HANDLE));
  static TamponConsole tampon_erreurs(GetStdHandle(STD_ERROR_HANDLE));
  static std::ostream sortie(&tampon_sortie);
  static std::ostream erreur(&tampon_erreurs);
  if (erreurs) return EstConsole(tampon_erreurs.console) ? erreur : std::cerr;
  return EstConsole(tampon_sortie.console) ? sortie : std::cout;
}

std::optional<std::filesystem::path> DossierExecutable() {
  std::wstring nom(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, nom.data(), static_cast<DWORD>(nom.size()));
    if (n == 0) return std::nullopt;
    if (n < nom.size()) {
      nom.resize(n);
      return std::filesystem::path(nom).parent_path();
    }
    nom.resize(nom.size() * 2);
  }
}

bool EntreeEstTerminal() { return _isatty(_fileno(stdin)) != 0; }
bool SortieEstTerminal() { return _isatty(_fileno(stdout)) != 0; }

void EffaceEcran() {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console, &info)) return;
  const DWORD cellules = static_cast<DWORD>(info.dwSize.X) * info.dwSize.Y;
  DWORD ecrites = 0;
  const COORD origine = {0, 0};
  FillConsoleOutputCharacterW(console, L' ', cellules, origine, &ecrites);
  FillConsoleOutputAttribute(console, info.wAttributes, cellules, origine, &ecrites);
  SetConsoleCursorPosition(console, origine);
}

void AttendTouche() { _getch(); }

#else

std::vector<std::string> ArgumentsDuProcessus(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::filesystem::path CheminArgument(std::string_view argument) {
  return std::filesystem::path(argument);
}

std::ostream& FluxStandard(bool erreurs) { return erreurs ? std::cerr : std::cout; }

std::optional<std::filesystem::path> DossierExecutable() {
#if defined(__APPLE__)
  uint32_t taille = 0;
  _NSGetExecutablePath(nullptr, &taille);
  std::vector<char> nom(taille + 1, '\0');
  if (_NSGetExecutablePath(nom.data(), &taille) != 0) return std::nullopt;
  std::error_code erreur;
  const auto chemin = std::filesystem::canonical(nom.data(), erreur);
#else
  std::error_code erreur;
  const auto chemin = std::filesystem::read_symlink("/proc/self/exe", erreur);
#endif
  if (erreur) return std::nullopt;
  return chemin.parent_path();
}

bool EntreeEstTerminal() { return isatty(STDIN_FILENO) == 1; }
bool SortieEstTerminal() { return isatty(STDOUT_FILENO) == 1; }

void EffaceEcran() {
  std::fputs("\x1b[2J\x1b[H", stdout);
  std::fflush(stdout);
}

// Reads one byte with the terminal out of line mode and echo, then puts it back as it was.
void AttendTouche() {
  termios avant{};
  if (tcgetattr(STDIN_FILENO, &avant) != 0) return;
  termios brut = avant;
  brut.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  brut.c_cc[VMIN] = 1;
  brut.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &brut);
  char touche = 0;
  [[maybe_unused]] const ssize_t lus = read(STDIN_FILENO, &touche, 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &avant);
}

#endif

}  // namespace omm
