#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rewriting/Term.hpp"

namespace ovrin::Finite {

// Argument values of one table row, one per argument position.
using Values = std::vector<std::int64_t>;
// The function table of one symbol: (arguments, value) rows, searched and
// printed in list order. A constant has one row with no arguments.
using Graph = std::vector<std::pair<Values, std::int64_t>>;
using Interpretations = std::vector<std::pair<std::string, Graph>>;

// A finite algebra on the carrier {0, ..., size-1}. A symbol is looked up by
// name; the first entry of that name wins. Nothing checks that the tables are
// complete or stay inside the carrier.
struct FiniteAlgebra {
  std::int64_t size;
  Interpretations interpretations;
};

// Values of term variables (not SMT variables); the first pair of a name wins.
using VariableAssignment = std::vector<std::pair<std::string, std::int64_t>>;

// "carrier: {0,1}\ninterpretations:\n" followed by every table.
std::string show_algebra(const FiniteAlgebra& algebra);
std::string show_interpretations(const Interpretations& interpretations);
// One line per row: "f_A(0,1) = 1\n", "c_A = 0\n".
std::string show_interpretation(const std::pair<std::string, Graph>& interpretation);

// Every assignment of the values 0..n-1 to the variables, in lexicographic
// order with the first variable varying slowest. No variables give the one
// empty assignment.
std::vector<VariableAssignment> assignments(std::int64_t n, const std::vector<std::string>& vars);

// The value of a term; a missing variable, symbol or row is fatal
// ("interpret").
std::int64_t interpret(const FiniteAlgebra& algebra, const VariableAssignment& sigma, const Term::Term& t);

// Whether the comparison holds under every assignment of the terms' variables.
bool eq_A(const FiniteAlgebra& algebra, const Term::Term& s, const Term::Term& t);
bool geq_A(const FiniteAlgebra& algebra, const Term::Term& s, const Term::Term& t);
bool gt_A(const FiniteAlgebra& algebra, const Term::Term& s, const Term::Term& t);

}  // namespace ovrin::Finite
