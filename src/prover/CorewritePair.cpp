/*
 * Encodes the search for a co-rewrite pair that proves a conditional problem infeasible as one SMT
 * formula, and prints the pair a model yields. Each Encoder bundles a side condition, a weak
 * relation, a strict relation and a decoder, built from an algebra encoder (directly or via marked
 * roots) or from GWPO parameters. solve takes the problem's signature first, since both formula
 * and the decoder use it. It then passes the formula to z3 and decodes any model into the variant
 * that show renders as the proof.
 */
#include "prover/CorewritePair.hpp"

#include "prover/CorewriteQuintuple.hpp"
#include "smt/Solver.hpp"
#include "util/Assert.hpp"
#include "util/Distinct.hpp"
#include "util/Fatal.hpp"
#include "util/Overloaded.hpp"

namespace ovrin::CorewritePair {

std::string show(const CorewritePair& pair) {
  return std::visit(
      Overloaded{
          [](const Algebra& a) {
            return "co-rewrite pair (\u2A7EA, >A) based on following algebra A.\n\n" +
                   ovrin::Algebra::show(a.algebra);
          },
          [](const Model& m) {
            return "co-rewrite pair (=A \u2229 \u2A7EA#, >A#) based on following algebra A.\n\n" +
                   ovrin::Algebra::show(m.algebra);
          },
          [](const GWPO& g) { return "co-rewrite pair based on GWPO.\n\n" + ovrin::GWPO::showParam(g.param); },
      },
      pair);
}

Encoder from_algebra_encoder(const ovrin::Algebra::Encoder& a) {
  return Encoder{
      [a](const INF::INFProblem&, const Term::Signature& sig) {
        // The problem is ignored: the constraint asks only that the algebra's parameters over sig
        // be well defined and monotone.
        return ovrin::Algebra::wellDefinedMonotone(a, sig);
      },
      a._geq,
      a._nleq,
      [a](const SMT::Assignment& m, const Term::Signature& sig) -> CorewritePair {
        return Algebra{a._decode(m, sig)};
      },
  };
}

Term::Signature via_model_sigext(const Term::Signature& sig) { return CorewriteQuintuple::model_sigext(sig); }

namespace {

// rel on the root-marked pair; a variable on either side has no marked copy,
// and the comparison is then simply false.
SMT::Formula marked(const std::function<SMT::Formula(const Rule::Rule&)>& rel, const Rule::Rule& p) {
  const auto& [s, t] = p;
  if (s.isVariable() || t.isVariable()) return SMT::bottom();
  return rel({Term::sharp(s), Term::sharp(t)});
}

}  // namespace

// The weak relation needs equality under A plus the weak relation on marked roots, and the strict
// relation compares marked roots only. Parameters range over sig with its marked copies, with no
// monotonicity constraint.
Encoder via_model(const ovrin::Algebra::Encoder& a) {
  return Encoder{
      [a](const INF::INFProblem&, const Term::Signature& sig) { return a._well_defined(via_model_sigext(sig)); },
      [a](const Rule::Rule& p) {
        return SMT::conj({a._eq(p), marked(a._geq, p)});
      },
      [a](const Rule::Rule& p) { return marked(a._gt, p); },
      [a](const SMT::Assignment& m, const Term::Signature& sig) -> CorewritePair {
        return Model{a._decode(m, via_model_sigext(sig))};
      },
  };
}

// i numbers this candidate's SMT variables. Its relations mention those variables, and only the
// side condition links them to their definitions over the head quintuple e and the further
// quintuples es.
Encoder gwpo(std::int64_t i, const ovrin::GWPO::Quintuple& e, const ovrin::GWPO::Quintuples& es) {
  return Encoder{
      [i, e, es](const INF::INFProblem& problem, const Term::Signature& sig) {
        return ovrin::GWPO::side_condition(i, e, es, problem, sig);
      },
      [i, e, es](const Rule::Rule& p) { return ovrin::GWPO::geq(i, e, es, p); },
      [i](const Rule::Rule& p) { return ovrin::GWPO::cogt(i, p); },
      [i, e, es](const SMT::Assignment& m, const Term::Signature& sig) -> CorewritePair {
        return GWPO{ovrin::GWPO::decode(i, e, es, m, sig)};
      },
  };
}

Term::Signature signature(const INF::INFProblem& problem) {
  switch (problem.kind) {
    case INF::Kind::SemiEquational:
      fatal("semi-equational CTRS is not supported");
    case INF::Kind::Join:
      fatal("join CTRS is not supported");
    case INF::Kind::Oriented:
      break;
  }
  if (problem.queries.size() != 1) fatal("assumes exactly one query (try tupling)");
  return unite(Rule::signatureOf(problem.queries.front()), CTRS::signatureOf(problem.rules));
}

SMT::Formula formula(const INF::INFProblem& problem, const Encoder& enc, const Term::Signature& sig) {
  // The caller has taken the signature of the problem, which needs the one
  // query of a tupled problem.
  OVRIN_ASSERT(problem.queries.size() == 1);
  const auto& [s, t] = problem.queries.front();
  SMT::Formulas rules;
  rules.reserve(problem.rules.size());
  for (const CRule::CRule& crule : problem.rules) {
    // Example: a rule l → r with conditions u1 → v1 and u2 → v2 gives geq(l, r) ∨ gt(v1, u1) ∨
    // gt(v2, u2); an unconditional rule gives just geq(l, r).
    SMT::Formulas alternatives{enc._geq(crule.rule)};
    for (const auto& [u, v] : crule.conditions) alternatives.push_back(enc._gt({v, u}));
    rules.push_back(SMT::disj(std::move(alternatives)));
  }
  return SMT::conj({enc._side_condition(problem, sig), enc._gt({t, s}), SMT::conj(std::move(rules))});
}

std::optional<CorewritePair> solve(const INF::INFProblem& problem, const Encoder& enc) {
  Term::Signature sig = signature(problem);
  // An unsatisfiable formula only rules out this candidate; solve then returns nothing.
  std::optional<SMT::Assignment> model = SMT::sat("z3", formula(problem, enc, sig));
  if (!model) return std::nullopt;
  return enc._decode(*model, sig);
}

}  // namespace ovrin::CorewritePair
