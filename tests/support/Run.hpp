#pragma once

#include <string>
#include <vector>

namespace ovrin::testing {

struct RunResult {
  std::string out;
  std::string err;
  int status;  // exit status, or 128 + signal number
};

// Runs a program with the given arguments (no shell), standard input from
// /dev/null, and collects both output streams and the exit status.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args);

// Runs the built `ovrin` executable.
RunResult runOvrin(const std::vector<std::string>& args);

// A fresh empty directory for the files of one test, removed at exit.
std::string temporaryDirectory();

// Writes a file and returns its path.
std::string writeFile(const std::string& path, const std::string& contents);

// The whole contents of a file; empty when it cannot be read.
std::string readFile(const std::string& path);

// The path of a file below the source tree, e.g. "examples/foo.ari".
std::string sourcePath(const std::string& relative);

}  // namespace ovrin::testing
