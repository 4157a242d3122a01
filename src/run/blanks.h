#pragma once
// A blank is the space character (32) alone: tabs and other white space are
// ordinary characters to the option language, the listings and the list file.
#include <string>
#include <string_view>

namespace vorlane {

inline std::string_view TrimLeadingBlanks(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string_view{} : text.substr(b);
}

inline std::string_view TrimTrailingBlanks(std::string_view text) {
  size_t e = text.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view{} : text.substr(0, e + 1);
}

inline std::string_view TrimBlanks(std::string_view text) {
  return TrimTrailingBlanks(TrimLeadingBlanks(text));
}

/// Cuts text's trailing blanks in place. Searched from the end: a long text
/// with few of them costs only those.
inline void StripTrailingBlanks(std::string& text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  if (n < text.size()) text.resize(n);
}

}  // namespace vorlane
