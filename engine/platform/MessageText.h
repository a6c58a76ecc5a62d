// Outside text (a command-line value, a token of a file, a key, a type name) shown in a message:
// cut to a readable length and escaped, so that a 10 MB token or raw binary bytes never reach
// the log whole.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text between single quotes: printable ASCII stays as it is, a quote, a backslash and every
// other byte become escapes (\', \\, \n, \t, \xNN). Longer than maxChars bytes: the first
// maxChars, then "..." and the total size ("'abc...' (10485760 bytes)").
std::string Quoted(std::string_view text, size_t maxChars = 64);

// A whole message built elsewhere (a parser's error with its own excerpt, a message holding
// Quoted values): unprintable bytes escaped as above, quotes and backslashes left alone, cut
// after maxChars bytes with "...".
std::string Printable(std::string_view text, size_t maxChars = 300);

}  // namespace engine
