#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "parse/Parse.hpp"
#include "smt/SMT.hpp"
#include "smt/SMTText.hpp"

namespace ovrin::SMT {

// Running the solver. The command names its executable, looked up on PATH
// when it holds no "/"; it is started without a shell with the one argument
// "/dev/stdin", given the input on a pipe and read on another; its standard
// error is ours. It is never waited for and has no time limit.

// Declares the formula's integer variables, then its Boolean ones (each in
// order of first occurrence), asserts it, checks it and asks for the values
// of all its variables: no model when the solver answers unsat, else the
// model, whose names a lookup unescapes.
std::optional<Assignment> sat(const std::string& command, const Formula& f);

// Runs the solver on the commands. An answer that cannot be read is echoed
// on standard output after the input (each followed by a line feed) and ends
// the run with its parse error.
std::optional<Assignment> run(const std::string& command, const std::vector<Command>& commands);

// The standard output of a solver, read only as far as a reader looks; the
// pipe is closed when this is dropped.
class SolverOutput {
 public:
  SolverOutput(const std::string& command, int fd);
  SolverOutput(const SolverOutput&) = delete;
  SolverOutput& operator=(const SolverOutput&) = delete;
  ~SolverOutput();

  Parse::Input& text() { return text_; }

 private:
  int fd_;
  Parse::Input text_;
};

// Starts the solver, writes its input as `writeInput` produces it (the text
// is never held whole), closes the input and hands back the output. A solver
// that cannot be started, or that stops reading, ends the run.
std::unique_ptr<SolverOutput> execute(const std::string& command, const std::function<void(Sink&)>& writeInput);

}  // namespace ovrin::SMT
