// The fourteen events that reach the game logic: which control raises them and with what.
#pragma once

#include "category.h"

#include <cstdint>

namespace quorbin {

// Controls (or control arrays) that raise events.
enum class Source : std::uint8_t {
    Form1,    // load
    Timer1,   // tick
    Command1, // click: the roll button
    Pict,     // click, index 0..4: a die
    Option2,  // click, index 0..1: the face style
    Command4, // click, index 0..12: a category
    Option1,  // click, index 0..1: the opponent
    Command3, // click, index 0..1: "ENTRA"
    Label8,   // mouse down: the target slider's track
    Label9,   // mouse down: the target slider's fill
    Label17,  // mouse down: the strength slider's track
    Label18,  // mouse down: the strength slider's fill
    Command5, // click: "NUOVA PARTITA"
    Command6, // click: "EXIT"
};

inline constexpr int SourceCount = 14;

enum class EventType : std::uint8_t { Load, Timer, Click, MouseDown };

// Mouse buttons as the mouse-down handlers receive them.
namespace mouse {
inline constexpr std::int16_t Left = 1;
inline constexpr std::int16_t Right = 2;
inline constexpr std::int16_t Middle = 4;
} // namespace mouse

// Arguments of a mouse press; X and Y are in twips from the pressed label's top-left corner.
struct MouseArgs {
    std::int16_t Button = mouse::Left;
    std::int16_t Shift = 0;
    float X = 0;
    float Y = 0;
};

// How many members a source has (1 for a single control).
constexpr int memberCount(Source source)
{
    switch (source) {
    case Source::Pict: return 5;
    case Source::Command4: return CategoryCount;
    case Source::Option1:
    case Source::Option2:
    case Source::Command3: return 2;
    default: return 1;
    }
}

// The one event type that each source raises.
constexpr EventType eventOf(Source source)
{
    switch (source) {
    case Source::Form1: return EventType::Load;
    case Source::Timer1: return EventType::Timer;
    case Source::Label8:
    case Source::Label9:
    case Source::Label17:
    case Source::Label18: return EventType::MouseDown;
    default: return EventType::Click;
    }
}

} // namespace quorbin
