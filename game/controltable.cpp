// The control table: every drawn control and the timer, with where it lies and how it is reached.
#include "controltable.h"

#include "form1.h"

#include <stdexcept>

namespace quorbin {

namespace {

// Array members get names such as "Pict(3)", the same form as the literals "Frame5(0)" and
// "Label1(13)" below. findControl compares names exactly, so all of them must keep this spelling.
std::string member(std::string_view name, int index) { return std::string(name) + "(" + std::to_string(index) + ")"; }

// The role follows from the pointer's type alone; the pointer is never followed, so the control's
// contents play no part. TableBuilder::slider later replaces the StaticText that a slider's two
// labels get here.
AccessibleRole roleOf(const ControlRef& control)
{
    return std::visit(
        [](auto* c) {
            using Kind = std::remove_pointer_t<decltype(c)>;
            // The branches are chosen at compile time. A Timer reaches the last one, and so would
            // a new kind added to ControlRef without a branch of its own.
            if constexpr (std::is_same_v<Kind, Frame>)
                return AccessibleRole::Grouping;
            else if constexpr (std::is_same_v<Kind, CommandButton>)
                return AccessibleRole::PushButton;
            else if constexpr (std::is_same_v<Kind, Label>)
                return AccessibleRole::StaticText;
            else if constexpr (std::is_same_v<Kind, PictureBox>)
                return AccessibleRole::CheckBox;
            else if constexpr (std::is_same_v<Kind, OptionButton>)
                return AccessibleRole::RadioButton;
            else
                return AccessibleRole::None;
        },
        control);
}

// Collects the entries in stacking order, then links and checks them. Entries are named by index
// rather than by pointer, because an index still holds after the vector has grown and moved its
// elements.
class TableBuilder {
public:
    // Returns the new entry's index, which callers pass on as a parent or hand to title, slider
    // and readingOrder. The order of calls is the stacking order: what is added earlier in a
    // container lies in front.
    int add(std::string name, ControlRef control, int parent, const Placement& at, std::optional<Source> source = {},
            int index = 0)
    {
        const AccessibleRole role = roleOf(control);
        // The values follow ControlEntry's field order: after `at` come keySlot, role, title,
        // fill, caption and end. The -1s mean "no such entry" until a later step fills them in,
        // and end stays 0 until closeRuns.
        table.push_back({std::move(name), control, parent, source, index, at, -1, role, -1, -1, -1, 0});
        return int(table.size()) - 1;
    }

    // The value label `value` is named by the caption of `title`, the row's caption.
    void title(int value, int title) { table[std::size_t(value)].title = title; }

    // A slider: its fill lies in front of its track, and its caption names it.
    void slider(int track, int fill, int caption)
    {
        // The links run one way: the track knows its fill and caption, while the fill gets just
        // its role. All three entries must have been added before.
        table[std::size_t(track)].role = AccessibleRole::Slider;
        table[std::size_t(track)].fill = fill;
        table[std::size_t(track)].caption = caption;
        table[std::size_t(fill)].role = AccessibleRole::Indicator;
    }

    // Tab's reading order, over controls that raise events.
    void readingOrder(const std::vector<int>& order)
    {
        for (std::size_t slot = 0; slot < order.size(); ++slot) {
            ControlEntry& entry = table[std::size_t(order[slot])];
            // A slot already set means the control was listed twice; a missing source means a key
            // press there would have no event to raise. Either one stops the building of the
            // table.
            if (entry.keySlot >= 0 || !entry.source)
                throw std::logic_error(entry.name + " cannot take keyboard slot " + std::to_string(slot));
            entry.keySlot = int(slot);
        }
    }

    // Where each control's run of contents ends; throws if a frame's controls do not follow it
    // in one run, as the hit test relies on it.
    void closeRuns()
    {
        // Walking backwards means that the ends of a frame's contents are known before the frame
        // itself is reached. Frame6 is entry 1 with its option buttons at 2 and 3: its end starts
        // at 2, moves to 3 and then 4, and stops there because entry 4, Frame5(0), has parent 0.
        // Frame4 then jumps over Frame6 from 1 straight to 4.
        for (int n = int(table.size()) - 1; n >= 0; --n) {
            ControlEntry& entry = table[std::size_t(n)];
            entry.end = n + 1;
            // Taking the inner entry's end skips a nested frame with all its contents in one step.
            // A top-level entry has parent -1 and so ends any run.
            while (entry.end < int(table.size()) && table[std::size_t(entry.end)].parent >= n)
                entry.end = table[std::size_t(entry.end)].end;
        }
        // A control added after its frame's run was broken has an index at or past that frame's
        // end. An option button of Frame6 added after Frame5(0), for instance, would be caught
        // here.
        for (int n = 0; n < int(table.size()); ++n) {
            const int parent = table[std::size_t(n)].parent;
            if (parent >= 0 && n >= table[std::size_t(parent)].end)
                throw std::logic_error(table[std::size_t(n)].name + " does not follow its container");
        }
    }

    // Every member of every source but the form itself has exactly one control.
    void checkSources() const
    {
        // Form1::indexSources keeps one table index for each source member: a missing control
        // would leave a member without its entry, and a second one would overwrite the first.
        for (int s = 0; s < SourceCount; ++s) {
            const auto source = Source(s);
            // The form is skipped because its load event belongs to no entry of the table.
            for (int k = 0; source != Source::Form1 && k < memberCount(source); ++k) {
                int found = 0;
                // Counts through the whole table instead of stopping at the first match, so that
                // duplicates show as well. An entry without a source never compares equal.
                for (const ControlEntry& entry : table)
                    found += entry.source == source && entry.index == k;
                if (found != 1)
                    throw std::logic_error("event source " + std::to_string(s) + "(" + std::to_string(k) + ") has "
                                           + std::to_string(found) + " controls");
            }
        }
    }

    // controlTable moves this out at the end, after which the builder is spent.
    std::vector<ControlEntry> table;
};

constexpr Colour Maroon = 0x00000080;

// A slider's labels: the fill (Label9, Label18) lies in front of its track, as wide as the value.
constexpr Placement SliderLabel = {.left = 240, .top = 1680, .height = 375, .hand = true};
constexpr Placement PanelButton = {
    .left = 240, .top = 600, .width = 3015, .height = 495, .font = FontRole::ArialBlack10, .align = Align::Center};
// No width is given for labels in this table: it lives in Label::Width, which
// Form1::createControls sets, 3015 for both titles.
constexpr Placement PanelTitle = {.left = 240, .top = 1440, .height = 255, .font = FontRole::ArialBlack10};
// Both Frame5 panels use this one rectangle, so Frame5(0), added first, covers Frame5(1) while
// both are visible. Its left edge lies 15 twips inside Frame6, which ends at 2280 + 3495 = 5775.
constexpr Placement Panel = {.left = 5760, .top = 840, .width = 3495, .height = 2895};

// The main buttons are placed 600 twips apart but are 615 tall, so neighbours share 15 twips.
// Adding the lowest first puts it in front of the one above.
constexpr Placement mainButton(int top)
{
    return {
        .left = 240, .top = top, .width = 2535, .height = 615, .font = FontRole::ArialBlack12, .align = Align::Center};
}

// A row of the totals and the tally: its caption on the left, its value right-aligned beside it.
constexpr Placement rowCaption(int top, int height, FontRole font = FontRole::ArialBlack12)
{
    return {.left = 240, .top = top, .height = height, .font = font};
}
// `left` is 15 twips short of the caption's right edge: Label19 ends at 240 + 2055 = 2295 and its
// value Label111 starts at 2280. The value is added first and so covers the shared strip. A change
// to a caption's width in createControls needs the matching change here.
constexpr Placement rowValue(int left, int top, int height, FontRole font = FontRole::ArialBlack12)
{
    return {.left = left, .top = top, .height = height, .font = font, .align = Align::Right};
}

} // namespace

// Stores the addresses of f's members and reads none of their values, so it can run before the
// controls have their start values. The form must stay at its address for as long as the table is
// used.
std::vector<ControlEntry> controlTable(Form1& f)
{
    TableBuilder b;
    // First in the table and so in front of the play frames. It reaches right to 11655 and down to
    // -240 + 5895 = 5655, the same corner as Frame2's 8640 + 3015 and -120 + 5775, and so covers
    // them all while visible.
    const int frame4 = b.add("Frame4", &f.Frame4, -1, {.left = 0, .top = -240, .width = 11655, .height = 5895});
    const int frame6 = b.add("Frame6", &f.Frame6, frame4, {.left = 2280, .top = 840, .width = 3495, .height = 2895});
    int option1[2];
    for (int k = 0; k < 2; ++k) {
        const Placement at = {.left = 600,
                              .top = 600 + 960 * k,
                              .width = 2415,
                              .height = 735,
                              .font = FontRole::ArialBlack10,
                              .background = colour::Yellow,
                              .hand = true};
        option1[k] = b.add(member("Option1", k), &f.Option1[k], frame6, at, Source::Option1, k);
    }
    const int panel0 = b.add("Frame5(0)", &f.Frame5[0], frame4, Panel);
    const int command30 = b.add("Command3(0)", &f.Command3[0], panel0, PanelButton, Source::Command3, 0);
    const int label24 = b.add("Label24", &f.Label24, panel0, PanelTitle);
    // The fill must be added before its track. Both start at the same corner, so in the other
    // order the wider track would hide the fill.
    const int label9 = b.add("Label9", &f.Label9, panel0, SliderLabel, Source::Label9);
    const int label8 = b.add("Label8", &f.Label8, panel0, SliderLabel, Source::Label8);
    b.slider(label8, label9, label24);
    const int panel1 = b.add("Frame5(1)", &f.Frame5[1], frame4, Panel);
    const int command31 = b.add("Command3(1)", &f.Command3[1], panel1, PanelButton, Source::Command3, 1);
    const int label23 = b.add("Label23", &f.Label23, panel1, PanelTitle);
    const int label18 = b.add("Label18", &f.Label18, panel1, SliderLabel, Source::Label18);
    const int label17 = b.add("Label17", &f.Label17, panel1, SliderLabel, Source::Label17);
    b.slider(label17, label18, label23);

    const int frame3 = b.add("Frame3", &f.Frame3, -1, {.left = 0, .top = -120, .width = 8655, .height = 2655});
    int pict[5];
    for (int k = 0; k < 5; ++k) {
        const Placement at = {.left = 480 + 1560 * k, .top = 600, .width = 1455, .height = 1485};
        pict[k] = b.add(member("Pict", k), &f.Pict[k], frame3, at, Source::Pict, k);
    }
    // Its left edge and its start width of 7695 span the row of dice exactly: 480 + 7695 = 8175,
    // where Pict(4) ends at 6720 + 1455.
    b.add("Label4", &f.Label4, frame3,
          {.left = 480, .top = 360, .height = 255, .font = FontRole::ArialBlack8, .align = Align::Center});

    const int frame1 = b.add("Frame1", &f.Frame1, -1, {.left = 0, .top = 2400, .width = 3135, .height = 3255});
    // The timer has no place on the window, but it needs an entry because checkSources asks for
    // one.
    b.add("Timer1", &f.Timer1, frame1, {}, Source::Timer1);
    const int command6 = b.add("Command6", &f.Command6, frame1, mainButton(1920), Source::Command6);
    const int command5 = b.add("Command5", &f.Command5, frame1, mainButton(1320), Source::Command5);
    const int command1 = b.add("Command1", &f.Command1, frame1, mainButton(720), Source::Command1);

    const int frame8 = b.add("Frame8", &f.Frame8, -1, {.left = 3120, .top = 2400, .width = 3135, .height = 3255});
    const int label111 = b.add("Label111", &f.Label111, frame8, rowValue(2280, 1560, 255, FontRole::ArialBlack10));
    const int label19 = b.add("Label19", &f.Label19, frame8, rowCaption(1560, 255, FontRole::ArialBlack10));
    // The element after the thirteen category labels lies here among the totals, so the Label1
    // loop for Frame2 leaves it out.
    const int bonus = b.add("Label1(13)", &f.Label1[BonusRow], frame8, rowValue(2160, 1200, 375));
    const int label3 = b.add("Label3", &f.Label3, frame8, rowCaption(1200, 375));
    const int label12 = b.add("Label12", &f.Label12, frame8, rowValue(2280, 2160, 375));
    const int label22 = b.add("Label22", &f.Label22, frame8, rowCaption(2160, 375));
    const int label7 = b.add("Label7", &f.Label7, frame8, rowValue(2280, 1800, 375));
    const int label6 = b.add("Label6", &f.Label6, frame8, rowCaption(1800, 375));
    const int label2 = b.add("Label2", &f.Label2, frame8, rowValue(1800, 840, 375));
    const int label5 = b.add("Label5", &f.Label5, frame8, rowCaption(840, 375));

    const int frame7 = b.add("Frame7", &f.Frame7, -1, {.left = 6240, .top = 2400, .width = 2415, .height = 3255});
    int option2[2];
    for (int k = 0; k < 2; ++k) {
        const Placement at = {.left = 240,
                              .top = 840 + 360 * k,
                              .width = 1935,
                              .height = 375,
                              .font = FontRole::ArialBlack10,
                              .text = colour::White,
                              .background = Maroon,
                              .hand = true};
        option2[k] = b.add(member("Option2", k), &f.Option2[k], frame7, at, Source::Option2, k);
    }
    const int label13 = b.add("Label13", &f.Label13, frame7, rowValue(1560, 1800, 375));
    const int label14 = b.add("Label14", &f.Label14, frame7, rowValue(1560, 2160, 375));
    const int label15 = b.add("Label15", &f.Label15, frame7, rowCaption(1800, 375));
    const int label16 = b.add("Label16", &f.Label16, frame7, rowCaption(2160, 375));

    // Lower rows overlap the rows above them by a pixel, so the sheet stacks from the bottom up.
    const int frame2 = b.add("Frame2", &f.Frame2, -1, {.left = 8640, .top = -120, .width = 3015, .height = 5775});
    int command4[CategoryCount];
    for (int k = CategoryCount - 1; k >= 0; --k) {
        // Rows 0 to 7 show a picture and need no font; from row 8, Tris, the buttons carry a text
        // caption.
        const Placement at = {.left = 480,
                              .top = 480 + 360 * k,
                              .width = 1095,
                              .height = 375,
                              .font = k >= 8 ? FontRole::SansSerif8Bold : FontRole::None,
                              .align = Align::Center};
        // Filled from the last row up but indexed by category, so the reading order below still
        // runs from the top of the sheet.
        command4[k] = b.add(member("Command4", k), &f.Command4[k], frame2, at, Source::Command4, k);
    }
    for (int k = CategoryCount - 1; k >= 0; --k) {
        const Placement at = {.left = 1560,
                              .top = 480 + 360 * k,
                              .height = 375,
                              .font = FontRole::SansSerif10Bold,
                              .align = Align::Right,
                              .bordered = true};
        // Needs command4 complete, which is why the buttons have a loop of their own before this
        // one.
        b.title(b.add(member("Label1", k), &f.Label1[k], frame2, at), command4[k]);
    }

    b.title(label2, label5);
    b.title(bonus, label3);
    b.title(label111, label19);
    b.title(label7, label6);
    b.title(label12, label22);
    b.title(label13, label15);
    b.title(label14, label16);

    // The opponent choice and the panel in front on the start screen, its button above its
    // slider; in play the dice left to right, the main buttons, the face style, and the score
    // sheet from the top.
    std::vector<int> order = {option1[0], option1[1], command30, label8, command31, label17};
    // With slots 0 to 5 taken by the start screen, the dice get 6 to 10, the next five controls 11
    // to 15 and the categories 16 to 28. Label9 and Label18 raise events too but get no slot,
    // since the track stands for its slider.
    order.insert(order.end(), std::begin(pict), std::end(pict));
    order.insert(order.end(), {command1, command5, command6, option2[0], option2[1]});
    order.insert(order.end(), std::begin(command4), std::end(command4));
    b.readingOrder(order);

    // Both checks need the finished table: an entry added after this would keep end 0 and go
    // unchecked.
    b.closeRuns();
    b.checkSources();
    // The move is written out because b.table is a member, which a return would otherwise copy.
    return std::move(b.table);
}

// Compares the names one by one from the front and needs an exact match, index included: "Pict"
// alone finds nothing.
int findControl(const std::vector<ControlEntry>& table, std::string_view name)
{
    for (std::size_t n = 0; n < table.size(); ++n) {
        if (table[n].name == name)
            return int(n);
    }
    return -1;
}

} // namespace quorbin
