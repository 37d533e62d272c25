#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ovrin::testing {

struct RunResult {
  std::string out;
  std::string err;
  int status;  // exit status, or 128 + signal number
};

// Runs a program with the given arguments (no shell), standard input from
// /dev/null, and collects both output streams and the exit status. A
// non-empty searchFirst is put in front of the program's search path (the
// program itself is found on the caller's).
RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& searchFirst = "");

// Runs the built `ovrin` executable.
RunResult runOvrin(const std::vector<std::string>& args, const std::string& searchFirst = "");

// One answer of the replaying solver below: a text to give, or, when the
// answers are being recorded, the file in which to keep what the real solver
// answers at that start.
struct SolverAnswer {
  SolverAnswer(std::string text) : text(std::move(text)) {}
  SolverAnswer(const char* text) : text(text) {}
  std::string text;
  std::string recordIn;  // not empty: ask the real solver, keep its answer here
};

// A stand-in for the solver in whole runs of the program, which starts the
// command "z3" found on its search path once for every candidate it tries: a
// script "z3" in a fresh directory that reads its whole input and answers its
// k-th start with the k-th of the given answers (an answer missing is
// reported on standard error, and nothing is answered). Gives the directory,
// to be put first on the search path.
std::string replayingSolver(const std::vector<SolverAnswer>& answers);

// How often the replaying solver in that directory has been started.
std::size_t solverStarts(const std::string& directory);

// A model for the replaying solver: the real solver's answer to one formula
// of the program, kept in tests/prover/answers/NAME.txt. It has to be
// recorded again when an encoding renames its variables: with
// OVRIN_RECORD_ANSWERS=1 in the environment (./dev.sh record-answers) the
// replaying solver hands the program's input at that start to the real `z3`,
// gives its answer and writes it to the file, so the files are made from
// exactly the inputs the tests send.
SolverAnswer recordedAnswer(const std::string& name);

// A fresh empty directory for the files of one test, removed at exit.
std::string temporaryDirectory();

// Writes a file and returns its path.
std::string writeFile(const std::string& path, const std::string& contents);

// The whole contents of a file; empty when it cannot be read.
std::string readFile(const std::string& path);

// The path of a file below the source tree, e.g. "examples/foo.ari".
std::string sourcePath(const std::string& relative);

}  // namespace ovrin::testing
