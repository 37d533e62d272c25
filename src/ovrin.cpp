/*
 * Runs the prover's main on a large stack and returns its status.
 */
#include "prover/Main.hpp"
#include "util/Stack.hpp"

int main(int argc, char** argv) {
  return ovrin::runWithLargeStack([&] { return ovrin::Main::main(argc, argv); });
}
