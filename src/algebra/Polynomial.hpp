#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rewriting/Term.hpp"

namespace ovrin::Polynomial {

// The decoded interpretation of one symbol: f_A(x1, ..., xn) = constant +
// coefficients[0]·x1 + ... + coefficients[n-1]·xn.
struct Interpretation {
  std::string symbol;
  std::int64_t constant;
  std::vector<std::int64_t> coefficients;
};

// A linear polynomial interpretation: one entry per signature entry, in
// signature order (a name used with two arities has two entries).
using LinearInterpretation = std::vector<Interpretation>;

// (name, coefficient) pairs; the empty name stands for the constant term. A
// name may occur several times until `normalize` merges its pairs.
using LinearPolynomial = std::vector<std::pair<std::string, std::int64_t>>;

// Printed forms, as they appear in proofs.
std::string showMonomial(std::int64_t coefficient, const std::string& name);
std::string showCoefficients(std::int64_t constant, const std::vector<std::int64_t>& coefficients);
// "f_A(x1,x2) = x1 + 3", "c_A = 0"; no line break.
std::string showInterpretation(const Interpretation& entry);
// One indented line per entry, then an empty line.
std::string showAlgebra(const LinearInterpretation& interpretation);

LinearPolynomial var(const std::string& name);
LinearPolynomial num(std::int64_t n);
std::vector<std::string> variables(const LinearPolynomial& p);
std::int64_t coefficient(const std::string& name, const LinearPolynomial& p);
LinearPolynomial times(std::int64_t c, const LinearPolynomial& p);
LinearPolynomial normalize(const LinearPolynomial& p);
LinearPolynomial plus(const std::vector<LinearPolynomial>& ps);
// The polynomial of a term; a symbol without an entry is fatal ("interpret").
LinearPolynomial interpret(const LinearInterpretation& interpretation, const Term::Term& t);

}  // namespace ovrin::Polynomial
