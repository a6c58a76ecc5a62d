// Expects a content check to fail with a message naming the file and the field.
#pragma once
#include <gtest/gtest.h>

#include <string>

namespace fakes {

template <class Check>
void ExpectContentError(Check check, const std::string& file, const std::string& field) {
  try {
    check(file);
    ADD_FAILURE() << "no error for " << field;
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
  }
}

}  // namespace fakes
