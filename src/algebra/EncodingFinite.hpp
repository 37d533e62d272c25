#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "algebra/Finite.hpp"
#include "rewriting/Rule.hpp"
#include "rewriting/Term.hpp"
#include "smt/SMT.hpp"

namespace ovrin::EncodingFinite {

// Interpretations on the carrier {0,1}, read as truth values (1 is true). The
// table of a symbol f in instance k is one Boolean variable per argument
// vector b, "fA_k_f_b1_..._bn" (a constant's name ends in "_"); the value of a
// ground instance of a term is the Boolean variable "v_k_" + instance name.

using Symbol = std::pair<std::string, std::int64_t>;
// An operation on two truth values, as the term comparisons use it.
using Relation = SMT::Formula (*)(const SMT::Formula&, const SMT::Formula&);

// The 2^n argument vectors of length n, position 0 varying slowest; one empty
// vector for n <= 0.
std::vector<Finite::Values> bitVectors(std::int64_t n);
SMT::Formula var_f_A(std::int64_t k, const std::string& f, const Finite::Values& b);
// True exactly when f's table entry at the arguments' truth values is 1.
SMT::Formula f_A(std::int64_t k, const std::string& f, const SMT::Formulas& args);

// Constraints on f's table in one argument position i.
SMT::Formula weakly_monotone(std::int64_t k, const Symbol& symbol, std::int64_t i);
SMT::Formula weakly_simple(std::int64_t k, const Symbol& symbol, std::int64_t i);
SMT::Formula strictly_monotone(std::int64_t k, const Symbol& symbol, std::int64_t i);
SMT::Formula invariant(std::int64_t k, const Symbol& symbol, std::int64_t i);
// Always bottom: no table on {0,1} is strictly simple.
SMT::Formula strictly_simple(std::int64_t k, const Symbol& symbol, std::int64_t i);

// Decoding; a table variable missing from the model reads as 1.
Finite::Graph decode_graph(std::int64_t k, const SMT::Assignment& m, const std::string& f, std::int64_t n);
std::pair<std::string, Finite::Graph> decode_interpretation(std::int64_t k, const SMT::Assignment& m,
                                                            const std::string& f, std::int64_t n);
Finite::FiniteAlgebra decode_algebra(std::int64_t k, const SMT::Assignment& m, const Term::Signature& sig);

// The order on truth values: a >= b, a > b, a = b.
SMT::Formula geq_B(const SMT::Formula& a, const SMT::Formula& b);
SMT::Formula gt_B(const SMT::Formula& a, const SMT::Formula& b);
SMT::Formula eq_B(const SMT::Formula& a, const SMT::Formula& b);

// The name of the ground instance of t under sigma: "a0"/"a1" for a variable,
// "f" + f + "_" + argument names joined by "_" for an application ("fc" for a
// constant). A variable sigma does not bind is fatal ("var_alpha_t'").
std::string var_alpha_t_(const Finite::VariableAssignment& sigma, const Term::Term& t);
SMT::Formula var_alpha_t(std::int64_t k, const Finite::VariableAssignment& sigma, const Term::Term& t);
// Ties the value variable of t under sigma to the tables (for a variable, to
// its value); a variable t that sigma does not bind is fatal ("value").
SMT::Formula value(std::int64_t k, const Finite::VariableAssignment& sigma, const Term::Term& t);

// The defining constraints of every subterm of s and t under every {0,1}
// assignment of their variables, then `rel` of the values of s and t under
// each assignment.
SMT::Formula rel_A(Relation rel, std::int64_t k, const Rule::Rule& pair);
SMT::Formula eq_A(std::int64_t k, const Rule::Rule& pair);
SMT::Formula geq_A(std::int64_t k, const Rule::Rule& pair);
SMT::Formula gt_A(std::int64_t k, const Rule::Rule& pair);

}  // namespace ovrin::EncodingFinite
