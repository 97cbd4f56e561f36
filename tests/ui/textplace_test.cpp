// Captions sit where the classic faces put them: each line's baseline the classic ascent below
// its top, whatever face draws it, so "Arial Black" capitals start well below a label's top.
#include "windowfixture.h"

#include "labelwidget.h"
#include "optionbuttonwidget.h"
#include "pushbutton.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quorbin::test {
namespace {

struct Placed {
    const char* control;
    std::vector<const char*> lines; // driver lines that bring the caption on screen
    int pixelSize;                  // of the classic face
    int baseline;                   // of the first line, in pixels from the control's top
    double capitals;                // the capitals' height in em: Arial Black 0.72, MS Sans Serif 0.75
};

// The baselines the classic faces give: "Arial Black" has an ascent of 2254/2048 em, so 18 px at
// 16 px, 14 at 13 and 12 at 11; "MS Sans Serif" an ascent as tall as its em. Labels set their text
// from the top of their text area (one pixel down inside a border); buttons and option buttons
// centre the block of lines, each one classic line high (23, 18 and 15 px for "Arial Black" at
// 16, 13 and 11 px, 13 and 16 for "MS Sans Serif" at 11 and 13), in their text area.
const Placed Cases[] = {
    {"Label5", {"click Command3(0)"}, 16, 18, 0.72},                                             // " TURNO"
    {"Label6", {"click Command3(0)"}, 16, 18, 0.72},                                             // " GIOCATORE"
    {"Label22", {"click Command3(0)"}, 16, 18, 0.72},                                            // " TRAGUARDO"
    {"Label1(13)", {"click Command3(0)"}, 16, 18, 0.72},                                         // "NO", right-aligned
    {"Label15", {"click Command3(0)"}, 16, 18, 0.72},                                            // " VINTE"
    {"Label19", {"click Command3(0)"}, 13, 14, 0.72},                                            // " TOTALE BONUS"
    {"Label24", {}, 13, 14, 0.72},                                                               // "PUNTI PER VINCERE"
    {"Label23", {"click Option1(1)"}, 13, 14, 0.72},                                             // "FORZA AVVERSARIO"
    {"Label4", {"click Command3(0)", "rand 0 0 0 0 0", "click Command1", "tick"}, 11, 12, 0.72}, // the hint
    {"Label1(0)", {"click Command3(0)", "rand 0 0 0 0 0", "click Command1", "click Command4(0)"}, 13, 1 + 13, 0.75},
    {"Option2(0)", {"click Command3(0)"}, 13, (25 - 18) / 2 + 14, 0.72},      // "DADI"
    {"Option1(1)", {}, 13, (49 - 18) / 2 + 14, 0.72},                         // "COMPUTER"
    {"Command3(0)", {}, 13, 2 + (29 - 18) / 2 + 14, 0.72},                    // "ENTRA"
    {"Command1", {"click Command3(0)"}, 16, 2 + (37 - 23) / 2 + 18, 0.72},    // "LANCIO 0"
    {"Command4(8)", {"click Command3(0)"}, 11, 2 + (21 - 13) / 2 + 11, 0.75}, // "TRIS"
};

void PrintTo(const Placed& c, std::ostream* out) { *out << c.control; }

class TextPlacement : public WindowTest, public ::testing::WithParamInterface<Placed> {
protected:
    // The area whose pixels are the caption's or the background's: inside borders and edges, and
    // right of an option button's mark.
    static QRect textArea(const QWidget* w)
    {
        if (auto* label = dynamic_cast<const LabelWidget*>(w))
            return label->textArea();
        if (auto* option = dynamic_cast<const OptionButtonWidget*>(w))
            return option->textArea();
        return dynamic_cast<const PushButton*>(w)->textArea();
    }
};

// The rows where most columns of the caption's ink begin and end: a pixel is ink when nearer the
// text colour than the background. Commas and slashes, which reach below the baseline in some faces,
// and the overshoot of round letters are too few columns to move them.
std::pair<int, int> inkRows(const QImage& image, const QRect& area, QColor background, QColor text)
{
    auto distance = [](QColor a, QColor b) {
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
    };
    const int half = distance(background, text) / 2;
    std::map<int, int> tops, bottoms; // row -> columns
    for (int x = area.left(); x <= area.right(); ++x) {
        int first = -1, last = -1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (distance(image.pixelColor(x, y), background) > half) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        if (first >= 0) {
            ++tops[first];
            ++bottoms[last];
        }
    }
    auto most = [](const std::map<int, int>& rows) {
        return std::max_element(rows.begin(), rows.end(), [](auto a, auto b) { return a.second < b.second; })->first;
    };
    if (tops.empty())
        return {-1, -1};
    return {most(tops), most(bottoms)};
}

TEST_P(TextPlacement, CapitalsStandOnTheClassicBaseline)
{
    const Placed& c = GetParam();
    for (const char* line : c.lines) {
        std::string error;
        ASSERT_EQ(runner.runLine(line, error), ScriptRunner::Finished) << line << ": " << error;
    }
    QWidget* w = view.widget(c.control);
    ASSERT_TRUE(w && w->isVisible());
    const QImage image = w->grab().toImage();
    const QRect area = textArea(w);
    const QColor background = image.pixelColor(area.left(), area.bottom());
    const QColor text = background.lightness() > 160 ? QColor(Qt::black) : QColor(Qt::white);
    const auto [top, bottom] = inkRows(image, area, background, text);
    ASSERT_GE(top, 0) << "no caption drawn";
    // Capitals and digits end on the row above the baseline and rise their height above it.
    EXPECT_NEAR(bottom, c.baseline - 1, 1) << "rows " << top << ".." << bottom;
    EXPECT_NEAR(top, c.baseline - c.capitals * c.pixelSize, 1.5) << "rows " << top << ".." << bottom;
}

INSTANTIATE_TEST_SUITE_P(Captions, TextPlacement, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return testNameOf(info.param.control); });

} // namespace
} // namespace quorbin::test
