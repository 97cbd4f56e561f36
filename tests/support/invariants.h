// What a Form1 promises between events, checked in one place for the fuzzer and the monkey test.
#pragma once

#include <string>
#include <vector>

namespace quorbin {
class Form1;
}

namespace quorbin::test {

// The promises that `form` breaks, each as a sentence; empty when every one holds.
std::vector<std::string> brokenInvariants(const Form1& form);

} // namespace quorbin::test
