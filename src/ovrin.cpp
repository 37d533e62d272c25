#include <iostream>

#include "util/Stack.hpp"

int main() {
  return ovrin::runWithLargeStack([] {
    std::cout << "ovrin: the prover is not yet assembled; run the tests instead.\n";
    return 0;
  });
}
