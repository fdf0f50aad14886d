#include "core/utils/objExtend.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Runner::Core::Ultis {

namespace {

constexpr std::string_view kLetterSuffixes = "abcdefghijklmnopqrst";

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void replaceAll(std::string& s, char from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == from)
      out += to;
    else
      out += c;
  }
  s = std::move(out);
}

void removeDots(std::string& s) { std::erase(s, '.'); }

}  // namespace

std::string objExtend::clearDot(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (!isWhiteSpace(c)) s += c;
  }

  // Digits after the last dot; every suffix letter expanded below eats one of them.
  long d = 0;
  if (const auto dot = s.rfind('.'); dot != std::string::npos)
    d = static_cast<long>(s.size() - dot - 1);

  bool suffixFound = false;
  static constexpr std::array<std::pair<char, std::string_view>, 4> kSuffixes{
      {{'K', "000"}, {'M', "000000"}, {'B', "000000000"}, {'T', "000000000000"}}};
  for (const auto& [letter, zeros] : kSuffixes) {
    if (s.find(letter) == std::string::npos) continue;
    replaceAll(s, letter, zeros);
    --d;
    suffixFound = true;
  }

  // "aa".."at" stand for 10^15 .. 10^72. Only a well-formed pair at the very end counts;
  // a stray "a" elsewhere is left for the caller's number check to reject.
  if (s.find('a') != std::string::npos && s.size() >= 2 && s[s.size() - 2] == 'a') {
    if (const auto p = kLetterSuffixes.find(s.back()); p != std::string_view::npos) {
      s.resize(s.size() - 2);
      s.append(15 + 3 * p, '0');
      d -= 2;
      suffixFound = true;
    }
  }

  if (suffixFound && d > 0)
    s.resize(s.size() - std::min<std::size_t>(static_cast<std::size_t>(d), s.size()));
  removeDots(s);
  return s;
}

}  // namespace Runner::Core::Ultis
