#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "algebra/Algebra.hpp"
#include "rewriting/INF.hpp"
#include "smt/SMT.hpp"

namespace ovrin::CorewritePair {

// Decoded co-rewrite pairs; their printed form is the proof.
// (>=A, >A) of an algebra.
struct Algebra {
  ovrin::Algebra::Algebra algebra;
};
// (=A ∩ >=A#, >A#) of an algebra that also interprets the marked symbols.
struct Model {
  ovrin::Algebra::Algebra algebra;
};
using CorewritePair = std::variant<Algebra, Model>;

std::string show(const CorewritePair& pair);

// One candidate of the search: constraints on its parameters, its weak and
// strict relations, and the decoding of a model.
struct Encoder {
  std::function<SMT::Formula(const INF::INFProblem&, const Term::Signature&)> _side_condition;
  std::function<SMT::Formula(const Rule::Rule&)> _geq;
  std::function<SMT::Formula(const Rule::Rule&)> _gt;
  std::function<CorewritePair(const SMT::Assignment&, const Term::Signature&)> _decode;
};

Encoder from_algebra_encoder(const ovrin::Algebra::Encoder& a);
Encoder via_model(const ovrin::Algebra::Encoder& a);
// sig followed by (f#, n) for each of its entries (f, n).
Term::Signature via_model_sigext(const Term::Signature& sig);

// The symbols a candidate's parameters range over: the query's, then the
// rules', then the conditions'. The problem must be oriented with exactly one
// query (tupled beforehand); otherwise the run ends.
Term::Signature signature(const INF::INFProblem& problem);
// The formula whose models are the candidate's proofs: its side condition,
// the query reversed strictly, and every rule either weakly oriented or with
// one of its conditions reversed strictly.
SMT::Formula formula(const INF::INFProblem& problem, const Encoder& enc, const Term::Signature& sig);
// Asks the solver for a model of the formula and decodes it; nothing when the
// formula is unsatisfiable.
std::optional<CorewritePair> solve(const INF::INFProblem& problem, const Encoder& enc);

}  // namespace ovrin::CorewritePair
