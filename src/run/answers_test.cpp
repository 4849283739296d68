// Checks how a typed answer is read: blanks and empty lines passed over, the text behind
// the number dropped, and every answer that is not an unsigned decimal number told apart.
#include "run/answers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace omm {
namespace {

TEST(LitReponse, Numbers) {
  struct Cas {
    const char* entree;
    unsigned long long nombre;
  };
  const Cas kCas[] = {
      {"3\n", 3},         {"   3 abc\n", 3}, {"\n\n  \n12\n", 12}, {"\t7\t\n", 7},
      {"2024\r\n", 2024}, {"03\n", 3},       {"65539\n", 65539},   {"5", 5},
  };
  for (const Cas& c : kCas) {
    std::istringstream entree(c.entree);
    const Reponse r = LitReponse(entree);
    EXPECT_TRUE(r.est_nombre) << c.entree;
    EXPECT_EQ(c.nombre, r.nombre) << c.entree;
  }
}

TEST(LitReponse, NotNumbers) {
  struct Cas {
    const char* entree;
    const char* texte;
  };
  const Cas kCas[] = {
      {"abc\n", "abc"}, {"3abc\n", "3abc"},
      {"-1\n", "-1"},   {"2.5\n", "2.5"},
      {"+3\n", "+3"},   {"99999999999999999999999\n", "99999999999999999999999"},
  };
  for (const Cas& c : kCas) {
    std::istringstream entree(c.entree);
    const Reponse r = LitReponse(entree);
    EXPECT_FALSE(r.est_nombre) << c.entree;
    EXPECT_FALSE(r.fin_entree) << c.entree;
    EXPECT_EQ(c.texte, r.texte) << c.entree;
  }
}

TEST(LitReponse, EndOfInputBeforeAnyAnswer) {
  for (const char* texte : {"", "\n  \n", "   "}) {
    std::istringstream entree(texte);
    EXPECT_TRUE(LitReponse(entree).fin_entree) << '"' << texte << '"';
  }
}

TEST(LitReponse, TheRestOfTheLineIsDroppedNotTheNextLine) {
  std::istringstream entree("  3 2024\n2025\n");
  EXPECT_EQ(3u, LitReponse(entree).nombre);
  EXPECT_EQ(2025u, LitReponse(entree).nombre);
}

}  // namespace
}  // namespace omm
