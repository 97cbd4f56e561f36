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
//   and after the last one   "FINE ROUND, TRAGUARDO: g, " and SUPERATO, RAGGIUNTO or NON RAGGIUNTO,
//                            or "FINE ROUND, COMPUTER: c, " and IN VANTAGGIO DI d, IN SVANTAGGIO DI d
//                            or PAREGGIO
//   after ENTRA, NUOVA PARTITA "VINTE: w, PERSE: l"
// and after a press that does nothing, what it lacks:
//   LANCIO with no die marked after a throw           NoDieMarked
//   a die after the third throw                       NoThrowLeft
//   a category before the turn's first throw          ThrowFirst
//   a category still open once the game is over       GameOver
std::vector<std::string> announcementsAfter(const Form1& form, const Glance& before, Source source, EventType type,
                                            int index);

inline constexpr const char* NoDieMarked = "NESSUN DADO SEGNATO";
inline constexpr const char* NoThrowLeft = "NESSUN LANCIO RIMASTO";
inline constexpr const char* ThrowFirst = "PRIMA IL LANCIO";
inline constexpr const char* GameOver = "PARTITA FINITA";

// What a control's description adds to its name, for a reader to say with it on the focus and
// when asked where the focus is; "" for none:
//   LANCIO         after a throw, that throw's text: "LANCIO 2: 3, 3, 5, 1, 6"
//   NUOVA PARTITA  while it would count the game: "LA PARTITA IN CORSO CONTA COME PERSA" (or
//                  VINTA), and once the game is over "LA PARTITA FINITA CONTA COME VINTA" (or PERSA)
std::string descriptionOf(const Form1& form, Source source);

// The sentences as one text, each ended by ". " but the last.
std::string joinedAnnouncement(const std::vector<std::string>& sentences);

} // namespace quorbin
