#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "smt/Solver.hpp"
#include "support/Run.hpp"

namespace ovrin::SMT {
namespace {

using ::testing::ExitedWithCode;

// A death test runs its test once more in a new process. The directory of
// the test's files is named in the environment, so that the new process
// writes its solver scripts and its standard output where the test looks.
const std::string& testDirectory() {
  static const std::string dir = [] {
    constexpr const char* kVariable = "OVRIN_SOLVER_TEST_DIR";
    if (const char* inherited = std::getenv(kVariable)) return std::string(inherited);
    std::string made = testing::temporaryDirectory();
    ::setenv(kVariable, made.c_str(), 1);
    return made;
  }();
  return dir;
}

// A fake solver: a shell script, started by its absolute path.
std::string solver(const std::string& name, const std::string& body) {
  std::string path = testing::writeFile(testDirectory() + "/" + name, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
  return path;
}

// In a death test's process: standard output from here on goes to the file.
void stdoutTo(const std::string& path) {
  std::fflush(stdout);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ::dup2(fd, STDOUT_FILENO);
  ::close(fd);
}

// Integer variables are declared and asked for first, although p comes first.
const Formula kExample = Or({FVar("p"), Geq(Var("x"), Val(1))});
const std::string kExampleInput =
    "(declare-fun _x () Int)\n"
    "(declare-fun _p () Bool)\n"
    "(assert (or _p (>= _x 1)))\n"
    "(check-sat)\n"
    "(get-value (_x _p))\n";

// ---- the real solver ----

TEST(SMTSolver, RealSolverFindsAModelUnderTheOriginalNames) {
  const Formula f = And({Not(FVar("p q")), Geq(Var("x-1"), Val(3)), Gt(Val(5), Var("x-1")), FVar("f#")});
  std::optional<Assignment> m = sat("z3", f);
  ASSERT_TRUE(m);
  EXPECT_TRUE(evalFormula(*m, f));
  ASSERT_NE(m->find("x-1"), nullptr);
  EXPECT_EQ(*m->find("p q"), 0);
  EXPECT_EQ(*m->find("f#"), 1);
}

TEST(SMTSolver, RealSolverFindsNoModelForAContradiction) {
  EXPECT_FALSE(sat("z3", And({Gt(Var("x"), Val(1)), Gt(Val(1), Var("x"))})));
  EXPECT_FALSE(sat("z3", bottom()));
}

// ---- the exchange ----

// The solver gets exactly the text and the one argument /dev/stdin. (The
// script reads to the end of its input, so it also shows that the input is
// closed and that no copy of its write end stays open in the solver.)
TEST(SMTSolver, WritesTheCommandsToTheSolversStandardInput) {
  const std::string record = testDirectory() + "/input", args = testDirectory() + "/args";
  const std::string recorder = solver(
      "recorder", "printf '%s\\n' \"$#\" \"$1\" > '" + args + "'\ncat \"$1\" > '" + record + "'\necho unsat\n");
  struct Case {
    Formula formula;
    std::string input;
  };
  const Case cases[] = {
      {kExample, kExampleInput},
      {And({Geq(Var("y"), Var("x")), FVar("q"), Gt(Var("x"), Var("y")), FVar("q")}),
       "(declare-fun _y () Int)\n(declare-fun _x () Int)\n(declare-fun _q () Bool)\n"
       "(assert (and (>= _y _x) _q (> _x _y) _q))\n(check-sat)\n(get-value (_y _x _q))\n"},
      {top(), "(assert true)\n(check-sat)\n(get-value ())\n"},
      {bottom(), "(assert false)\n(check-sat)\n(get-value ())\n"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(sat(recorder, c.formula));
    EXPECT_EQ(testing::readFile(record), c.input);
    EXPECT_EQ(testing::readFile(args), "1\n/dev/stdin\n");
  }
}

TEST(SMTSolver, OnlyTheAnswerIsReadAndTheExitStatusIsIgnored) {
  struct Case {
    std::string output;
    std::optional<Assignment::Pairs> model;
  };
  const Case cases[] = {
      {"unsat\n(error \"line 5 column 10: model is not available\")\n", std::nullopt},
      {"sat\n((_x 7)\n (_p false)) trailing words\n", Assignment::Pairs{{"_x", 7}, {"_p", 0}}},
  };
  for (const Case& c : cases) {
    std::string answering = solver("answering", "cat > /dev/null\nprintf '" + c.output + "'\nexit 3\n");
    std::optional<Assignment> m = sat(answering, kExample);
    ASSERT_EQ(m.has_value(), c.model.has_value()) << c.output;
    if (c.model) {
      EXPECT_EQ(m->pairs(), *c.model);
      EXPECT_EQ(*m->find("x"), 7);
    }
  }
}

// ---- failures ----

// An answer that cannot be read: the input, a blank line, the whole output and
// a line feed on standard output, then the report.
TEST(SMTSolverDeathTest, AnUnreadableAnswerIsEchoedAndEndsTheRun) {
  struct Case {
    std::string output;
    std::string report;
  };
  const Case cases[] = {
      {"unknown\n", "\"(stdin)\" (line 1, column 1):\nunexpected \"k\"\nexpecting \"unsat\""},
      {"",
       "\"(stdin)\" (line 1, column 1):\nunexpected end of input\nexpecting white space, \"sat\" or \"unsat\""},
      {"sat\n((_x -5))\nthe rest, read for the echo\n",
       "\"(stdin)\" (line 2, column 6):\nunexpected \"-\"\n"
       "expecting space, white space, \"true\", \"false\", \"(\" or digit"},
  };
  const std::string out = testDirectory() + "/stdout";
  for (const Case& c : cases) {
    std::string answering = solver("answering", "cat > /dev/null\nprintf '" + c.output + "'\n");
    EXPECT_EXIT(
        {
          stdoutTo(out);
          sat(answering, kExample);
        },
        ExitedWithCode(1), ::testing::Eq("ovrin: " + c.report + "\n"));
    EXPECT_EQ(testing::readFile(out), kExampleInput + "\n" + c.output + "\n");
  }
}

// Not text at all: the run ends where the reader meets it, without the echo.
TEST(SMTSolverDeathTest, AnAnswerThatIsNotUtf8EndsTheRun) {
  const std::string out = testDirectory() + "/stdout";
  const std::string garbling = solver("garbling", "cat > /dev/null\nprintf 'sat\\n((_x \\377'\n");
  EXPECT_EXIT(
      {
        stdoutTo(out);
        sat(garbling, kExample);
      },
      ExitedWithCode(1),
      ::testing::Eq("ovrin: " + garbling + " output: the text is not valid UTF-8 (line 2, column 6)\n"));
  EXPECT_EQ(testing::readFile(out), "");
}

TEST(SMTSolverDeathTest, ASolverThatStopsReadingIsAWriteError) {
  const std::string out = testDirectory() + "/stdout";
  const std::string quitter = solver("quitter", "exit 0\n");
  // Megabytes of input: far more than a pipe holds.
  const Formula f = Geq(Var(std::string(std::size_t{4} << 20, 'v')), Val(0));
  EXPECT_EXIT(
      {
        stdoutTo(out);
        sat(quitter, f);
      },
      ExitedWithCode(1), "^ovrin: " + quitter + ": write: Broken pipe\n$");
  EXPECT_EQ(testing::readFile(out), "");
}

TEST(SMTSolverDeathTest, ASolverThatCannotBeStartedEndsTheRun) {
  const std::string out = testDirectory() + "/stdout";
  const std::string notExecutable = testing::writeFile(testDirectory() + "/plain", "#!/bin/sh\necho unsat\n");
  const std::pair<std::string, std::string> cases[] = {
      {"ovrin-no-such-solver", "ovrin-no-such-solver: posix_spawnp: No such file or directory"},
      {testDirectory() + "/missing", testDirectory() + "/missing: posix_spawnp: No such file or directory"},
      {notExecutable, notExecutable + ": posix_spawnp: Permission denied"},
  };
  for (const auto& [command, message] : cases) {
    EXPECT_EXIT(
        {
          stdoutTo(out);
          sat(command, kExample);
        },
        ExitedWithCode(1), ::testing::Eq("ovrin: " + message + "\n"));
    EXPECT_EQ(testing::readFile(out), "");
  }
}

}  // namespace
}  // namespace ovrin::SMT
