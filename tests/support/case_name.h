#pragma once
// Names a parameterised test after its case's `name` field: INSTANTIATE_TEST_SUITE_P(Suite,
// Test, ::testing::ValuesIn(kCases), support::CaseName()).
#include <gtest/gtest.h>

#include <string>

namespace support {

struct CaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& test) const {
    return test.param.name;
  }
};

}  // namespace support
