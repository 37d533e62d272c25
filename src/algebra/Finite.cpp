/*
 * Prints finite algebras and evaluates terms in them. assignments enumerates every valuation of
 * the variables, and interpret evaluates a term under one valuation by finding its symbol's table
 * and matching the argument values against its rows. eq_A, geq_A and gt_A combine the two through
 * holdsEverywhere, which compares the values of both sides under each valuation and stops at the
 * first failure. Every lookup is a linear scan that takes the first match.
 */
#include "algebra/Finite.hpp"

#include "rewriting/Rule.hpp"
#include "util/Fatal.hpp"
#include "util/Stack.hpp"

namespace ovrin::Finite {

std::string show_interpretation(const std::pair<std::string, Graph>& interpretation) {
  const auto& [f, graph] = interpretation;
  std::string out;
  for (const auto& [args, value] : graph) {
    out += f;
    if (args.empty()) {
      out += "_A = ";
    } else {
      out += "_A(";
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ",";
        out += std::to_string(args[i]);
      }
      out += ") = ";
    }
    out += std::to_string(value);
    out += "\n";
  }
  return out;
}

std::string show_interpretations(const Interpretations& interpretations) {
  std::string out;
  for (const auto& interpretation : interpretations) out += show_interpretation(interpretation);
  return out;
}

std::string show_algebra(const FiniteAlgebra& algebra) {
  std::string out = "carrier: {";
  // A size of 0 or less prints "carrier: {}".
  for (std::int64_t i = 0; i < algebra.size; ++i) {
    if (i > 0) out += ",";
    out += std::to_string(i);
  }
  return out + "}\ninterpretations:\n" + show_interpretations(algebra.interpretations);
}

std::vector<VariableAssignment> assignments(std::int64_t n, const std::vector<std::string>& vars) {
  // With no variables there is one empty assignment even when n <= 0. With variables and no values
  // there are none.
  if (vars.empty()) return {VariableAssignment{}};
  std::vector<VariableAssignment> out;
  if (n <= 0) return out;
  // An odometer over the values, the last variable turning fastest.
  VariableAssignment sigma;
  for (const std::string& x : vars) sigma.emplace_back(x, 0);
  // The trace for n=2 and vars x,y is (0,0), (0,1), (1,0), (1,1). After (1,1), both positions
  // reset, i reaches 0, and the list is returned.
  while (true) {
    out.push_back(sigma);
    std::size_t i = sigma.size();
    while (i > 0 && sigma[i - 1].second == n - 1) sigma[--i].second = 0;
    if (i == 0) return out;
    ++sigma[i - 1].second;
  }
}

std::int64_t interpret(const FiniteAlgebra& algebra, const VariableAssignment& sigma, const Term::Term& t) {
  if (t.isVariable()) {
    for (const auto& [x, value] : sigma)
      if (x == t.name()) return value;
    fatal("interpret");
  }
  // This checks the stack before the recursion into the arguments, which can go as deep as the
  // term.
  checkStack();
  const Graph* graph = nullptr;
  for (const auto& [f, g] : algebra.interpretations)
    if (f == t.name()) {
      graph = &g;
      break;
    }
  if (graph == nullptr) fatal("interpret");
  Values args;
  args.reserve(t.args().size());
  for (const Term::Term& a : t.args()) args.push_back(interpret(algebra, sigma, a));
  // A row matches only when its argument vector equals args exactly, length included.
  for (const auto& [row, value] : *graph)
    if (row == args) return value;
  fatal("interpret");
}

namespace {

template <typename Holds>
bool holdsEverywhere(const FiniteAlgebra& algebra, const Term::Term& s, const Term::Term& t, Holds holds) {
  // Both sides take their variables from the pair, so s and t are evaluated under the same sigma.
  for (const VariableAssignment& sigma : assignments(algebra.size, Rule::variables({s, t}))) {
    std::int64_t vs = interpret(algebra, sigma, s);
    std::int64_t vt = interpret(algebra, sigma, t);
    if (!holds(vs, vt)) return false;
  }
  return true;
}

}  // namespace

bool eq_A(const FiniteAlgebra& algebra, const Term::Term& s, const Term::Term& t) {
  return holdsEverywhere(algebra, s, t, [](std::int64_t a, std::int64_t b) { return a == b; });
}

bool geq_A(const FiniteAlgebra& algebra, const Term::Term& s, const Term::Term& t) {
  return holdsEverywhere(algebra, s, t, [](std::int64_t a, std::int64_t b) { return a >= b; });
}

bool gt_A(const FiniteAlgebra& algebra, const Term::Term& s, const Term::Term& t) {
  return holdsEverywhere(algebra, s, t, [](std::int64_t a, std::int64_t b) { return a > b; });
}

}  // namespace ovrin::Finite
