#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "algebra/PolynomialEncoding.hpp"
#include "support/SMTPrinting.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin::PolynomialEncoding {
namespace {

using namespace SMT;
using ovrin::testing::pair;
using ovrin::testing::term;

Formula a(const std::string& position, const std::string& f) { return FVar("a_" + position + "_" + f + "_1"); }
Exp a0(const std::string& f) { return Var("a0_" + f + "_1"); }

TEST(PolynomialEncoding, VariableNamesCarryIndexAndSymbolUnescaped) {
  EXPECT_EQ(varF0(1, "f"), Var("a0_f_1"));
  EXPECT_EQ(varF0(-3, "f#"), Var("a0_f#_-3"));
  EXPECT_EQ(varFi(12, "g_1", 0), FVar("a_0_g_1_12"));
}

// s = f(x,c), t = x at index 1.
TEST(PolynomialEncoding, WorkedExampleOfABinaryTermAgainstAVariable) {
  Rule::Rule p = pair("f(x,c) -> x");
  Exp cs = Plus({a0("f"), Ite(a("0", "f"), Val(0), Val(0)), Ite(a("1", "f"), a0("c"), Val(0))});
  Exp xs = Plus({Ite(a("0", "f"), Val(1), Val(0)), Ite(a("1", "f"), Val(0), Val(0))});
  EXPECT_EQ(constantPart(1, p.first), cs);
  EXPECT_EQ(constantPart(1, p.second), Val(0));
  EXPECT_EQ(coefficient(1, "x", p.first), xs);
  EXPECT_EQ(coefficient(1, "x", p.second), Val(1));

  EXPECT_EQ(encodeGeqA(1, p), And({Geq(cs, Val(0)), Geq(xs, Val(1))}));
  EXPECT_EQ(encodeGtA(1, p), And({Gt(cs, Val(0)), Geq(xs, Val(1))}));
  EXPECT_EQ(encodeEqA(1, p), And({Eq(cs, Val(0)), Eq(xs, Val(1))}));
  EXPECT_EQ(encodeGtA_negint(1, p), And({Gt(cs, Val(0)), Geq(Val(1), xs)}));
  EXPECT_EQ(encodeGeqA_negint(1, p), And({Geq(cs, Val(0)), Geq(Val(1), xs)}));
}

TEST(PolynomialEncoding, WorkedExampleAsSolverText) {
  Rule::Rule p = pair("f(x,c) -> x");
  EXPECT_EQ(show(encodeGeqA(1, p)),
            "(and (>= (+ _a0__f__1 (ite _a__0__f__1 0 0) (ite _a__1__f__1 _a0__c__1 0)) 0) "
            "(>= (+ (ite _a__0__f__1 1 0) (ite _a__1__f__1 0 0)) 1))");
  EXPECT_EQ(show(encodeGtA_negint(1, p)),
            "(and (> (+ _a0__f__1 (ite _a__0__f__1 0 0) (ite _a__1__f__1 _a0__c__1 0)) 0) "
            "(>= 1 (+ (ite _a__0__f__1 1 0) (ite _a__1__f__1 0 0))))");
}

TEST(PolynomialEncoding, CoefficientsOfUnaryChainsMergeTheirConditions) {
  EXPECT_EQ(coefficient(1, "x", term("g(x)")), Ite(a("0", "g"), Val(1), Val(0)));
  EXPECT_EQ(coefficient(1, "x", term("h(g(x))")), Ite(And({a("0", "h"), a("0", "g")}), Val(1), Val(0)));
  EXPECT_EQ(coefficient(1, "x", term("h(h(g(x)))")),
            Ite(And({a("0", "h"), And({a("0", "h"), a("0", "g")})}), Val(1), Val(0)));
  // Arguments without x stay, each in its own shape.
  EXPECT_EQ(coefficient(1, "x", term("c")), Val(0));
  EXPECT_EQ(coefficient(1, "x", term("f(y,g(c),k(x,c))")),
            Plus({Ite(a("0", "f"), Val(0), Val(0)), Ite(And({a("1", "f"), a("0", "g")}), Val(0), Val(0)),
                  Ite(a("2", "f"), Plus({Ite(a("0", "k"), Val(1), Val(0)), Ite(a("1", "k"), Val(0), Val(0))}),
                      Val(0))}));
  EXPECT_EQ(constantPart(1, term("c")), a0("c"));
}

TEST(PolynomialEncoding, ComparisonsFoldOnVariablesAndConstants) {
  struct Case {
    const char* pair;
    Formula (*encode)(std::int64_t, const Rule::Rule&);
    Formula expected;
  };
  const Case cases[] = {
      {"x -> x", encodeGeqA, top()},
      {"x -> x", encodeGeqA_negint, top()},
      {"x -> x", encodeEqA, top()},
      {"x -> x", encodeGtA, bottom()},
      {"x -> x", encodeGtA_negint, bottom()},
      {"x -> y", encodeGeqA, bottom()},
      {"x -> y", encodeEqA, bottom()},
      {"x -> c", encodeGeqA, Geq(Val(0), a0("c"))},
      {"x -> c", encodeGtA_negint, bottom()},
      {"c -> d", encodeGtA, Gt(a0("c"), a0("d"))},
      {"g(c) -> d", encodeEqA, Eq(Plus({a0("g"), Ite(a("0", "g"), a0("c"), Val(0))}), a0("d"))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.encode(1, pair(c.pair)), c.expected) << c.pair;
}

TEST(PolynomialEncoding, CoefficientConjunctsFollowTheVariablesOfBothSides) {
  // vars = [y, x]: y from the left side first, then x.
  Rule::Rule p = pair("g(y) -> k(x,y)");
  Formula f = encodeGeqA(1, p);
  ASSERT_EQ(f.kind(), FormulaKind::And);
  ASSERT_EQ(f.operands().size(), 3u);
  EXPECT_EQ(f.operands()[1], Geq(Ite(a("0", "g"), Val(1), Val(0)),
                                 Plus({Ite(a("0", "k"), Val(0), Val(0)), Ite(a("1", "k"), Val(1), Val(0))})));
  EXPECT_EQ(f.operands()[2], Geq(Ite(a("0", "g"), Val(0), Val(0)),
                                 Plus({Ite(a("0", "k"), Val(1), Val(0)), Ite(a("1", "k"), Val(0), Val(0))})));
}

TEST(PolynomialEncoding, WellDefinedBoundsEveryConstant) {
  EXPECT_EQ(well_defined(1, {}), top());
  EXPECT_EQ(well_defined_negint(1, {}), top());
  EXPECT_EQ(well_defined(1, {{"c", 0}}), Geq(a0("c"), Val(0)));
  EXPECT_EQ(well_defined(1, {{"f", 1}, {"f", 2}}), And({Geq(a0("f"), Val(0)), Geq(a0("f"), Val(0))}));
  EXPECT_EQ(well_defined_negint(1, {{"f", 1}, {"c", 0}}), And({Geq(Val(0), a0("f")), Geq(Val(0), a0("c"))}));
}

TEST(PolynomialEncoding, WeakSimplicityAndMonotonicity) {
  EXPECT_EQ(weakly_simple(1, {"f", 2}, 1), a("1", "f"));
  EXPECT_EQ(weakly_simple(1, {"f", 0}, 5), a("5", "f"));
  EXPECT_EQ(weakly_monotone(1, {"f", 2}, 7), top());

  struct Case {
    std::int64_t arity;
    std::int64_t position;
    Formula expected;
  };
  Formula eq0 = Eq(a0("f"), Val(0));
  const Case cases[] = {
      {0, 0, eq0},
      {1, 0, eq0},
      {2, 0, And({eq0, Not(a("1", "f"))})},
      {3, 1, And({eq0, And({Not(a("0", "f")), Not(a("2", "f"))})})},
      {2, 5, And({eq0, And({Not(a("0", "f")), Not(a("1", "f"))})})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(weakly_simple_negint(1, {"f", c.arity}, c.position), c.expected) << c.arity << " " << c.position;
}

TEST(PolynomialEncoding, DecodingReadsTheModelWithItsDefaults) {
  Assignment m({{"a0_f_1", 3}, {"a_0_f_1", 1}, {"a_1_f_1", 0}, {"a0_c_1", -2}, {"a0_f_2", 9}});
  Polynomial::LinearInterpretation got = decode(1, m, {{"f", 2}, {"c", 0}, {"g", 1}, {"f", 1}});
  ASSERT_EQ(got.size(), 4u);
  auto entry = [](const Polynomial::Interpretation& e) {
    return std::make_tuple(e.symbol, e.constant, e.coefficients);
  };
  using Coefficients = std::vector<std::int64_t>;
  EXPECT_EQ(entry(got[0]), std::make_tuple("f", 3, Coefficients{1, 0}));
  EXPECT_EQ(entry(got[1]), std::make_tuple("c", -2, Coefficients{}));
  // Nothing in the model: constant 0, every coefficient 1.
  EXPECT_EQ(entry(got[2]), std::make_tuple("g", 0, Coefficients{1}));
  // The same name with another arity shares the variables.
  EXPECT_EQ(entry(got[3]), std::make_tuple("f", 3, Coefficients{1}));
  EXPECT_EQ(decodeInterpretation(1, "f", -1, m).coefficients, Coefficients{});
}

// A term nested 100,000 levels deep is encoded without running out of stack.
TEST(PolynomialEncoding, DeepTermsAreEncoded) {
  Term::Term t = Term::V("x");
  for (int i = 0; i < 100000; ++i) t = Term::F("g", {t});
  SMT::Formula f = encodeGtA(1, {t, Term::V("x")});
  ASSERT_EQ(f.kind(), SMT::FormulaKind::And);
  EXPECT_EQ(f.operands()[1].rightExp(), SMT::Val(1));
  EXPECT_GT(SMT::sizeFormula(f), 300000);
}

// What the comparison and symbol formulas mean, checked against the decoded
// interpretation under every small model: instance 1 of the signature below,
// every constant in -2..2 and both values of every coefficient (5^4 · 2^3
// models; those outside a carrier serve only the well-definedness check).
const Term::Signature semanticSignature{{"f", 2}, {"g", 1}, {"c", 0}, {"d", 0}};

// A model with its decoded interpretation.
struct SmallModel {
  Assignment::Pairs pairs;
  Assignment model;
  Polynomial::LinearInterpretation decoded;
};

std::vector<SmallModel> smallModels() {
  std::vector<SmallModel> models;
  for (int bits = 0; bits < 8; ++bits)
    for (int constants = 0; constants < 625; ++constants) {
      Assignment::Pairs m{{"a_0_f_1", bits & 1}, {"a_1_f_1", bits >> 1 & 1}, {"a_0_g_1", bits >> 2 & 1}};
      int rest = constants;
      for (const char* f : {"f", "g", "c", "d"}) {
        m.emplace_back(std::string("a0_") + f + "_1", rest % 5 - 2);
        rest /= 5;
      }
      Assignment model(m);
      Polynomial::LinearInterpretation decoded = decode(1, model, semanticSignature);
      models.push_back({std::move(m), std::move(model), std::move(decoded)});
    }
  return models;
}

std::string describe(const Assignment::Pairs& m) {
  std::string out;
  for (const auto& [name, value] : m) out += " " + name + "=" + std::to_string(value);
  return out;
}

// Whether the model holds every variable of f, so no default decides it.
bool covers(const Assignment::Pairs& m, const Formula& f) {
  auto [ints, bools] = variables(f);
  ints.insert(ints.end(), bools.begin(), bools.end());
  for (const std::string& v : ints)
    if (std::none_of(m.begin(), m.end(), [&](const auto& p) { return p.first == v; })) return false;
  return true;
}

// A carrier: the naturals (sign 1) or the non-positive integers (sign -1),
// with the encodings that belong to it.
struct Carrier {
  const char* name;
  std::int64_t sign;
  Formula (*eq)(std::int64_t, const Rule::Rule&);
  Formula (*geq)(std::int64_t, const Rule::Rule&);
  Formula (*gt)(std::int64_t, const Rule::Rule&);
  Formula (*wellDefined)(std::int64_t, const Term::Signature&);
  Formula (*simple)(std::int64_t, const Symbol&, std::int64_t);
};
const Carrier carriers[] = {
    {"naturals", 1, encodeEqA, encodeGeqA, encodeGtA, well_defined, weakly_simple},
    {"non-positive integers", -1, encodeEqA, encodeGeqA_negint, encodeGtA_negint, well_defined_negint,
     weakly_simple_negint},
};

bool inCarrier(const Polynomial::LinearInterpretation& interpretation, std::int64_t sign) {
  return std::all_of(interpretation.begin(), interpretation.end(),
                     [&](const Polynomial::Interpretation& e) { return sign * e.constant >= 0; });
}

enum Comparison { Equal, AtLeast, Greater };
const char* const comparisonNames[] = {"=", ">=", ">"};

// Whether s compares to t under every valuation of their variables in the
// carrier, decided on the polynomials. [s] - [t] is c + sum of d_v·v: over the
// naturals its least value is c when every d_v >= 0 and it has no lower bound
// otherwise (v large); over the non-positive integers the same holds with
// every d_v <= 0. Equal values everywhere need equal polynomials.
bool holds(Comparison r, std::int64_t sign, const Polynomial::LinearPolynomial& s,
           const Polynomial::LinearPolynomial& t) {
  std::int64_t c = Polynomial::coefficient("", s) - Polynomial::coefficient("", t);
  bool same = c == 0, bounded = true;
  for (const Polynomial::LinearPolynomial* p : {&s, &t})
    for (const auto& [v, unused] : *p) {
      if (v.empty()) continue;
      std::int64_t d = Polynomial::coefficient(v, s) - Polynomial::coefficient(v, t);
      same = same && d == 0;
      bounded = bounded && sign * d >= 0;
    }
  switch (r) {
    case Equal:
      return same;
    case AtLeast:
      return bounded && c >= 0;
    case Greater:
      return bounded && c > 0;
  }
  return false;
}

// The encodings are exact on both carriers (not merely sound), so each
// formula must hold under a model exactly when the decoded interpretation
// orients the pair. Each row meets both outcomes; a row of a variable and a
// ground term meets only one on a carrier (no ground term is >= x on the
// naturals, x is >= no ground term on the non-positive integers) and both on
// the other. A failure names the row, the carrier, the comparison and the
// first model that disagrees.
TEST(PolynomialEncoding, ComparisonsMeanWhatTheDecodedInterpretationSays) {
  const char* const rows[] = {
      "x -> x",           "f(x,c) -> x",
      "x -> f(x,c)",      "g(x) -> x",
      "x -> c",           "c -> x",
      "c -> d",           "g(c) -> f(d,d)",
      "f(x,x) -> g(x)",   "f(x,y) -> f(y,x)",
      "f(x,y) -> x",      "g(g(x)) -> g(x)",
      "f(x,c) -> f(x,d)", "f(g(x),y) -> g(f(y,x))",
  };
  const std::vector<SmallModel> models = smallModels();
  for (const char* row : rows) {
    const Rule::Rule p = pair(row);
    bool seen[2] = {false, false};
    for (const Carrier& carrier : carriers) {
      const Formula encoded[] = {carrier.eq(1, p), carrier.geq(1, p), carrier.gt(1, p)};
      for (const Formula& f : encoded) ASSERT_TRUE(covers(models[0].pairs, f)) << row;
      int mismatches = 0;
      std::string first;
      for (const SmallModel& m : models) {
        if (!inCarrier(m.decoded, carrier.sign)) continue;
        const Polynomial::LinearPolynomial s = Polynomial::interpret(m.decoded, p.first);
        const Polynomial::LinearPolynomial t = Polynomial::interpret(m.decoded, p.second);
        for (Comparison r : {Equal, AtLeast, Greater}) {
          const bool expected = holds(r, carrier.sign, s, t);
          seen[expected] = true;
          if (evalFormula(m.model, encoded[r]) != expected && mismatches++ == 0)
            first = std::string(comparisonNames[r]) + (expected ? " should hold" : " should fail") + " under" +
                    describe(m.pairs);
        }
      }
      EXPECT_EQ(mismatches, 0) << row << " on the " << carrier.name << ": " << first;
    }
    EXPECT_TRUE(seen[false] && seen[true]) << row;
  }
}

// Well-definedness holds exactly when every constant lies in the carrier.
// Weak simplicity, f_A(..., xi, ...) >= xi for all arguments, is exact within
// the carrier; over the naturals it relies on the constant being >= 0.
TEST(PolynomialEncoding, WellDefinednessAndSimplicityMeanWhatTheyClaim) {
  const Term::Term x = Term::V("x"), y = Term::V("y");
  struct Position {
    Symbol symbol;
    std::int64_t i;
    Term::Term application, argument;
  };
  const Position positions[] = {
      {{"f", 2}, 0, Term::F("f", {x, y}), x},
      {{"f", 2}, 1, Term::F("f", {x, y}), y},
      {{"g", 1}, 0, Term::F("g", {x}), x},
  };
  const std::vector<SmallModel> models = smallModels();
  for (const Carrier& carrier : carriers) {
    const Formula wellDefined = carrier.wellDefined(1, semanticSignature);
    std::vector<Formula> simple;
    for (const Position& at : positions) simple.push_back(carrier.simple(1, at.symbol, at.i));
    // Which outcomes occurred: well-definedness, then each position.
    bool seen[4][2] = {};
    for (const SmallModel& m : models) {
      const bool carried = inCarrier(m.decoded, carrier.sign);
      seen[0][carried] = true;
      ASSERT_EQ(evalFormula(m.model, wellDefined), carried) << carrier.name << ":" << describe(m.pairs);
      if (!carried) continue;
      for (std::size_t j = 0; j < std::size(positions); ++j) {
        const Position& at = positions[j];
        const bool expected = holds(AtLeast, carrier.sign, Polynomial::interpret(m.decoded, at.application),
                                    Polynomial::interpret(m.decoded, at.argument));
        seen[j + 1][expected] = true;
        ASSERT_EQ(evalFormula(m.model, simple[j]), expected)
            << carrier.name << ", " << at.symbol.first << " in position " << at.i << ":" << describe(m.pairs);
      }
    }
    for (const auto& outcomes : seen) EXPECT_TRUE(outcomes[false] && outcomes[true]) << carrier.name;
  }
}

}  // namespace
}  // namespace ovrin::PolynomialEncoding
