// The game core as the web page sees it: one Form1 with a scripted or clock-seeded source of dice,
// its model as JSON, and the page's input turned into the form's events through Form1::deliver,
// which applies the reach rule.
#include "core.h"
#include "coregame.h"

#include "accessible.h"
#include "announcement.h"
#include "controlframe.h"
#include "form1.h"
#include "jsonwriter.h"
#include "keytable.h"
#include "nextchoice.h"
#include "reach.h"
#include "sliderscale.h"
#include "taborder.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace quorbin {
namespace {

using namespace webcore;

std::string spoken; // what the last click gives a screen reader to say, one sentence a line,
                    // in the desktop's words
int focusNext = -1; // the control the last click moves the keyboard's focus to, or -1

// The properties each kind keeps, and the picture it shows.
void properties(JsonWriter& out, const Frame* c)
{
    field(out, "back", c->BackColor);
    field(out, "visible", c->Visible);
}
void properties(JsonWriter& out, const CommandButton* c)
{
    field(out, "caption", c->Caption);
    field(out, "enabled", c->Enabled);
    field(out, "back", c->BackColor);
    field(out, "pointer", c->MousePointer);
    field(out, "picture", int(c->Picture));
    field(out, "tip", c->ToolTipText);
}
void properties(JsonWriter& out, const Label* c)
{
    field(out, "caption", c->Caption);
    field(out, "fore", c->ForeColor);
    field(out, "visible", c->Visible);
    field(out, "back", c->BackColor);
}
void properties(JsonWriter& out, const PictureBox* c)
{
    field(out, "picture", int(c->Picture));
    field(out, "face", faceShown(c->Picture));
    field(out, "back", c->BackColor);
    field(out, "pointer", c->MousePointer);
    field(out, "visible", c->Visible);
}
void properties(JsonWriter& out, const OptionButton* c)
{
    field(out, "caption", c->Caption);
    field(out, "value", c->Value);
}
void properties(JsonWriter& out, const Timer* c)
{
    field(out, "interval", c->Interval);
    field(out, "enabled", c->Enabled);
}

// A rectangle as [left, top, width, height].
void rectangle(JsonWriter& w, std::string_view name, const PixelRect& r)
{
    w.key(name).beginArray().integer(r.left).integer(r.top).integer(r.width).integer(r.height).endArray();
}

// Where a button, a label or an option button `r` in size puts its caption and an option button
// its mark, in its own pixels.
void frameOf(JsonWriter& w, const ControlEntry& e, const PixelRect& r)
{
    if (std::holds_alternative<CommandButton*>(e.control))
        rectangle(w, "textArea", buttonTextArea(r.width, r.height));
    else if (std::holds_alternative<Label*>(e.control))
        rectangle(w, "textArea", labelTextArea(r.width, r.height, e.placement.bordered));
    else if (std::holds_alternative<OptionButton*>(e.control)) {
        rectangle(w, "textArea", optionTextArea(r.width, r.height));
        rectangle(w, "mark", optionMark(r.height));
    }
}

// What a screen reader is told of control `n` and where Tab stops at it (-1 for nowhere): its
// name, LANCIO's and NUOVA PARTITA's description, a die's check, a slider's range and value in
// points.
void accessibleProperties(JsonWriter& out, int n, const std::vector<int>& stops)
{
    const ControlEntry& e = table()[std::size_t(n)];
    field(out, "accessibleName", accessibleName(table(), n));
    if (e.source && (*e.source == Source::Command1 || *e.source == Source::Command5))
        field(out, "accessibleDescription", descriptionOf(game->form, *e.source));
    if (const auto* die = std::get_if<PictureBox*>(&e.control))
        field(out, "checked", isDrawnMarked(**die));
    if (isSliderTrack(table(), n)) {
        const SliderRange range = sliderRange(table(), n);
        out.key("slider").beginArray().integer(range.minimum).integer(range.maximum);
        out.integer(sliderValue(table(), n)).endArray();
    }
    const auto stop = std::find(stops.begin(), stops.end(), n);
    field(out, "tabStop", stop == stops.end() ? -1 : stop - stops.begin());
}

} // namespace
} // namespace quorbin

using namespace quorbin;
using namespace quorbin::webcore;

namespace quorbin::webcore {

std::unique_ptr<Game> game;
std::string text;

void field(JsonWriter& w, std::string_view name, long long value) { w.key(name).integer(value); }
void field(JsonWriter& w, std::string_view name, std::string_view value) { w.key(name).string(value); }

const std::vector<ControlEntry>& table() { return game->form.controls(); }

} // namespace quorbin::webcore

extern "C" {

// A fresh window, loaded: dice from the clock, or with `scripted` from quorbin_rand's queue.
EMSCRIPTEN_KEEPALIVE void quorbin_start(int scripted)
{
    game = std::make_unique<Game>(scripted != 0);
    game->form.deliver(Source::Form1, EventType::Load);
}

// The model now: each control's properties, its rectangle in its container and in the window,
// whether a player sees it and whether a click at its centre reaches it.
EMSCRIPTEN_KEEPALIVE const char* quorbin_model()
{
    const std::vector<int> stops = tabStops(table());
    JsonWriter w;
    w.beginArray();
    for (std::size_t n = 0; n < table().size(); ++n) {
        const ControlEntry& e = table()[n];
        const int i = int(n);
        const PixelRect r = windowRect(table(), i);
        const PixelRect c = e.parent >= 0 ? windowRect(table(), e.parent) : PixelRect{};
        w.beginObject();
        field(w, "n", i);
        std::visit([&w](const auto* control) { properties(w, control); }, e.control);
        w.key("rect").beginArray().integer(r.left - c.left).integer(r.top - c.top);
        w.integer(r.width).integer(r.height).endArray();
        w.key("at").beginArray().integer(r.left).integer(r.top).endArray();
        frameOf(w, e, r);
        field(w, "shown", visibleWithContainers(table(), i));
        field(w, "seen", isSeen(table(), i));
        field(w, "reach", reachesAtCentre(table(), i));
        accessibleProperties(w, i, stops);
        w.endObject();
    }
    text = w.endArray().take();
    return text.c_str();
}

// The control in front at window pixel (x, y), or -1.
EMSCRIPTEN_KEEPALIVE int quorbin_front(int x, int y) { return frontAt(table(), x, y); }

// A click on control `n`: its event, delivered; returns whether a handler ran.
EMSCRIPTEN_KEEPALIVE int quorbin_click(int n)
{
    if (n < 0 || n >= int(table().size()))
        return 0;
    const ControlEntry& e = table()[std::size_t(n)];
    if (!e.source || eventOf(*e.source) != EventType::Click)
        return 0;
    const Glance before = Glance::of(game->form);
    spoken.clear();
    focusNext = -1;
    if (!game->form.deliver(*e.source, EventType::Click, e.index))
        return 0;
    for (const std::string& sentence : announcementsAfter(game->form, before, *e.source, EventType::Click, e.index))
        spoken += (spoken.empty() ? "" : "\n") + sentence;
    const std::string next = focusAfter(game->form, *e.source, EventType::Click);
    focusNext = next.empty() ? -1 : findControl(table(), next);
    return 1;
}

// The left button let go at window pixel (x, y) after a press on control `n`: a click on it where
// the point is still inside it. Returns whether a handler ran.
EMSCRIPTEN_KEEPALIVE int quorbin_release(int n, int x, int y)
{
    if (n < 0 || n >= int(table().size()) || !windowRect(table(), n).contains(x, y))
        return 0;
    return quorbin_click(n);
}

// The sentences of the last click, one a line; "" for none.
EMSCRIPTEN_KEEPALIVE const char* quorbin_spoken() { return spoken.c_str(); }

// The control the last click moves the keyboard's focus to, where the focus is in the window;
// -1 where it stays.
EMSCRIPTEN_KEEPALIVE int quorbin_focus_next() { return focusNext; }

// A press of `button` (1 left, 2 right, 4 middle) at (x, y) pixels of control `n`, X and Y
// passed on in twips.
EMSCRIPTEN_KEEPALIVE int quorbin_press(int n, int button, int shift, double x, double y)
{
    if (n < 0 || n >= int(table().size()))
        return 0;
    const ControlEntry& e = table()[std::size_t(n)];
    spoken.clear();
    focusNext = -1;
    if (!e.source || eventOf(*e.source) != EventType::MouseDown)
        return 0;
    const MouseArgs args{std::int16_t(button), std::int16_t(shift), float(x * TwipsPerPixel), float(y * TwipsPerPixel)};
    return game->form.deliver(*e.source, EventType::MouseDown, 0, args);
}

// The hint timer's tick.
EMSCRIPTEN_KEEPALIVE int quorbin_tick() { return game->form.deliver(Source::Timer1, EventType::Timer); }

// The timer's interval in milliseconds while it is enabled, else 0.
EMSCRIPTEN_KEEPALIVE int quorbin_timer()
{
    return game->form.Timer1.Enabled ? std::max(1, game->form.Timer1.Interval) : 0;
}

// Whether a game is under way, which leaving the page would lose.
EMSCRIPTEN_KEEPALIVE int quorbin_in_progress() { return game->form.gameInProgress() ? 1 : 0; }

// A slider's key on the slider whose track is `track`: the press a mouse gives at the pixel of
// the value the key moves it to, to whatever lies in front there (the fill from the track's left
// edge). Returns whether a handler ran; 0 where the key leaves the value as it is.
EMSCRIPTEN_KEEPALIVE int quorbin_slider_key(int track, int key)
{
    if (!isSliderTrack(table(), track) || key < 0 || key > int(SliderKey::End))
        return 0;
    const std::optional<WindowPoint> at = sliderKeyPoint(table(), track, SliderKey(key));
    const int front = at ? frontAt(table(), at->x, at->y) : -1;
    if (front < 0)
        return 0;
    const PixelRect f = windowRect(table(), front);
    return quorbin_press(front, mouse::Left, 0, at->x - f.left, at->y - f.top);
}

// What key number `key` (enums.Key) does with control `focused` (-1 for none) holding the focus,
// by the table of keys: -1 for nothing, else what it does (enums.KeyDoes), the control it acts on
// times 256 and the slider's step times 65536, added.
EMSCRIPTEN_KEEPALIVE int quorbin_key(int focused, int key)
{
    const std::vector<std::string_view>& keys = keyNames();
    if (key < 0 || key >= int(keys.size()))
        return -1;
    const std::optional<KeyAction> action = keyAction(table(), focused, keys[std::size_t(key)]);
    return action ? int(action->does) + action->control * 256 + int(action->step) * 65536 : -1;
}
}
