// Reading large problem files: a 10 MB problem made of many small systems in
// the style of real ones, and one term nested 100,000 levels deep.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "rewriting/ARIParser.hpp"
#include "util/Stack.hpp"

namespace {

using namespace ovrin;

struct Symbol {
  std::string name;
  int arity;
};

// A random term over the block's symbols and a few variables.
void appendTerm(std::string& out, std::mt19937& random, const std::vector<Symbol>& symbols, int depth) {
  static const char* variables[] = {"x", "y", "z", "x'", "ys", "n"};
  const Symbol& s = symbols[random() % symbols.size()];
  if (depth == 0 || s.arity == 0 || random() % 4 == 0) {
    if (random() % 2 == 0) {
      out += variables[random() % 6];
    } else {
      // A constant: the block's first symbols have arity 0.
      out += symbols[random() % 2].name;
    }
    return;
  }
  out += '(';
  out += s.name;
  for (int i = 0; i < s.arity; ++i) {
    out += ' ';
    appendTerm(out, random, symbols, depth - 1);
  }
  out += ')';
}

// Systems of declarations and rules with conditions, in the style of the
// large systems of real problems, until the text has `size` bytes; then the
// query.
std::string problemText(std::size_t size) {
  std::mt19937 random(20240601);
  std::string out = "; generated\n(format CTRS oriented :problem infeasibility)\n";
  for (int system = 0; out.size() < size; ++system) {
    // The first two symbols are the constants that appendTerm uses.
    std::vector<Symbol> symbols = {{"nil", 0}, {"0", 0},   {"true", 0}, {"false", 0}, {"s", 1},
                                   {"p", 1},   {"not", 1}, {"cons", 2}, {"plus", 2},  {"times", 2},
                                   {"le", 2},  {"eq", 2},  {"app", 2},  {"ite", 3},   {"fold", 3}};
    // Appended rather than "_" + ...: that form trips GCC's false -Wrestrict
    // report at -O3.
    std::string suffix = "_";
    suffix += std::to_string(system);
    for (Symbol& s : symbols) s.name += suffix;
    out += "; system " + std::to_string(system) + "\n";
    for (const Symbol& s : symbols) out += "(fun " + s.name + " " + std::to_string(s.arity) + ")\n";
    for (int rule = 0; rule < 60; ++rule) {
      out += "(rule ";
      appendTerm(out, random, symbols, 3);
      out += ' ';
      appendTerm(out, random, symbols, 3);
      for (int c = static_cast<int>(random() % 3); c > 0; --c) {
        out += "\n  (= ";
        appendTerm(out, random, symbols, 2);
        out += ' ';
        appendTerm(out, random, symbols, 2);
        out += ')';
      }
      out += ")\n";
    }
  }
  return out + "(infeasible? (= (s_0 x) (cons_0 x y)))\n";
}

std::string writeTemporary(const std::string& text) {
  char path[] = "/tmp/ovrin-bench-XXXXXX";
  int fd = ::mkstemp(path);
  ::close(fd);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void readFile(benchmark::State& state, const std::string& text) {
  std::string path = writeTemporary(text);
  for (auto _ : state) {
    auto result = ARIParser::readARI(path);
    if (!std::holds_alternative<INF::INFProblem>(result)) state.SkipWithError("not accepted");
    // Freeing the problem is no part of reading it.
    state.PauseTiming();
    result = Parse::ParseError{};
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  std::remove(path.c_str());
}

void BM_ReadARI_10MB(benchmark::State& state) { readFile(state, problemText(10'000'000)); }
BENCHMARK(BM_ReadARI_10MB)->Unit(benchmark::kMillisecond);

void BM_ReadARI_Nested100000(benchmark::State& state) {
  const int depth = 100000;
  std::string text = "(format TRS :problem infeasibility)\n(infeasible? (= ";
  for (int i = 0; i < depth; ++i) text += "(f ";
  text += "x" + std::string(depth, ')') + " y))\n";
  readFile(state, text);
}
BENCHMARK(BM_ReadARI_Nested100000)->Unit(benchmark::kMillisecond);

}  // namespace

// Deep terms need the program's large stack.
int main(int argc, char** argv) {
  return ovrin::runWithLargeStack([&] {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  });
}
