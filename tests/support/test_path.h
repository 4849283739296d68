// The temporary path of a unit test that touches files: one of its own for each test and
// each run, so that several builds testing at once never share a file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace omm::test {

// Returns a path in the tests' temporary folder made of `prefixe`, the running test's name
// and a random number; nothing is created there.
inline std::filesystem::path CheminDeTest(std::string_view prefixe) {
  const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  return std::filesystem::path(testing::TempDir()) /
         (std::string(prefixe) + test + "_" + std::to_string(std::random_device{}()));
}

}  // namespace omm::test
