/*
 * Parses the text form of terms used in tests by recursive descent over a shared index. read takes
 * a name up to the next bracket or comma, then reads comma-separated arguments until ')'. term
 * requires the whole text to be consumed. pair splits the text at an arrow and parses both sides.
 */
#include "support/TermSyntax.hpp"

#include <stdexcept>
#include <vector>

namespace ovrin::testing {

namespace {

bool isVariableName(const std::string& name) {
  if (name.empty() || std::string_view("uvwxyz").find(name[0]) == std::string_view::npos) return false;
  for (std::size_t i = 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

Term::Term read(std::string_view text, std::size_t& i) {
  std::string name;
  while (i < text.size() && text[i] != '(' && text[i] != ')' && text[i] != ',') name += text[i++];
  if (i < text.size() && text[i] == '(') {
    ++i;
    std::vector<Term::Term> args;
    while (true) {
      args.push_back(read(text, i));
      if (i >= text.size()) throw std::invalid_argument("unbalanced term");
      // Consumes the separator after each argument, and ')' ends the list. For example,
      // "f(x,g(a))" reads as f with the variable x and g(a).
      if (text[i++] == ')') break;
    }
    return Term::F(name, args);
  }
  return isVariableName(name) ? Term::V(name) : Term::F(name);
}

}  // namespace

Term::Term term(std::string_view text) {
  std::size_t i = 0;
  Term::Term t = read(text, i);
  // Text such as "f(a))" leaves a ')' unread and is rejected.
  if (i != text.size()) throw std::invalid_argument("trailing text in term");
  return t;
}

Rule::Rule pair(std::string_view text) {
  for (std::string_view arrow : {" ->> ", " -> "}) {
    std::size_t at = text.find(arrow);
    // The text is split at the first occurrence of the arrow. Both sides go through term, so each
    // side must be a complete term.
    if (at != std::string_view::npos) return {term(text.substr(0, at)), term(text.substr(at + arrow.size()))};
  }
  throw std::invalid_argument("no arrow in pair");
}

}  // namespace ovrin::testing
