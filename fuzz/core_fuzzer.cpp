// libFuzzer target: any sequence of the form's events, with any random values, through the
// core's event entry, the invariants checked after each event.
#include "eventstream.h"
#include "invariants.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorbin;
    fuzz::ByteReader in(data, size);
    QueueRandom random;
    Form1 form(random);
    form.deliver(Source::Form1, EventType::Load);
    int events = 0;
    while (!in.atEnd()) {
        fuzz::Step step{};
        if (!fuzz::readStep(in, random, step))
            continue;
        form.deliver(step.source, step.type, step.index, step.mouse);
        ++events;
        const auto broken = test::brokenInvariants(form);
        if (!broken.empty()) {
            std::fprintf(stderr, "after event %d (source %d, index %d): %s\n", events, int(step.source), step.index,
                         broken.front().c_str());
            std::abort();
        }
    }
    return 0;
}
