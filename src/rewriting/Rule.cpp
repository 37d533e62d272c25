/*
 * Operations on a single rule pair, shared by rules, conditions and queries; each works on both
 * sides and combines the results, left side first.
 */
#include "rewriting/Rule.hpp"

#include "util/Distinct.hpp"

namespace ovrin::Rule {

Rule flip(const Rule& rule) { return {rule.second, rule.first}; }

Rule substitute(const Rule& rule, const Term::Substitution& sigma) {
  return {Term::substitute(rule.first, sigma), Term::substitute(rule.second, sigma)};
}

Rule rename(const std::string& prefix, std::int64_t start, const Rule& rule) {
  Term::Substitution sigma;
  // Variables are numbered in first-occurrence order from start: prefix x, start 3 and f(y,z) -> z
  // give f(x3,x4) -> x4.
  std::int64_t k = start;
  for (const Term::Name& x : variables(rule)) sigma.emplace_back(x, Term::V(prefix + std::to_string(k++)));
  return substitute(rule, sigma);
}

std::string showRule(const Rule& rule) {
  std::string out;
  Term::appendTo(out, rule.first);
  out += " -> ";
  Term::appendTo(out, rule.second);
  return out;
}

std::int64_t size(const Rule& rule) { return Term::size(rule.first) + Term::size(rule.second); }

bool variableCondition(const Rule& rule) {
  // A variable left side fails; otherwise every right-side variable must occur on the left.
  if (rule.first.isVariable()) return false;
  return subset(Term::variables(rule.second), Term::variables(rule.first));
}

Term::Signature signatureOf(const Rule& rule) {
  return unite(Term::signatureOf(rule.first), Term::signatureOf(rule.second));
}

Term::Names functions(const Rule& rule) {
  return unite(Term::functions(rule.first), Term::functions(rule.second));
}

Term::Names variables(const Rule& rule) {
  return unite(Term::variables(rule.first), Term::variables(rule.second));
}

bool non_duplicating(const Rule& rule) {
  // f(x) -> g(x,x) fails here, since x occurs twice on the right and once on the left.
  for (const Term::Name& x : variables(rule))
    if (Term::count(rule.second, x) > Term::count(rule.first, x)) return false;
  return true;
}

}  // namespace ovrin::Rule
