// What the files of the web core's C interface share: the running game, the text the last call
// that returns text gave back, and the model's JSON fields.
#pragma once

#include "controltable.h"
#include "form1.h"
#include "jsonwriter.h"
#include "randomsource.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorbin::webcore {

struct Game {
    explicit Game(bool scripted)
        : scripted(scripted),
          form(scripted ? static_cast<RandomSource&>(queue) : static_cast<RandomSource&>(clock))
    {
        if (!scripted)
            clock.seed(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())
                       ^ std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
    }
    bool scripted;
    QueueRandom queue;
    ClockRandom clock;
    Form1 form;
};

extern std::unique_ptr<Game> game;
extern std::string text; // what the last call that returns text gave back

const std::vector<ControlEntry>& table();

// A member of the object open in `w`. A flag is written as 0 or 1, as the page has always read it.
void field(JsonWriter& w, std::string_view name, long long value);
void field(JsonWriter& w, std::string_view name, std::string_view value);

} // namespace quorbin::webcore
