/*
 * Builds the component encoders that a GWPO candidate chains together, and prints the components
 * decoded from a model. Each factory fills the eight slots of an Encoder: a side condition, the
 * first relation, the weak, strict, co-weak and co-strict relations, weak simplicity per argument
 * position, and a decoder. trivial and prec stand alone. from_algebra, from_algebra_ and model
 * wrap an algebra encoder, and the last two compare root-marked pairs and decode over the
 * signature that model_sigext extends with marked copies.
 */
#include "prover/CorewriteQuintuple.hpp"

#include <utility>

#include "util/Fatal.hpp"
#include "util/Overloaded.hpp"

namespace ovrin::CorewriteQuintuple {

namespace {

// The pair with both root symbols marked by "#", arguments unchanged. Root
// marking has no meaning for a variable, so either side being one ends the
// run with the relation's message.
Rule::Rule mark(const Rule::Rule& p, const char* message) {
  const auto& [s, t] = p;
  // The pair-level helper in CorewritePair yields false for a variable side, but here a variable
  // side ends the run.
  if (s.isVariable() || t.isVariable()) fatal(message);
  return {Term::sharp(s), Term::sharp(t)};
}

// `relation` applied to the root-marked pair.
Relation marked(Relation relation, const char* message) {
  return [relation = std::move(relation), message](const Rule::Rule& p) { return relation(mark(p, message)); };
}

SMT::Formula alwaysTop(const Rule::Rule&) { return SMT::top(); }
SMT::Formula alwaysBottom(const Rule::Rule&) { return SMT::bottom(); }
// GWPO's side condition makes each status variable imply weak simplicity, so with this every
// argument position of every symbol is filtered out.
SMT::Formula neverSimple(const ovrin::Algebra::Symbol&, std::int64_t) { return SMT::bottom(); }

}  // namespace

Term::Signature model_sigext(const Term::Signature& sig) {
  Term::Signature ext = sig;
  // Example: {(f, 2), (a, 0)} becomes {(f, 2), (a, 0), (f#, 2), (a#, 0)}; the original entries
  // keep their positions.
  ext.reserve(2 * sig.size());
  for (const auto& [f, n] : sig) ext.emplace_back(f + "#", n);
  return ext;
}

// In GWPO's lexicographic chain this quintuple's strict part is false and its weak part true, so
// comparison passes on to the next quintuple. Weak simplicity is true, leaving every status free.
Encoder trivial() {
  return Encoder{
      [](const INF::INFProblem&, const Term::Signature&) { return SMT::top(); },
      alwaysTop,
      alwaysTop,
      alwaysBottom,
      alwaysTop,
      alwaysBottom,
      [](const ovrin::Algebra::Symbol&, std::int64_t) { return SMT::top(); },
      [](const SMT::Assignment&, const Term::Signature&) -> CorewriteQuintuple { return Trivial{}; },
  };
}

// The first relation is true, so this quintuple adds nothing to the GWPO pair's weak relation,
// which conjoins every quintuple's first relation.
Encoder prec(std::int64_t k) {
  return Encoder{
      [k](const INF::INFProblem&, const Term::Signature& sig) {
        return ovrin::Precedence::side_condition(k, sig);
      },
      alwaysTop,
      [k](const Rule::Rule& p) { return ovrin::Precedence::geq(k, p); },
      [k](const Rule::Rule& p) { return ovrin::Precedence::gt(k, p); },
      [k](const Rule::Rule& p) { return ovrin::Precedence::cogeq(k, p); },
      [k](const Rule::Rule& p) { return ovrin::Precedence::cogt(k, p); },
      neverSimple,
      [k](const SMT::Assignment& m, const Term::Signature& sig) -> CorewriteQuintuple {
        return Precedence{ovrin::Precedence::decode(k, m, sig)};
      },
  };
}

Encoder from_algebra(const ovrin::Algebra::Encoder& a) {
  return Encoder{
      [a](const INF::INFProblem&, const Term::Signature& sig) {
        return ovrin::Algebra::wellDefinedMonotone(a, sig);
      },
      a._geq,
      a._geq,
      a._gt,
      a._nlt,
      a._nleq,
      a._weakly_simple,
      [a](const SMT::Assignment& m, const Term::Signature& sig) -> CorewriteQuintuple {
        return Algebra{a._decode(m, sig)};
      },
  };
}

Encoder from_algebra_(const ovrin::Algebra::Encoder& a) {
  return Encoder{
      [a](const INF::INFProblem&, const Term::Signature& sig) {
        // Monotonicity is required over the extended signature, and decoding uses the same
        // extension, so the marked symbols get interpretations of their own.
        return ovrin::Algebra::wellDefinedMonotone(a, model_sigext(sig));
      },
      a._geq,
      marked(a._geq, "geq (from_algebra'): not applicable to variables"),
      marked(a._gt, "gt (from_algebra'): not applicable to variables"),
      marked(a._nlt, "nlt (from_algebra'): not applicable to variables"),
      marked(a._nleq, "nleq (from_algebra'): not applicable to variables"),
      neverSimple,
      [a](const SMT::Assignment& m, const Term::Signature& sig) -> CorewriteQuintuple {
        return Marked{a._decode(m, model_sigext(sig))};
      },
  };
}

Encoder model(const ovrin::Algebra::Encoder& a) {
  // The co-relations are the weak and strict relations again, and report
  // under their names.
  Relation geq = marked(a._geq, "geq (from_algebra'): not applicable to variables");
  Relation gt = marked(a._gt, "gt (from_algebra'): not applicable to variables");
  // Only well-definedness over the extended signature is required, whereas from_algebra_ also asks
  // for monotonicity.
  return Encoder{
      [a](const INF::INFProblem&, const Term::Signature& sig) { return a._well_defined(model_sigext(sig)); },
      a._eq,
      geq,
      gt,
      geq,
      gt,
      neverSimple,
      [a](const SMT::Assignment& m, const Term::Signature& sig) -> CorewriteQuintuple {
        return Model{a._decode(m, model_sigext(sig))};
      },
  };
}

std::string show(const CorewriteQuintuple& q) {
  return std::visit(
      Overloaded{
          [](const Algebra& x) {
            return "co-rewrite quintuple (⩾A, ⩾A, >A, ⩾A, >A) induced by following algebra A.\n\n" +
                   ovrin::Algebra::show(x.algebra);
          },
          [](const Marked& x) {
            return "co-rewrite quintuple (⩾A, ⩾A#, >A#, ⩾A#, >A#) induced by following algebra A.\n\n" +
                   ovrin::Algebra::show(x.algebra);
          },
          [](const Model& x) {
            return "model based co-rewrite quintuple (=A, ⩾A#, >A#, ⩾A#, >A#) induced by following "
                   "algebra A.\n\n" +
                   ovrin::Algebra::show(x.algebra);
          },
          [](const Trivial&) { return std::string("trivial (neutral) co-rewrite quintuple.\n\n"); },
          [](const Precedence& x) {
            return "co-rewrite quintuple induced by the following precedence:\n" +
                   ovrin::Precedence::showPrecedence(x.precedence);
          },
      },
      q);
}

}  // namespace ovrin::CorewriteQuintuple
