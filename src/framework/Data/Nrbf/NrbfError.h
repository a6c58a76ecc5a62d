// Thrown when a save file is not a store this game can read: the message says what was wrong
// and at which byte.
#pragma once
#include <stdexcept>
#include <string>

namespace vantry::Commons::Data::Nrbf {

class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vantry::Commons::Data::Nrbf
