#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "algebra/Algebra.hpp"
#include "algebra/Precedence.hpp"
#include "rewriting/INF.hpp"
#include "rewriting/Rule.hpp"
#include "rewriting/Term.hpp"
#include "smt/SMT.hpp"

namespace ovrin::CorewriteQuintuple {

// One component of a GWPO co-rewrite pair: five relations on term pairs, a
// constraint on the component's own parameters, weak simplicity per argument
// position, and the decoding of a model.

// Decoded quintuples, which are only printed.
struct Algebra {
  ovrin::Algebra::Algebra algebra;
};
// The relations compare root-marked terms; the algebra covers the marked
// signature extension.
struct Marked {
  ovrin::Algebra::Algebra algebra;
};
struct Model {
  ovrin::Algebra::Algebra algebra;
};
struct Trivial {};
struct Precedence {
  ovrin::Precedence::PrecedencePair precedence;
};
using CorewriteQuintuple = std::variant<Algebra, Marked, Model, Trivial, Precedence>;

// A fixed header naming the kind and its relations, then the payload.
std::string show(const CorewriteQuintuple& q);

using Relation = std::function<SMT::Formula(const Rule::Rule&)>;

// The operations of one quintuple, in slot order.
struct Encoder {
  std::function<SMT::Formula(const INF::INFProblem&, const Term::Signature&)> _side_condition;
  Relation _geq_;  // the first relation, used by the pair's weak relation
  Relation _geq;
  Relation _gt;
  Relation _cogeq;
  Relation _cogt;
  std::function<SMT::Formula(const ovrin::Algebra::Symbol&, std::int64_t)> _weakly_simple;
  std::function<CorewriteQuintuple(const SMT::Assignment&, const Term::Signature&)> _decode;
};

// The neutral quintuple: everything weakly related, nothing strictly.
Encoder trivial();
// Comparison of root symbols by a precedence of instance k. Its relations
// (other than the first) are fatal on a pair with a variable side.
Encoder prec(std::int64_t k);
// The algebra's own relations.
Encoder from_algebra(const ovrin::Algebra::Encoder& a);
// The algebra's relations on root-marked terms, with the first relation
// unmarked; parameters and monotonicity over the marked extension.
Encoder from_algebra_(const ovrin::Algebra::Encoder& a);
// Like from_algebra_, with equality as the first relation, the weak and strict
// relations as co-relations, and no monotonicity constraint.
Encoder model(const ovrin::Algebra::Encoder& a);

// sig followed by (f#, n) for each of its entries (f, n), in the same order.
Term::Signature model_sigext(const Term::Signature& sig);

}  // namespace ovrin::CorewriteQuintuple
