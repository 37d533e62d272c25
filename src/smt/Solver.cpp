#include "smt/Solver.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "smt/SMTAnswer.hpp"
#include "util/Fatal.hpp"

extern char** environ;

namespace ovrin::SMT {

namespace {

[[noreturn]] void systemError(const std::string& who, const char* call, int error) {
  fatal(who + ": " + call + ": " + std::strerror(error));
}

// Hands each chunk to write(2) until all of it is taken; a failed write ends
// the run (a solver that stopped reading gives EPIPE here).
class DescriptorSink final : public Sink {
 public:
  DescriptorSink(int fd, std::string who) : fd_(fd), who_(std::move(who)) {}

 private:
  void drain(std::string_view chunk) override {
    while (!chunk.empty()) {
      ssize_t n = ::write(fd_, chunk.data(), chunk.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        systemError(who_, "write", errno);
      }
      chunk.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  int fd_;
  std::string who_;
};

// A solver that ends before it has read its input must give a write error,
// not a death by SIGPIPE; so the signal is ignored from the first solver on.
void ignoreBrokenPipes() {
  static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
  (void)ignored;
}

// Both ends close on exec, so no solver inherits a pipe of another, nor the
// write end of its own input (it would never see the input end).
void makePipe(const std::string& command, int ends[2]) {
  if (::pipe2(ends, O_CLOEXEC) != 0) systemError(command, "pipe2", errno);
}

// The input, a blank line, the whole output and a line feed on standard
// output, after whatever the program has written there before.
void echo(const std::vector<Command>& commands, Parse::Input& output) {
  std::cout.flush();
  std::fflush(stdout);
  DescriptorSink out(STDOUT_FILENO, "standard output");
  // Rendered again rather than kept: the input can be hundreds of megabytes.
  showSMTInput(out, commands);
  out.put('\n');
  out.write(output.all());
  out.put('\n');
  out.flush();
}

}  // namespace

SolverOutput::SolverOutput(const std::string& command, int fd)
    : fd_(fd), text_(Parse::Input::fromFileDescriptor(kAnswerSourceName, command + " output", fd)) {}

SolverOutput::~SolverOutput() { ::close(fd_); }

std::unique_ptr<SolverOutput> execute(const std::string& command, const std::function<void(Sink&)>& writeInput) {
  ignoreBrokenPipes();
  int input[2], output[2];
  makePipe(command, input);
  makePipe(command, output);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  // The solver starts with SIGPIPE at its default, whatever this process does
  // with it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::string argument = "/dev/stdin";
  char* argv[] = {const_cast<char*>(command.c_str()), argument.data(), nullptr};
  pid_t pid;
  int error = posix_spawnp(&pid, command.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) systemError(command, "posix_spawnp", error);
  ::close(input[0]);
  ::close(output[1]);

  auto result = std::make_unique<SolverOutput>(command, output[0]);
  {
    DescriptorSink in(input[1], command);
    writeInput(in);
    in.flush();
  }
  if (::close(input[1]) != 0 && errno != EINTR) systemError(command, "close", errno);
  return result;
}

std::optional<Assignment> run(const std::string& command, const std::vector<Command>& commands) {
  std::unique_ptr<SolverOutput> output = execute(command, [&commands](Sink& in) { showSMTInput(in, commands); });
  auto answer = parseSMTOutput(output->text());
  if (auto* error = std::get_if<Parse::ParseError>(&answer)) {
    echo(commands, output->text());
    fatal(Parse::render_parse_error(*error));
  }
  return std::move(std::get<std::optional<Assignment>>(answer));
}

std::optional<Assignment> sat(const std::string& command, const Formula& f) {
  auto [ints, bools] = variables(f);
  std::vector<Command> commands;
  commands.reserve(ints.size() + bools.size() + 3);
  for (const std::string& x : ints) commands.push_back(DeclareInt(x));
  for (const std::string& p : bools) commands.push_back(DeclareBool(p));
  commands.push_back(Assert(f));
  commands.push_back(CheckSat());
  std::vector<std::string> names = std::move(ints);
  names.insert(names.end(), bools.begin(), bools.end());
  commands.push_back(GetValue(std::move(names)));
  return run(command, commands);
}

}  // namespace ovrin::SMT
