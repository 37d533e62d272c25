/*
 * Lifts the single-rule operations to whole systems held as ordered vectors: per-rule lists are
 * merged keeping first occurrences in rule order, substitution is applied rule by rule, and the
 * printers write one rule or equation per line, indented by two spaces. The ES variants run the
 * same code as their rule counterparts.
 */
#include "rewriting/TRS.hpp"

#include <algorithm>

#include "util/Distinct.hpp"
#include "util/Fatal.hpp"

namespace ovrin::TRS {

namespace {

// Joins the per-rule lists in rule order, keeping first occurrences.
template <typename T, typename PerRule>
std::vector<T> joinDistinct(const TRS& rules, PerRule perRule) {
  DistinctList<T> out;
  for (const Rule::Rule& rule : rules) out.addAll(perRule(rule));
  return std::move(out).items();
}

std::string showLines(const TRS& rules, const char* separator) {
  // With separator " = " the rule (x, a) becomes the line "  x = a" followed by a newline.
  std::string out;
  for (const Rule::Rule& rule : rules) {
    out += "  ";
    Term::appendTo(out, rule.first);
    out += separator;
    Term::appendTo(out, rule.second);
    out += '\n';
  }
  return out;
}

}  // namespace

std::string showTRS(const TRS& rules) { return showLines(rules, " -> "); }

std::string showEq(const Rule::Rule& equation) {
  std::string out;
  Term::appendTo(out, equation.first);
  out += " = ";
  Term::appendTo(out, equation.second);
  return out;
}

std::string showES(const TRS& equations) { return showLines(equations, " = "); }

TRS substitute(const TRS& rules, const Term::Substitution& sigma) {
  TRS out;
  out.reserve(rules.size());
  for (const Rule::Rule& rule : rules) out.push_back(Rule::substitute(rule, sigma));
  return out;
}

TRS substituteES(const TRS& equations, const Term::Substitution& sigma) { return substitute(equations, sigma); }

Term::Names definedSymbols(const TRS& rules) {
  DistinctList<Term::Name> out;
  // Collects the root symbols of left-hand sides that are not variables, each once, in rule order;
  // variable left-hand sides add nothing.
  for (const Rule::Rule& rule : rules)
    if (!rule.first.isVariable()) out.add(rule.first.name());
  return std::move(out).items();
}

Term::Names functions(const TRS& rules) {
  return joinDistinct<Term::Name>(rules, [](const Rule::Rule& r) { return Rule::functions(r); });
}

Term::Names functionsES(const TRS& equations) { return functions(equations); }

Term::Names variables(const TRS& rules) {
  return joinDistinct<Term::Name>(rules, [](const Rule::Rule& r) { return Rule::variables(r); });
}

Term::Signature signatureOf(const TRS& rules) {
  return joinDistinct<std::pair<Term::Name, std::int64_t>>(
      rules, [](const Rule::Rule& r) { return Rule::signatureOf(r); });
}

std::int64_t arity(const Term::Name& name, const TRS& rules) {
  // The signature is recomputed on every call; if the symbol occurs with two arities, the one met
  // first in rule order is returned.
  for (const auto& [f, n] : signatureOf(rules))
    if (f == name) return n;
  fatal("something is wrong about the arity of the function symbol " + name);
}

bool non_duplicating(const TRS& rules) {
  // True for an empty system; otherwise each rule must keep every variable count on its right
  // within that on its left.
  return std::all_of(rules.begin(), rules.end(), [](const Rule::Rule& r) { return Rule::non_duplicating(r); });
}

bool variableCondition(const TRS& rules) {
  // Also true for an empty system.
  return std::all_of(rules.begin(), rules.end(), [](const Rule::Rule& r) { return Rule::variableCondition(r); });
}

}  // namespace ovrin::TRS
