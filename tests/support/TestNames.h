#pragma once
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

// Short, stable names for the cases of parameterised tests, so test lists and CTest lines say
// which case ran instead of printing the parameter's bytes.
namespace testnames {

// "once, frame by frame" -> "OnceFrameByFrame".
inline std::string camel(std::string_view label) {
  std::string out;
  bool upper = true;
  for (char ch : label) {
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      upper = true;
      continue;
    }
    out += upper ? char(std::toupper(c)) : char(c);
    upper = false;
  }
  return out.empty() ? "Case" : out;
}

// 0.5 -> "0p5", -1 -> "Minus1", 2 -> "2".
inline std::string number(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  std::string out = v < 0 ? "Minus" : "";
  for (char c : s)
    if (c == '.')
      out += 'p';
    else if (c != '-')
      out += c;
  return out;
}

}  // namespace testnames
