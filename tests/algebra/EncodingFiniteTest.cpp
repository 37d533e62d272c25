#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "algebra/EncodingFinite.hpp"
#include "support/SMTPrinting.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin::EncodingFinite {
namespace {

using namespace SMT;
using ovrin::testing::pair;
using ovrin::testing::term;
using ::testing::ElementsAre;

Formula T(const std::string& suffix) { return FVar("fA_1_" + suffix); }
Formula v(const std::string& instance) { return FVar("v_1_" + instance); }

TEST(EncodingFinite, BitVectorsAreLexicographic) {
  using Vs = std::vector<Finite::Values>;
  EXPECT_EQ(bitVectors(0), Vs{{}});
  EXPECT_EQ(bitVectors(-3), Vs{{}});
  EXPECT_EQ(bitVectors(1), (Vs{{0}, {1}}));
  Vs three = bitVectors(3);
  ASSERT_EQ(three.size(), 8u);
  EXPECT_EQ(three[0], (Finite::Values{0, 0, 0}));
  EXPECT_EQ(three[1], (Finite::Values{0, 0, 1}));
  EXPECT_EQ(three[4], (Finite::Values{1, 0, 0}));
  EXPECT_EQ(three[7], (Finite::Values{1, 1, 1}));
}

TEST(EncodingFinite, TableVariableNames) {
  EXPECT_EQ(var_f_A(1, "f", {0, 1}), FVar("fA_1_f_0_1"));
  EXPECT_EQ(var_f_A(1, "c", {}), FVar("fA_1_c_"));
  EXPECT_EQ(var_f_A(12, "f", {1, 0, 1}), FVar("fA_12_f_1_0_1"));
  EXPECT_EQ(var_f_A(-2, "f", {0}), FVar("fA_-2_f_0"));
  // Names are not escaped, so these two symbols share a variable.
  EXPECT_EQ(var_f_A(1, "f_0", {1}), var_f_A(1, "f", {0, 1}));
}

TEST(EncodingFinite, ValueFormulaOfATable) {
  Formula A = FVar("A"), B = FVar("B");
  EXPECT_EQ(f_A(1, "c", {}), T("c_"));
  EXPECT_EQ(f_A(1, "g", {A}), And({Or({A, T("g_0")}), Or({Not(A), T("g_1")})}));
  EXPECT_EQ(f_A(1, "f", {A, B}),
            And({Or({Not(And({Not(A), Not(B)})), T("f_0_0")}), Or({Not(And({Not(A), B})), T("f_0_1")}),
                 Or({Not(And({A, Not(B)})), T("f_1_0")}), Or({Not(And({A, B})), T("f_1_1")})}));
  EXPECT_EQ(f_A(1, "g", {top()}), T("g_1"));
}

TEST(EncodingFinite, SymbolConstraintsPerPosition) {
  EXPECT_EQ(weakly_monotone(1, {"f", 2}, 0),
            And({Or({T("f_1_0"), Not(T("f_0_0"))}), Or({T("f_1_1"), Not(T("f_0_1"))})}));
  EXPECT_EQ(weakly_monotone(1, {"f", 2}, 1),
            And({Or({T("f_0_1"), Not(T("f_0_0"))}), Or({T("f_1_1"), Not(T("f_1_0"))})}));
  EXPECT_EQ(weakly_simple(1, {"f", 2}, 0), And({T("f_1_0"), T("f_1_1")}));
  EXPECT_EQ(weakly_simple(1, {"f", 2}, 1), And({T("f_0_1"), T("f_1_1")}));
  EXPECT_EQ(weakly_monotone(1, {"g", 1}, 0), Or({T("g_1"), Not(T("g_0"))}));
  EXPECT_EQ(weakly_simple(1, {"g", 1}, 0), T("g_1"));
  EXPECT_EQ(strictly_monotone(1, {"g", 1}, 0), And({T("g_1"), Not(T("g_0"))}));
  EXPECT_EQ(invariant(1, {"f", 2}, 1), And({Iff(T("f_0_0"), T("f_0_1")), Iff(T("f_1_0"), T("f_1_1"))}));
  Formula three = weakly_simple(1, {"h", 3}, 1);
  EXPECT_THAT(three.operands(), ElementsAre(T("h_0_1_0"), T("h_0_1_1"), T("h_1_1_0"), T("h_1_1_1")));
  EXPECT_EQ(strictly_simple(1, {"f", 2}, 0), bottom());
}

TEST(EncodingFinite, DecodingDefaultsMissingVariablesToOne) {
  Assignment m(
      {{"fA_1_f_0_0", 0}, {"fA_1_c_", 0}, {"fA_1_f_0_1", -5}, {"fA_1_g_0", 1}, {"fA_1_g_0", 0}, {"fA_2_e_", 0}});
  Finite::FiniteAlgebra a = decode_algebra(1, m, {{"f", 2}, {"c", 0}, {"g", 1}, {"e", 0}});
  EXPECT_EQ(a.size, 2);
  EXPECT_EQ(a.interpretations,
            (Finite::Interpretations{{"f", {{{0, 0}, 0}, {{0, 1}, 1}, {{1, 0}, 1}, {{1, 1}, 1}}},
                                     {"c", {{{}, 0}}},
                                     {"g", {{{0}, 1}, {{1}, 1}}},
                                     {"e", {{{}, 1}}}}));
  EXPECT_TRUE(decode_algebra(1, m, {}).interpretations.empty());
}

TEST(EncodingFinite, TruthValueOrder) {
  Formula a = FVar("a"), b = FVar("b");
  EXPECT_EQ(geq_B(a, b), Or({a, Not(b)}));
  EXPECT_EQ(gt_B(a, b), And({a, Not(b)}));
  EXPECT_EQ(eq_B(a, b), Iff(a, b));
  EXPECT_EQ(geq_B(a, Not(b)), Or({a, b}));
}

TEST(EncodingFinite, InstanceNames) {
  Finite::VariableAssignment sigma{{"x", 0}, {"y", 1}};
  EXPECT_EQ(var_alpha_t_(sigma, term("x")), "a0");
  EXPECT_EQ(var_alpha_t_(sigma, term("c")), "fc");
  EXPECT_EQ(var_alpha_t_(sigma, term("f(x,c)")), "ff_a0_fc");
  EXPECT_EQ(var_alpha_t_(sigma, term("g(f(x,c),y)")), "fg_ff_a0_fc_a1");
  EXPECT_EQ(var_alpha_t_({{"x", 0}, {"y", 0}}, term("f(x,y)")),
            var_alpha_t_({{"x", 0}, {"y", 0}}, term("f(y,x)")));
  EXPECT_EQ(var_alpha_t(2, sigma, term("f(x,c)")), FVar("v_2_ff_a0_fc"));
  EXPECT_EQ(value(1, sigma, term("x")), Not(v("a0")));
  EXPECT_EQ(value(1, sigma, term("y")), v("a1"));
  EXPECT_EQ(value(1, sigma, term("c")), Iff(v("fc"), T("c_")));
  EXPECT_EXIT(value(1, sigma, term("z")), ::testing::ExitedWithCode(1), "^ovrin: value\n$");
  EXPECT_EXIT(value(1, sigma, term("g(z)")), ::testing::ExitedWithCode(1), "^ovrin: var_alpha_t'\n$");
}

TEST(EncodingFinite, ComparisonOfAUnaryTermWithItsVariable) {
  Formula f0 = Iff(v("ff_a0"), And({Or({v("a0"), T("f_0")}), Or({Not(v("a0")), T("f_1")})}));
  Formula f1 = Iff(v("ff_a1"), And({Or({v("a1"), T("f_0")}), Or({Not(v("a1")), T("f_1")})}));
  Rule::Rule p = pair("f(x) -> x");
  EXPECT_EQ(gt_A(1, p), And({f0, Not(v("a0")), f1, v("a1"), And({v("ff_a0"), Not(v("a0"))}),
                             And({v("ff_a1"), Not(v("a1"))})}));
  EXPECT_EQ(geq_A(1, p),
            And({f0, Not(v("a0")), f1, v("a1"), Or({v("ff_a0"), Not(v("a0"))}), Or({v("ff_a1"), Not(v("a1"))})}));
  EXPECT_EQ(eq_A(1, p), And({f0, Not(v("a0")), f1, v("a1"), Iff(v("ff_a0"), v("a0")), Iff(v("ff_a1"), v("a1"))}));
}

TEST(EncodingFinite, ComparisonAsSolverText) {
  EXPECT_EQ(show(gt_A(1, pair("f(x) -> x"))),
            "(and (= _v__1__ff__a0 (and (or _v__1__a0 _fA__1__f__0) (or (not _v__1__a0) _fA__1__f__1))) "
            "(not _v__1__a0) "
            "(= _v__1__ff__a1 (and (or _v__1__a1 _fA__1__f__0) (or (not _v__1__a1) _fA__1__f__1))) "
            "_v__1__a1 (and _v__1__ff__a0 (not _v__1__a0)) (and _v__1__ff__a1 (not _v__1__a1)))");
}

TEST(EncodingFinite, ComparisonOrdersAssignmentsThenSubterms) {
  Formula big = geq_A(1, pair("g(x) -> f(g(x),y)"));
  ASSERT_EQ(big.kind(), FormulaKind::And);
  ASSERT_EQ(big.operands().size(), 20u);
  const Formulas& parts = big.operands();
  // Under {x -> 0, y -> 1}: g(x), x, f(g(x),y), y.
  EXPECT_EQ(parts[4].left(), v("fg_a0"));
  EXPECT_EQ(parts[5], Not(v("a0")));
  EXPECT_EQ(parts[6].left(), v("ff_fg_a0_a1"));
  EXPECT_EQ(parts[7], v("a1"));
  EXPECT_EQ(parts[16], Or({v("fg_a0"), Not(v("ff_fg_a0_a0"))}));
  EXPECT_EQ(parts[19], Or({v("fg_a1"), Not(v("ff_fg_a1_a1"))}));

  // A variable on the left comes first; ground pairs have one assignment.
  EXPECT_EQ(gt_A(1, pair("x -> f(x)")).operands()[0], Not(v("a0")));
  EXPECT_EQ(gt_A(1, pair("c -> c")), And({Iff(v("fc"), T("c_")), And({v("fc"), Not(v("fc"))})}));
  EXPECT_EQ(geq_A(2, pair("x -> x")),
            And({Not(FVar("v_2_a0")), FVar("v_2_a1"), Or({FVar("v_2_a0"), Not(FVar("v_2_a0"))}),
                 Or({FVar("v_2_a1"), Not(FVar("v_2_a1"))})}));
}

TEST(EncodingFinite, UnescapedNamesLetInstancesMeet) {
  // The constant "g_a0" and g(x) under {x -> 0} bind the same value variable.
  Formula f = geq_A(1, pair("g(x) -> g_a0"));
  EXPECT_EQ(f.operands()[0].left(), v("fg_a0"));
  EXPECT_EQ(f.operands()[2], Iff(v("fg_a0"), T("g_a0_")));
}

TEST(EncodingFinite, InstanceConstraintsAreSharedBetweenComparisons) {
  // The same ground instance in two comparisons gets one constraint node; an
  // instance whose name meets another's keeps its own constraint.
  const Formula a = gt_A(1, pair("f(x) -> x")).operands()[0];
  const Formula b = geq_A(1, pair("g(f(x)) -> x")).operands()[1];
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.id(), b.id());
  EXPECT_EQ(geq_A(1, pair("f_a0 -> f(x)")).operands()[0], Iff(v("ff_a0"), T("f_a0_")));
}

// What the formulas mean, checked against the decoded algebra under every
// table of a binary g, a unary f and a constant c in instance 1: 2^7 models,
// model b giving table variable j the bit j of b.
const Term::Signature tableSignature{{"g", 2}, {"f", 1}, {"c", 0}};
const std::vector<std::string> tableVariables{"fA_1_g_0_0", "fA_1_g_0_1", "fA_1_g_1_0", "fA_1_g_1_1",
                                              "fA_1_f_0",   "fA_1_f_1",   "fA_1_c_"};

Assignment::Pairs tables(unsigned bits) {
  Assignment::Pairs m;
  for (std::size_t j = 0; j < tableVariables.size(); ++j) m.emplace_back(tableVariables[j], bits >> j & 1);
  return m;
}

std::string describe(const Finite::FiniteAlgebra& a) {
  std::string out;
  for (const auto& [f, graph] : a.interpretations)
    for (const auto& [args, value] : graph) {
      out += ' ';
      out += f;
      for (std::int64_t b : args) out += std::to_string(b);
      out += '=';
      out += std::to_string(value);
    }
  return out;
}

// The variables of f other than the table variables: the values of ground
// instances, which the solver chooses.
std::vector<std::string> instanceVariables(const Formula& f) {
  auto [ints, bools] = variables(f);
  EXPECT_TRUE(ints.empty());
  std::vector<std::string> out;
  for (const std::string& v : bools)
    if (std::find(tableVariables.begin(), tableVariables.end(), v) == tableVariables.end()) out.push_back(v);
  return out;
}

// In how many ways the instance variables can be chosen so that f holds
// under the tables: every way is tried.
int completions(const Formula& f, const Assignment::Pairs& tables, const std::vector<std::string>& instances) {
  int count = 0;
  for (unsigned bits = 0; bits < 1u << instances.size(); ++bits) {
    Assignment::Pairs m = tables;
    for (std::size_t i = 0; i < instances.size(); ++i) m.emplace_back(instances[i], bits >> i & 1);
    count += evalFormula(Assignment(std::move(m)), f);
  }
  return count;
}

// The encoding is exact: under given tables the defining constraints leave
// exactly one choice of the instance values, the true ones, and the formula
// can be satisfied exactly when the decoded algebra orients the pair (which
// Finite decides by evaluating both terms under every assignment). So the
// number of completions must be 1 when the comparison holds and 0 when it
// does not; a free or wrongly tied instance value would let the solver
// claim a comparison that fails. Each row meets both outcomes (> against a
// variable never holds on {0,1}, so those rows do through = and >=).
TEST(EncodingFinite, ComparisonsMeanWhatTheDecodedAlgebraSays) {
  const char* const rows[] = {
      "f(x) -> x", "x -> f(x)", "f(f(x)) -> f(x)", "g(x,y) -> g(y,x)", "g(x,x) -> x",    "f(x) -> f(y)",
      "x -> c",    "c -> f(c)", "g(f(c),c) -> c",  "g(c,x) -> f(x)",   "g(f(x),x) -> x",
  };
  struct Comparison {
    const char* name;
    Formula (*encode)(std::int64_t, const Rule::Rule&);
    bool (*holds)(const Finite::FiniteAlgebra&, const Term::Term&, const Term::Term&);
  };
  const Comparison comparisons[] = {
      {"=", eq_A, Finite::eq_A}, {">=", geq_A, Finite::geq_A}, {">", gt_A, Finite::gt_A}};
  for (const char* row : rows) {
    const Rule::Rule p = pair(row);
    bool seen[2] = {false, false};
    for (const Comparison& r : comparisons) {
      const Formula f = r.encode(1, p);
      const std::vector<std::string> instances = instanceVariables(f);
      ASSERT_LE(instances.size(), 8u) << row;  // keeps the search small
      for (unsigned bits = 0; bits < 1u << tableVariables.size(); ++bits) {
        const Assignment::Pairs m = tables(bits);
        const Finite::FiniteAlgebra a = decode_algebra(1, Assignment(m), tableSignature);
        const bool expected = r.holds(a, p.first, p.second);
        seen[expected] = true;
        const int found = completions(f, m, instances);
        if (found != (expected ? 1 : 0)) {
          ADD_FAILURE() << row << ": " << r.name << (expected ? " holds" : " fails") << " under" << describe(a)
                        << ", but " << found << " of the " << (1u << instances.size())
                        << " choices of the instance values satisfy the formula";
          break;
        }
      }
    }
    EXPECT_TRUE(seen[false] && seen[true]) << row;
  }
}

// Weak monotonicity and weak simplicity in a position, read off the table.
TEST(EncodingFinite, SymbolConstraintsMeanWhatTheDecodedTableSays) {
  struct Position {
    Symbol symbol;
    std::int64_t i;
  };
  const Position positions[] = {{{"g", 2}, 0}, {{"g", 2}, 1}, {{"f", 1}, 0}};
  for (const Position& at : positions) {
    const Formula monotone = weakly_monotone(1, at.symbol, at.i);
    const Formula simple = weakly_simple(1, at.symbol, at.i);
    ASSERT_TRUE(instanceVariables(monotone).empty() && instanceVariables(simple).empty());
    bool seen[2][2] = {};
    for (unsigned bits = 0; bits < 1u << tableVariables.size(); ++bits) {
      const Assignment m(tables(bits));
      const Finite::FiniteAlgebra a = decode_algebra(1, m, tableSignature);
      const Finite::Graph& table =
          std::find_if(a.interpretations.begin(), a.interpretations.end(), [&](const auto& e) {
            return e.first == at.symbol.first;
          })->second;
      auto value = [&](const Finite::Values& args) {
        for (const auto& [row, v] : table)
          if (row == args) return v;
        ADD_FAILURE() << "no row";
        return std::int64_t{-1};
      };
      // Monotone: raising position i from 0 to 1 never lowers the value.
      // Simple: the value is at least the argument in position i.
      bool isMonotone = true, isSimple = true;
      for (const auto& [args, v] : table) {
        Finite::Values raised = args;
        raised[at.i] = 1;
        isMonotone = isMonotone && value(raised) >= v;
        isSimple = isSimple && v >= args[at.i];
      }
      seen[0][isMonotone] = seen[1][isSimple] = true;
      EXPECT_EQ(evalFormula(m, monotone), isMonotone)
          << at.symbol.first << " in position " << at.i << ":" << describe(a);
      EXPECT_EQ(evalFormula(m, simple), isSimple)
          << at.symbol.first << " in position " << at.i << ":" << describe(a);
    }
    for (const auto& outcomes : seen)
      EXPECT_TRUE(outcomes[false] && outcomes[true]) << at.symbol.first << " " << at.i;
  }
}

}  // namespace
}  // namespace ovrin::EncodingFinite
