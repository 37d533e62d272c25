/*
 * Test helpers that run programs as child processes and script the solver. runProgram starts a
 * program with posix_spawnp, sends its output streams to files in a fresh temporary directory and
 * reads them back once the child has ended. replayingSolver writes a shell script named z3 that
 * counts its starts in a file and, at each start, prints the matching prepared answer or passes
 * its input to the next z3 on the search path. recordedAnswer chooses between those two modes from
 * OVRIN_RECORD_ANSWERS. Every directory from temporaryDirectory is kept in a static list and
 * removed at normal exit.
 */
#include "support/Run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace ovrin::testing {

std::string temporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ovrin-test-XXXXXX").string();
  // mkdtemp creates the directory and rewrites the XXXXXX in place in pattern's own buffer, so
  // pattern then holds the path that was made.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  static std::vector<std::string> made;
  // The handler is registered only on the first call. Because made is constructed before that
  // registration, the handler runs while made still exists at exit.
  if (made.empty())
    std::atexit([] {
      for (const std::string& d : made) std::filesystem::remove_all(d);
    });
  made.push_back(pattern);
  return pattern;
}

std::string writeFile(const std::string& path, const std::string& contents) {
  // The stream is a temporary. A file that cannot be opened is left unwritten without any error,
  // and the path is still returned.
  std::ofstream(path, std::ios::binary) << contents;
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string sourcePath(const std::string& relative) { return std::string(OVRIN_SOURCE_DIR) + "/" + relative; }

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& searchFirst) {
  std::string dir = temporaryDirectory();
  std::string outPath = dir + "/out", errPath = dir + "/err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard input is /dev/null, and its stdout and stderr go to files that are
  // truncated and readable only by the owner.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  // argv points into program and args, which outlive the spawn, and argv[0] is the program as
  // named.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (searchFirst.empty() || std::string_view(*e).rfind("PATH=", 0) != 0) environment.emplace_back(*e);
  if (!searchFirst.empty()) {
    const char* path = std::getenv("PATH");
    environment.push_back("PATH=" + searchFirst + (path ? std::string(":") + path : ""));
  }
  std::vector<char*> envp;
  // envp points into the strings of environment, so environment must not change before the spawn.
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal is reported like a shell does it, so SIGSEGV (11) gives 139.
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Both files are read only after waitpid, so they hold everything the child wrote.
  return {readFile(outPath), readFile(errPath), code};
}

RunResult runOvrin(const std::vector<std::string>& args, const std::string& searchFirst) {
  return runProgram(OVRIN_BINARY, args, searchFirst);
}

// The answers are files answer-1, answer-2, ... beside the script, and the
// file "started" counts its starts. The input is read to its end first, as a
// real solver would: the program writes all of it before it reads a word.
// A start with a file record-K asks the real solver instead, the next "z3" on
// the search path after this directory, and puts its answer in answer-K and,
// if the solver succeeded, by a rename (tests recording the same answer may
// run at once) in the file that record-K names.
std::string replayingSolver(const std::vector<SolverAnswer>& answers) {
  const std::string dir = temporaryDirectory();
  for (std::size_t k = 0; k < answers.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    // Answers are numbered from 1, as the script counts its starts. A recorded start gets a
    // record-K file holding the target path instead of an answer-K file.
    if (answers[k].recordIn.empty())
      writeFile(dir + "/answer-" + number, answers[k].text);
    else
      writeFile(dir + "/record-" + number, answers[k].recordIn);
  }
  // The count starts at 0, so the first start of the script reads answer-1.
  writeFile(dir + "/started", "0\n");
  const std::string script = writeFile(dir + "/z3",
                                       "#!/bin/sh\n"
                                       "cd '" +
                                           dir +
                                           "' || exit 1\n"
                                           "k=$(( $(cat started) + 1 ))\n"
                                           "echo $k > started\n"
                                           "if [ -f record-$k ]; then\n"
                                           "  target=$(cat record-$k)\n"
                                           "  PATH=${PATH#*:} z3 \"$@\" > answer-$k &&\n"
                                           "    cp answer-$k \"$target.$$\" && mv \"$target.$$\" \"$target\"\n"
                                           "else\n"
                                           "  cat > /dev/null\n"
                                           "fi\n"
                                           "if [ -f answer-$k ]; then cat answer-$k; "
                                           "else echo \"replaying solver: no answer $k\" >&2; fi\n");
  // Only the owner may read, write or run the script, and the execute bit is what lets it be
  // started as z3.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return dir;
}

std::size_t solverStarts(const std::string& directory) {
  // A missing or empty counter file gives an empty text, and stoul then throws.
  return static_cast<std::size_t>(std::stoul(readFile(directory + "/started")));
}

SolverAnswer recordedAnswer(const std::string& name) {
  const std::string path = sourcePath("tests/prover/answers/" + name + ".txt");
  const char* record = std::getenv("OVRIN_RECORD_ANSWERS");
  // Any value other than exactly "1" reads the kept file. If that file is absent, the answer text
  // is empty.
  if (record == nullptr || std::string_view(record) != "1") return readFile(path);
  SolverAnswer answer("");
  answer.recordIn = path;
  return answer;
}

}  // namespace ovrin::testing
