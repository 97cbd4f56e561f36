// The window as the page draws it, in one snapshot: the control table, the font roles' faces, the
// model, every picture's shapes and the enums by name. Built into the core that writes the page's
// first frame at build time, and into the driver's core, which compares the page with it; the
// players' core never sends it.
#include "snapshot.h"

#include "core.h"
#include "coregame.h"

#include "controlframe.h"
#include "fontface.h"
#include "keytable.h"
#include "scenejson.h"
#include "sliderscale.h"
#include "taborder.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quorbin {
namespace {

using namespace webcore;

const char* kindOf(const ControlRef& control)
{
    constexpr const char* kinds[] = {"frame", "button", "label", "picture", "option", "timer"};
    return kinds[control.index()];
}

// How a button, a label or an option button places its caption in its area: [across, down], in
// halves of the room it leaves.
void captionPlaceOf(JsonWriter& w, const ControlEntry& e)
{
    CaptionPlace place;
    if (std::holds_alternative<CommandButton*>(e.control))
        place = ButtonCaption;
    else if (std::holds_alternative<Label*>(e.control))
        place = labelCaption(e.placement.align);
    else if (std::holds_alternative<OptionButton*>(e.control))
        place = OptionCaption;
    else
        return;
    w.key("captionPlace").beginArray().integer(place.across).integer(place.down).endArray();
}

// One enum's members by name: "Name":{"Member":value,...}.
template <typename Value>
void names(JsonWriter& w, std::string_view name, std::initializer_list<std::pair<std::string_view, Value>> members)
{
    w.key(name).beginObject();
    for (const auto& [member, value] : members)
        w.key(member).integer(int(value));
    w.endObject();
}

} // namespace
} // namespace quorbin

using namespace quorbin;
using namespace quorbin::webcore;

extern "C" {

// The control table: what never changes while the page is open.
EMSCRIPTEN_KEEPALIVE const char* quorbin_table()
{
    // Each control's place among its container's controls as a reader meets them.
    std::vector<int> reading(table().size(), -1);
    for (int n = -1; n < int(table().size()); ++n) {
        const std::vector<int> children = readingOrder(table(), n);
        for (std::size_t k = 0; k < children.size(); ++k)
            reading[std::size_t(children[k])] = int(k);
    }
    JsonWriter w;
    w.beginArray();
    for (std::size_t n = 0; n < table().size(); ++n) {
        const ControlEntry& e = table()[n];
        const Placement& p = e.placement;
        w.beginObject();
        field(w, "n", int(n));
        field(w, "name", e.name);
        field(w, "kind", kindOf(e.control));
        field(w, "parent", e.parent);
        field(w, "source", e.source ? int(*e.source) : -1);
        field(w, "index", e.index);
        field(w, "font", int(p.font));
        field(w, "align", int(p.align));
        field(w, "bordered", p.bordered);
        field(w, "text", p.text);
        field(w, "background", p.background);
        field(w, "hand", p.hand);
        field(w, "keySlot", e.keySlot);
        field(w, "role", int(e.role));
        field(w, "title", e.title);
        field(w, "fill", e.fill);
        field(w, "caption", e.caption);
        field(w, "end", e.end);
        captionPlaceOf(w, e);
        field(w, "reading", reading[n]);
        // The keys of the whole window that press it, as aria-keyshortcuts lists them.
        std::string keys;
        for (const std::string_view key : shortcutKeys(table(), int(n)))
            keys += (keys.empty() ? "" : " ") + std::string(key);
        if (!keys.empty())
            field(w, "keys", keys);
        w.endObject();
    }
    text = w.endArray().take();
    return text.c_str();
}

// Every picture's shapes, for the page's painter.
EMSCRIPTEN_KEEPALIVE const char* quorbin_pictures()
{
    text = scene::serializeAll();
    return text.c_str();
}

// The faces of the font roles, by role: [heavy, pixel size, ascent, line height].
EMSCRIPTEN_KEEPALIVE const char* quorbin_fonts()
{
    JsonWriter w;
    w.beginArray();
    for (int role = 0; role <= int(FontRole::SansSerif10Bold); ++role) {
        const FontFace f = fontFace(FontRole(role));
        w.beginArray().integer(int(f.heavy)).integer(f.pixelSize).integer(f.ascent).integer(f.height).endArray();
    }
    text = w.endArray().take();
    return text.c_str();
}

// All the page draws from, in one object: {"table", "fonts", "model", "pictures", "enums"}. Its text is
// its own, since each part comes back in the text the others reuse.
EMSCRIPTEN_KEEPALIVE const char* quorbin_snapshot()
{
    static std::string all;
    JsonWriter w;
    w.beginObject();
    w.key("table").raw(quorbin_table());
    w.key("fonts").raw(quorbin_fonts());
    w.key("model").raw(quorbin_model());
    w.key("pictures").raw(quorbin_pictures());
    w.key("enums").raw(quorbin_enums());
    all = w.endObject().take();
    return all.c_str();
}

// The enums the page reads the table, the model and the fonts by, each member by its name, and
// the frame's edge colours and the option mark's lines.
EMSCRIPTEN_KEEPALIVE const char* quorbin_enums()
{
    using R = AccessibleRole;
    using F = FontRole;
    using K = SliderKey;
    JsonWriter w;
    w.beginObject();
    // clang-format off
    names<R>(w, "Role", {{"None", R::None}, {"Grouping", R::Grouping}, {"PushButton", R::PushButton},
        {"RadioButton", R::RadioButton}, {"CheckBox", R::CheckBox}, {"StaticText", R::StaticText},
        {"Slider", R::Slider}, {"Indicator", R::Indicator}});
    names<F>(w, "FontRole", {{"None", F::None}, {"ArialBlack8", F::ArialBlack8},
        {"ArialBlack10", F::ArialBlack10}, {"ArialBlack12", F::ArialBlack12}, {"SansSerif8Bold", F::SansSerif8Bold},
        {"SansSerif10Bold", F::SansSerif10Bold}});
    names<Align>(w, "Align", {{"Left", Align::Left}, {"Right", Align::Right}, {"Center", Align::Center}});
    names<std::int16_t>(w, "MouseButton",
        {{"Left", mouse::Left}, {"Right", mouse::Right}, {"Middle", mouse::Middle}});
    names<Artwork>(w, "Artwork",
        {{"Background", Artwork::Background}, {"Icon", Artwork::Icon}, {"HandPointer", Artwork::HandPointer}});
    names<std::int16_t>(w, "Pointer", {{"Default", DefaultPointer}, {"Custom", CustomPointer}});
    names<K>(w, "SliderKey", {{"Left", K::Left}, {"Right", K::Right}, {"Down", K::Down}, {"Up", K::Up},
        {"PageDown", K::PageDown}, {"PageUp", K::PageUp}, {"Home", K::Home}, {"End", K::End}});
    names<Colour>(w, "Edge", {{"Highlight", edgeColour::Highlight}, {"Light", edgeColour::Light},
        {"Shadow", edgeColour::Shadow}, {"DarkShadow", edgeColour::DarkShadow}});
    names<int>(w, "OptionMark", {{"Ring", OptionMark::Ring}, {"Dot", OptionMark::Dot}});
    names<KeyDoes>(w, "KeyDoes", {{"Hold", KeyDoes::Hold}, {"Click", KeyDoes::Click},
        {"OtherOption", KeyDoes::OtherOption}, {"SliderStep", KeyDoes::SliderStep}});
    // clang-format on
    // The keys of the table by name, each with its number.
    w.key("Key").beginObject();
    for (std::size_t k = 0; k < keyNames().size(); ++k)
        w.key(keyNames()[k]).integer(int(k));
    w.endObject();
    text = w.endObject().take();
    return text.c_str();
}
}
