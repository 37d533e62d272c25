#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "algebra/Finite.hpp"
#include "algebra/Polynomial.hpp"
#include "rewriting/Rule.hpp"
#include "rewriting/Term.hpp"
#include "smt/SMT.hpp"

namespace ovrin::Algebra {

// The kind of algebra an order configuration asks for: linear polynomials
// over the naturals, over the non-positive integers, or tables on {0,1}.
enum class Class { PNat, PNeg, Fin };

// Decoded algebras, as read back from a solver model.
struct PolyNat {
  Polynomial::LinearInterpretation interpretation;
};
struct PolyNeg {
  Polynomial::LinearInterpretation interpretation;
};
struct Finite {
  ovrin::Finite::FiniteAlgebra algebra;
};
using Algebra = std::variant<PolyNat, PolyNeg, Finite>;

// The printed form: a header naming the kind, then the interpretation.
std::string show(const Algebra& algebra);

// A function symbol with its arity.
using Symbol = std::pair<std::string, std::int64_t>;

// The operations of one algebra instance. Every operation is bound to the
// instance index, which appears in every SMT variable it writes or reads.
struct Encoder {
  // The parameters of every symbol of the signature are admissible.
  std::function<SMT::Formula(const Term::Signature&)> _well_defined;
  // s =A t, s >=A t, s >A t for every valuation of the variables.
  std::function<SMT::Formula(const Rule::Rule&)> _eq;
  std::function<SMT::Formula(const Rule::Rule&)> _geq;
  std::function<SMT::Formula(const Rule::Rule&)> _gt;
  // Companions of _geq and _gt; they give exactly what those give.
  std::function<SMT::Formula(const Rule::Rule&)> _nlt;
  std::function<SMT::Formula(const Rule::Rule&)> _nleq;
  // Weak simplicity and weak monotonicity in a 0-based argument position.
  std::function<SMT::Formula(const Symbol&, std::int64_t)> _weakly_simple;
  std::function<SMT::Formula(const Symbol&, std::int64_t)> _weakly_monotone;
  // Reads the algebra over exactly the given signature from a model.
  std::function<Algebra(const SMT::Assignment&, const Term::Signature&)> _decode;
};

// The encoder of an instance index and class; building it runs nothing.
Encoder encoder(std::int64_t index, Class cls);

// Well-definedness over sig, then weak monotonicity of every symbol of sig in
// every argument position in ascending order, in one smart conjunction: the
// side condition of every order built directly on an algebra.
SMT::Formula wellDefinedMonotone(const Encoder& a, const Term::Signature& sig);

}  // namespace ovrin::Algebra
