/*
 * Builds the SMT constraints under which a linear interpretation with 0/1 coefficients orients
 * rule pairs, and reads a chosen interpretation back from a model. constantPart and coefficient
 * expand a term recursively into expressions over the per-symbol variables of instance k. compare
 * turns a pair into one conjunction over the constant parts and every variable's coefficients. The
 * well_defined and weakly_* formulas add conditions on the carrier and the symbols, and decode
 * evaluates the same varF0/varFi names in a model, so encoding and decoding must use the same k
 * and signature.
 */
#include "algebra/PolynomialEncoding.hpp"

#include "util/Stack.hpp"

namespace ovrin::PolynomialEncoding {

SMT::Exp varF0(std::int64_t k, const std::string& f) { return SMT::Var("a0_" + f + "_" + std::to_string(k)); }

// The instance index comes last: for k = 2, f = "g", i = 0 the name is "a_0_g_2".
SMT::Formula varFi(std::int64_t k, const std::string& f, std::int64_t i) {
  return SMT::FVar("a_" + std::to_string(i) + "_" + f + "_" + std::to_string(k));
}

// The constant part of f(t1, ..., tn) is a0_f plus each argument's constant part gated by that
// position's Boolean, and a variable adds 0. For example, f(c, x) gives a0_f + times01(a_0_f,
// a0_c) + times01(a_1_f, 0).
SMT::Exp constantPart(std::int64_t k, const Term::Term& t) {
  if (t.isVariable()) return SMT::zero();
  checkStack();
  SMT::Exps parts{varF0(k, t.name())};
  parts.reserve(t.args().size() + 1);
  for (std::size_t i = 0; i < t.args().size(); ++i)
    parts.push_back(SMT::times01(varFi(k, t.name(), static_cast<std::int64_t>(i)), constantPart(k, t.args()[i])));
  return SMT::plus(std::move(parts));
}

// There is no constant term here: the coefficient of x is the sum over the arguments, each gated
// by its position's Boolean. A variable that occurs twice can add up: f(x, x) with both Booleans
// true gives 2.
SMT::Exp coefficient(std::int64_t k, const std::string& x, const Term::Term& t) {
  if (t.isVariable()) return SMT::Val(t.name() == x ? 1 : 0);
  checkStack();
  SMT::Exps parts;
  parts.reserve(t.args().size());
  for (std::size_t i = 0; i < t.args().size(); ++i)
    parts.push_back(
        SMT::times01(varFi(k, t.name(), static_cast<std::int64_t>(i)), coefficient(k, x, t.args()[i])));
  return SMT::plus(std::move(parts));
}

namespace {

using Compare = SMT::Formula (*)(const SMT::Exp&, const SMT::Exp&);

// The constant parts compared by `constant`, then every variable's
// coefficients by geq or eq; `reversed` swaps the coefficient operands, as a
// larger coefficient of a non-positive variable gives a smaller value.
SMT::Formula compare(std::int64_t k, const Rule::Rule& pair, Compare constant, Compare coefficients,
                     bool reversed) {
  const auto& [s, t] = pair;
  SMT::Formulas parts{constant(constantPart(k, s), constantPart(k, t))};
  // One coefficient comparison for each variable of the pair; the constant parts are compared
  // first.
  for (const std::string& v : Rule::variables(pair)) {
    SMT::Exp cs = coefficient(k, v, s);
    SMT::Exp ct = coefficient(k, v, t);
    parts.push_back(reversed ? coefficients(ct, cs) : coefficients(cs, ct));
  }
  return SMT::conj(std::move(parts));
}

}  // namespace

SMT::Formula encodeEqA(std::int64_t k, const Rule::Rule& pair) {
  return compare(k, pair, SMT::eq, SMT::eq, false);
}

SMT::Formula encodeGeqA(std::int64_t k, const Rule::Rule& pair) {
  return compare(k, pair, SMT::geq, SMT::geq, false);
}

// Strictness is asked only of the constant parts; the coefficients need only be weakly greater.
SMT::Formula encodeGtA(std::int64_t k, const Rule::Rule& pair) {
  return compare(k, pair, SMT::gt, SMT::geq, false);
}

// With reversed set, each coefficient conjunct compares t's coefficient against s's, not the other
// way round.
SMT::Formula encodeGeqA_negint(std::int64_t k, const Rule::Rule& pair) {
  return compare(k, pair, SMT::geq, SMT::geq, true);
}

SMT::Formula encodeGtA_negint(std::int64_t k, const Rule::Rule& pair) {
  return compare(k, pair, SMT::gt, SMT::geq, true);
}

// One conjunct per signature entry, so a name with two arities gives the same conjunct twice.
SMT::Formula well_defined(std::int64_t k, const Term::Signature& sig) {
  SMT::Formulas parts;
  parts.reserve(sig.size());
  for (const auto& [f, n] : sig) parts.push_back(SMT::Geq(varF0(k, f), SMT::Val(0)));
  return SMT::conj(std::move(parts));
}

SMT::Formula well_defined_negint(std::int64_t k, const Term::Signature& sig) {
  SMT::Formulas parts;
  parts.reserve(sig.size());
  for (const auto& [f, n] : sig) parts.push_back(SMT::Geq(SMT::Val(0), varF0(k, f)));
  return SMT::conj(std::move(parts));
}

// Over the naturals, a coefficient of 1 at position i is enough, because the constant and the
// other terms are non-negative.
SMT::Formula weakly_simple(std::int64_t k, const Symbol& symbol, std::int64_t i) {
  return varFi(k, symbol.first, i);
}

// Over the non-positive integers f_A(..., xi, ...) >= xi for all arguments
// only when f_A is xi itself: constant 0 and every other coefficient 0.
SMT::Formula weakly_simple_negint(std::int64_t k, const Symbol& symbol, std::int64_t i) {
  const auto& [f, n] = symbol;
  SMT::Formulas others;
  for (std::int64_t j = 0; j < n; ++j)
    if (j != i) others.push_back(SMT::Not(varFi(k, f, j)));
  return SMT::conj({SMT::Eq(varF0(k, f), SMT::Val(0)), SMT::conj(std::move(others))});
}

// Always true: no coefficient can be negative, so no extra condition is added.
SMT::Formula weakly_monotone(std::int64_t, const Symbol&, std::int64_t) { return SMT::top(); }

Polynomial::Interpretation decodeInterpretation(std::int64_t k, const std::string& f, std::int64_t n,
                                                const SMT::Assignment& m) {
  Polynomial::Interpretation entry{f, SMT::evalExp(m, varF0(k, f)), {}};
  // A true Boolean decodes as coefficient 1, a false one as 0.
  for (std::int64_t j = 0; j < n; ++j) entry.coefficients.push_back(SMT::evalFormula(m, varFi(k, f, j)) ? 1 : 0);
  return entry;
}

// One entry per signature entry, in signature order, matching the LinearInterpretation layout.
Polynomial::LinearInterpretation decode(std::int64_t k, const SMT::Assignment& m, const Term::Signature& sig) {
  Polynomial::LinearInterpretation out;
  out.reserve(sig.size());
  for (const auto& [f, n] : sig) out.push_back(decodeInterpretation(k, f, n, m));
  return out;
}

}  // namespace ovrin::PolynomialEncoding
