// Rendering speed of SMT-LIB text: a formula of about a million nodes shaped
// like the path-order and polynomial encodings (long variable names made of
// printed terms, nested conjunctions and disjunctions, comparisons of sums and
// conditional expressions), written into a sink that drops the text.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "smt/SMT.hpp"
#include "smt/SMTText.hpp"

namespace {

using namespace ovrin::SMT;

class DiscardSink final : public Sink {
 public:
  std::size_t bytes = 0;

 private:
  void drain(std::string_view chunk) override {
    benchmark::DoNotOptimize(chunk.data());
    bytes += chunk.size();
  }
};

// Printed terms over a small signature, as they appear inside variable names:
// each symbol applied to small terms, 5 to 20 characters long.
std::vector<std::string> printedTerms() {
  const std::vector<std::string> small = {"x", "y", "c", "f(x,c)", "g(x)", "h(y,x)"};
  std::vector<std::string> terms = small;
  for (const std::string& a : small) {
    terms.push_back("g(" + a + ")");
    for (const std::string& b : small) {
      terms.push_back("f(" + a + "," + b + ")");
      terms.push_back("h(" + b + "," + a + ")");
    }
  }
  return terms;
}

Formula buildFormula(std::size_t pairs) {
  std::vector<std::string> terms = printedTerms();
  Formulas conjuncts;
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::string& s = terms[i % terms.size()];
    const std::string& t = terms[(i * 31 + 17) % terms.size()];
    std::string st = s + "_" + t;
    Exp value = plus({Var("a0_1_" + s), times01(FVar("C1_0_" + st), Var("a_1_f_1_" + t)),
                      times01(FVar("C2_0_" + st), Var("a_1_g_1_" + s))});
    Formula compare = Or({And({FVar("G1_0_" + st), Gt(value, Var("v_1_" + t))}),
                          And({Not(FVar("G2_0_" + st)), Geq(value, Val(1)), FVar("S_1_f_g")}),
                          Iff(FVar("W_1_" + s), Not(FVar("G3_0_" + st)))});
    conjuncts.push_back(i % 4 == 0 ? Not(compare) : compare);
  }
  // Group the conjuncts into a few levels of nesting, as the encoders do per
  // rule and per condition.
  while (conjuncts.size() > 1) {
    Formulas grouped;
    for (std::size_t i = 0; i < conjuncts.size(); i += 8)
      grouped.push_back(
          And(Formulas(conjuncts.begin() + i, conjuncts.begin() + std::min(i + 8, conjuncts.size()))));
    conjuncts = std::move(grouped);
  }
  return conjuncts.front();
}

void BM_RenderFormula(benchmark::State& state) {
  Formula f = buildFormula(static_cast<std::size_t>(state.range(0)));
  const auto nodes = static_cast<double>(sizeFormula(f));
  DiscardSink sink;
  for (auto _ : state) {
    show(sink, f);
    sink.flush();
  }
  state.counters["nodes"] = nodes;
  state.counters["nodes/s"] = benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}

BENCHMARK(BM_RenderFormula)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
