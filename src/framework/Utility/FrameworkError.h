// The configuration and argument errors of the framework and the game, after the managed
// runtime's exception kinds that callers and tests tell apart (argument, argument-null,
// argument-out-of-range, application, format, key-not-found, invalid-cast). what() is the
// message alone; the parameter name, when there is one, is ParamName().
#pragma once
#include <stdexcept>
#include <string>

namespace vantry::Commons::Utility {

class FrameworkError : public std::runtime_error {
 public:
  enum class Kind { Argument, ArgumentNull, ArgumentOutOfRange, Application, Format, KeyNotFound, InvalidCast };

  FrameworkError(Kind kind, const std::string& message, std::string paramName = {})
      : std::runtime_error(message), kind_(kind), paramName_(std::move(paramName)) {}

  Kind GetKind() const { return kind_; }
  const std::string& ParamName() const { return paramName_; }

 private:
  Kind kind_;
  std::string paramName_;
};

}  // namespace vantry::Commons::Utility
