// The layout table of every drawn control.
#include "layout.h"

#include <string>
#include <unordered_map>

namespace quorbin {

namespace {

using Table = std::unordered_map<std::string, Placement>;

// Maps each control's name to its rectangle, font, alignment and colours, and hands out pointers
// into that map. buildTable() lists single controls one by one, then adds the evenly spaced rows
// and columns by loop, as their positions follow from the index. placementOf() is the way in: its
// first call builds the table, which does not change afterwards.
Table buildTable()
{
    const QColor white = Qt::white;
    const QColor yellow(255, 255, 0);
    const QColor maroon(128, 0, 0);
    // Each entry begins with left, top, width and height in twips, all multiples of 15. pixels()
    // divides whole numbers by 15, so 1005 gives exactly 67, while 1010 would lose its remainder.
    // A negative top, such as -240, lies 16 pixels above the container's edge. No name may appear
    // twice here, since the map keeps just one of the two.
    Table t = {
        {"Frame4", {0, -240, 11655, 5895}},
        {"Frame6", {2280, 840, 3495, 2895}},
        {"Option1(0)", {600, 600, 2415, 735, FontRole::ArialBlack10, Align::Left, false, Qt::black, yellow, true}},
        {"Option1(1)", {600, 1560, 2415, 735, FontRole::ArialBlack10, Align::Left, false, Qt::black, yellow, true}},
        {"Frame5(0)", {5760, 840, 3495, 2895}},
        {"Command3(0)", {240, 600, 3015, 495, FontRole::ArialBlack10, Align::Center}},
        {"Label24", {240, 1440, 3015, 255, FontRole::ArialBlack10}},
        {"Label9", {240, 1680, 1005, 375, FontRole::None, Align::Left, false, Qt::black, Qt::white, true}},
        {"Label8", {240, 1680, 3015, 375, FontRole::None, Align::Left, false, Qt::black, Qt::white, true}},
        {"Frame5(1)", {5760, 840, 3495, 2895}},
        {"Command3(1)", {240, 600, 3015, 495, FontRole::ArialBlack10, Align::Center}},
        {"Label23", {240, 1440, 3015, 255, FontRole::ArialBlack10}},
        {"Label18", {240, 1680, 1005, 375, FontRole::None, Align::Left, false, Qt::black, Qt::white, true}},
        {"Label17", {240, 1680, 3015, 375, FontRole::None, Align::Left, false, Qt::black, Qt::white, true}},

        {"Frame3", {0, -120, 8655, 2655}},
        {"Label4", {480, 360, 7695, 255, FontRole::ArialBlack8, Align::Center}},

        {"Frame1", {0, 2400, 3135, 3255}},
        {"Command6", {240, 1920, 2535, 615, FontRole::ArialBlack12, Align::Center}},
        {"Command5", {240, 1320, 2535, 615, FontRole::ArialBlack12, Align::Center}},
        {"Command1", {240, 720, 2535, 615, FontRole::ArialBlack12, Align::Center}},

        {"Frame8", {3120, 2400, 3135, 3255}},
        {"Label111", {2280, 1560, 615, 255, FontRole::ArialBlack10, Align::Right}},
        {"Label19", {240, 1560, 2055, 255, FontRole::ArialBlack10}},
        {"Label1(13)", {2160, 1200, 735, 375, FontRole::ArialBlack12, Align::Right}},
        {"Label3", {240, 1200, 1935, 375, FontRole::ArialBlack12}},
        {"Label12", {2280, 2160, 615, 375, FontRole::ArialBlack12, Align::Right}},
        {"Label22", {240, 2160, 2055, 375, FontRole::ArialBlack12}},
        {"Label7", {2280, 1800, 615, 375, FontRole::ArialBlack12, Align::Right}},
        {"Label6", {240, 1800, 2055, 375, FontRole::ArialBlack12}},
        {"Label2", {1800, 840, 1095, 375, FontRole::ArialBlack12, Align::Right}},
        {"Label5", {240, 840, 1575, 375, FontRole::ArialBlack12}},

        {"Frame7", {6240, 2400, 2415, 3255}},
        {"Option2(0)", {240, 840, 1935, 375, FontRole::ArialBlack10, Align::Left, false, white, maroon, true}},
        {"Option2(1)", {240, 1200, 1935, 375, FontRole::ArialBlack10, Align::Left, false, white, maroon, true}},
        {"Label13", {1560, 1800, 615, 375, FontRole::ArialBlack12, Align::Right}},
        {"Label14", {1560, 2160, 615, 375, FontRole::ArialBlack12, Align::Right}},
        {"Label15", {240, 1800, 1335, 375, FontRole::ArialBlack12}},
        {"Label16", {240, 2160, 1335, 375, FontRole::ArialBlack12}},

        {"Frame2", {8640, -120, 3015, 5775}},
    };
    // Five boxes, 1560 twips from one left edge to the next: they start at pixels 32, 136, 240,
    // 344 and 448 and are 97 wide, which leaves gaps of 7.
    for (int k = 0; k < 5; ++k)
        t["Pict(" + std::to_string(k) + ")"] = {480 + 1560 * k, 600, 1455, 1485};
    // Indexes 0 to 12 only: Label1(13) is placed in the list above, and one more turn would
    // overwrite it.
    for (int k = 0; k < 13; ++k) {
        // Rows are 360 twips apart but 375 high, so neighbours share one pixel row: row 0 covers
        // pixels 32 to 56 and row 1 starts at 56.
        const int top = 480 + 360 * k;
        const FontRole font = k >= 8 ? FontRole::SansSerif8Bold : FontRole::None;
        t["Command4(" + std::to_string(k) + ")"] = {480, top, 1095, 375, font, Align::Center};
        t["Label1(" + std::to_string(k) + ")"] = {1560, top, 1095, 375, FontRole::SansSerif10Bold, Align::Right, true};
    }
    return t;
}

} // namespace

// The name must match exactly, index included, as in "Command4(3)"; any other gives nullptr. The
// pointer stays good until the program ends.
const Placement* placementOf(std::string_view name)
{
    static const Table table = buildTable();
    // The map is keyed by std::string, so the view is copied to search it.
    const auto found = table.find(std::string(name));
    return found == table.end() ? nullptr : &found->second;
}

} // namespace quorbin
