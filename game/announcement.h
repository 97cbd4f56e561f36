// What a player who cannot see the window is told after a change that a sighted player takes in
// at a glance: the throw, a scored category with the totals, the end of the game, the tally. The
// texts are built from what the window shows, in its own captions, for any front end to say.
#pragma once

#include "events.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorbin {

class Form1;

// The values of the window that a text compares with what they were before an event.
struct Glance {
    std::string bonus;       // the caption of Label1(BonusRow), "NO" or "SI"
    std::int16_t throws = 0; // C2
    std::int16_t turns = 0;  // cont

    static Glance of(const Form1& form);
};

// The sentences said after `source`'s event of `type` (of member `index`), from what the window
// shows now and `before` the event, in the order they are said; none when the event changed
// nothing that is said this way:
//   after a throw            "LANCIO n: a, b, c, d, e"
//   after a scored category  "CATEGORY: s, GIOCATORE: t[, COMPUTER: c][, BONUS: SI]"
//   and after the last one   "FINE ROUND, GIOCATORE: t, TRAGUARDO: g" (or "COMPUTER: c")
//   after ENTRA, NUOVA PARTITA "VINTE: w, PERSE: l"
std::vector<std::string> announcementsAfter(const Form1& form, const Glance& before, Source source, EventType type,
                                            int index);

// The sentences as one text, each ended by ". " but the last.
std::string joinedAnnouncement(const std::vector<std::string>& sentences);

} // namespace quorbin
