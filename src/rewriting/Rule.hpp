#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rewriting/Term.hpp"

namespace ovrin::Rule {

// A rewrite rule (left-hand side, right-hand side). Conditions and queries
// have the same shape and share the operations below.
using Rule = std::pair<Term::Term, Term::Term>;

Rule flip(const Rule& rule);
Rule substitute(const Rule& rule, const Term::Substitution& sigma);
Rule rename(const std::string& prefix, std::int64_t start, const Rule& rule);
// "lhs -> rhs".
std::string showRule(const Rule& rule);
std::int64_t size(const Rule& rule);
bool variableCondition(const Rule& rule);
Term::Signature signatureOf(const Rule& rule);
Term::Names functions(const Rule& rule);
Term::Names variables(const Rule& rule);
bool non_duplicating(const Rule& rule);

// Whether every element of xs occurs in ys.
template <typename T>
bool subset(const std::vector<T>& xs, const std::vector<T>& ys) {
  return std::all_of(xs.begin(), xs.end(),
                     [&](const T& x) { return std::find(ys.begin(), ys.end(), x) != ys.end(); });
}

}  // namespace ovrin::Rule
