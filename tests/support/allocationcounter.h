// Counts every heap allocation of the program that links it: its global operator new counts.
#pragma once

namespace quorbin::test {

// How many times operator new has run in this process.
long long allocationCount();

// How many of the blocks that operator new gave are not yet deleted.
long long liveAllocations();

} // namespace quorbin::test
