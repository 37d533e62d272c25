#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "algebra/Polynomial.hpp"
#include "rewriting/Rule.hpp"
#include "rewriting/Term.hpp"
#include "smt/SMT.hpp"

namespace ovrin::PolynomialEncoding {

// Linear polynomial interpretations f_A(x1, ..., xn) = a0 + a1·x1 + ... +
// an·xn with every ai in {0, 1}, over the naturals (a0 >= 0) or over the
// non-positive integers (a0 <= 0, the `_negint` operations). The constant of f
// in instance k is the integer variable "a0_f_k", the coefficient of its
// 0-based position i the Boolean variable "a_i_f_k" (true for 1).

using Symbol = std::pair<std::string, std::int64_t>;

SMT::Exp varF0(std::int64_t k, const std::string& f);
SMT::Formula varFi(std::int64_t k, const std::string& f, std::int64_t i);

// The interpretation of a term is a constant part plus one coefficient per
// variable, both expressions over the parameters.
SMT::Exp constantPart(std::int64_t k, const Term::Term& t);
SMT::Exp coefficient(std::int64_t k, const std::string& x, const Term::Term& t);

SMT::Formula encodeEqA(std::int64_t k, const Rule::Rule& pair);
SMT::Formula encodeGeqA(std::int64_t k, const Rule::Rule& pair);
SMT::Formula encodeGtA(std::int64_t k, const Rule::Rule& pair);
SMT::Formula encodeGeqA_negint(std::int64_t k, const Rule::Rule& pair);
SMT::Formula encodeGtA_negint(std::int64_t k, const Rule::Rule& pair);

SMT::Formula well_defined(std::int64_t k, const Term::Signature& sig);
SMT::Formula well_defined_negint(std::int64_t k, const Term::Signature& sig);

SMT::Formula weakly_simple(std::int64_t k, const Symbol& symbol, std::int64_t i);
SMT::Formula weakly_simple_negint(std::int64_t k, const Symbol& symbol, std::int64_t i);
SMT::Formula weakly_monotone(std::int64_t k, const Symbol& symbol, std::int64_t i);

// Missing constants decode as 0, missing coefficients as 1 (the model's
// defaults); nothing checks the values against the carrier.
Polynomial::Interpretation decodeInterpretation(std::int64_t k, const std::string& f, std::int64_t n,
                                                const SMT::Assignment& m);
Polynomial::LinearInterpretation decode(std::int64_t k, const SMT::Assignment& m, const Term::Signature& sig);

}  // namespace ovrin::PolynomialEncoding
