// Black-box test of the harness itself: every argument reaches the tool as it was given,
// whatever the shell (POSIX) or the command-line parser (Windows) would make of it. The
// tool quotes a refused month back, which shows what it received.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

TEST(Harness, ArgumentsArriveUnchanged) {
  struct Cas {
    std::string argument;
    std::string cite;  // as the tool quotes it: a backslash doubled, a tab as \x09
  };
  const Cas kCas[] = {
      {"", ""},
      {"a b", "a b"},
      {"  devant", "  devant"},
      {"a\"b", "a\"b"},
      {"\"", "\""},
      {"a\\", "a\\\\"},
      {"a\\\\\"b\\", "a\\\\\\\\\"b\\\\"},
      {"C:\\Releves\\", "C:\\\\Releves\\\\"},
      {"'", "'"},
      {"l'an", "l'an"},
      {"$HOME `id` *", "$HOME `id` *"},
      {"%PATH% a&b|c<d>e^f", "%PATH% a&b|c<d>e^f"},
      {"a\tb", "a\\x09b"},
  };
  const Sandbox s;
  for (const Cas& c : kCas) {
    const RunResult r = s.LanceAvec({"--", c.argument});
    EXPECT_EQ(1, r.status) << c.argument;
    EXPECT_TRUE(r.erreurs.starts_with("Argument refuse : \"" + c.cite + "\" n'est pas un mois"))
        << c.argument << "\n"
        << r.erreurs;
  }
}

}  // namespace
}  // namespace omm::e2e
