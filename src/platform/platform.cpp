// The operating-system side of the run, behind one small interface: Linux and macOS
// through POSIX, Windows through its console and module calls.
#include "platform/platform.h"

#include <cstdio>
#include <system_error>

#if defined(_WIN32)
#include <conio.h>
#include <io.h>
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#include <termios.h>
#include <unistd.h>

#include <vector>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace omm {

std::FILE* OuvreFichier(const std::filesystem::path& path, bool ecriture) {
#if defined(_WIN32)
  return _wfopen(path.c_str(), ecriture ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), ecriture ? "wb" : "rb");
#endif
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
