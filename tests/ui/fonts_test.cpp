// With the fonts actually in use, every caption the window can show fits whole inside its control.
#include "windowfixture.h"

#include "labelwidget.h"
#include "optionbuttonwidget.h"
#include "pushbutton.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

#include <map>

namespace quorbin::test {
namespace {

// Texts that controls show later in play, besides their captions at creation.
const std::map<std::string, std::vector<std::string>> LaterTexts = {
    {"Command1", {"LANCIO 0", "LANCIO 3", "FINE ROUND"}},
    {"Label22", {" COMPUTER"}},
    {"Label1(13)", {"SI"}},
    {"Label2", {"13"}},
    {"Label7", {"650"}},   // thirteen five of a kind
    {"Label111", {"105"}}, // every face row at five of a kind
    {"Label12", {"767", "400"}},
    {"Label13", {"999"}},
    {"Label14", {"999"}},
};

// Every caption a control can show, as that control sets it.
std::vector<std::pair<std::string, TextBlock>> everyCaption(const FormView& view)
{
    std::vector<std::pair<std::string, TextBlock>> captions;
    for (int n = 0; n < int(view.controls().size()); ++n) {
        const ControlEntry& entry = view.controls()[n];
        QWidget* w = view.widget(n);
        std::vector<std::string> texts;
        std::visit(
            [&texts](const auto* control) {
                if constexpr (requires { control->Caption; })
                    texts.push_back(control->Caption);
            },
            entry.control);
        if (const auto later = LaterTexts.find(entry.name); later != LaterTexts.end())
            texts.insert(texts.end(), later->second.begin(), later->second.end());

        for (const std::string& caption : texts) {
            if (caption.empty())
                continue;
            const QString text = QString::fromStdString(caption);
            if (auto* button = dynamic_cast<PushButton*>(w))
                captions.emplace_back(entry.name + " \"" + caption + "\"", button->captionFor(text));
            else if (auto* label = dynamic_cast<LabelWidget*>(w))
                captions.emplace_back(entry.name + " \"" + caption + "\"", label->captionFor(text));
            else if (auto* option = dynamic_cast<OptionButtonWidget*>(w))
                captions.emplace_back(entry.name + " \"" + caption + "\"", option->captionFor(text));
        }
    }
    return captions;
}

TEST_F(WindowTest, EveryCaptionFitsItsControl)
{
    const auto captions = everyCaption(view);
    for (const auto& [name, set] : captions) {
        // The glyphs as drawn, at their classic baselines, lie inside the text area.
        const QRect needed = set.inkBounds();
        EXPECT_TRUE(set.area().contains(needed))
            << name << " covers " << needed.width() << "x" << needed.height() << " at " << needed.x() << ","
            << needed.y() << " in " << set.area().width() << "x" << set.area().height() << " at " << set.area().x()
            << "," << set.area().y() << " with " << QFontInfo(set.font()).family().toStdString();
    }
    EXPECT_GE(captions.size(), 40u); // the loop reached the captions
}

// A caption drawn from the glyphs it keeps gives exactly the pixels QPainter::drawText gives for
// its lines, at the ratios of common screens, where its centred lines start between pixels.
TEST_F(WindowTest, EveryCaptionDrawsTheGlyphsOfDrawText)
{
    const auto captions = everyCaption(view);
    ASSERT_GE(captions.size(), 40u);
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const auto& [name, set] : captions) {
            const QRect area = set.area().adjusted(-8, -8, 8, 8);
            auto canvas = [&] {
                QImage image(area.size() * ratio, QImage::Format_RGB32);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                return image;
            };
            QImage kept = canvas(), drawn = canvas();
            {
                QPainter p(&kept);
                p.translate(-area.topLeft());
                p.setPen(Qt::black);
                set.draw(p, QPoint(1, 0));
            }
            {
                QPainter p(&drawn);
                p.translate(-area.topLeft());
                p.setPen(Qt::black);
                p.setFont(set.font());
                for (int n = 0; n < set.lineCount(); ++n)
                    p.drawText(QPointF(set.left(n) + 1, set.baseline(n)), set.lineText(n));
            }
            EXPECT_EQ(kept, drawn) << name << " at ratio " << ratio;
        }
    }
}

TEST_F(WindowTest, LongCaptionWrapsOntoTwoLines)
{
    auto* option = dynamic_cast<OptionButtonWidget*>(view.widget("Option1(0)"));
    ASSERT_NE(option, nullptr);
    const TextBlock& caption = option->caption();
    EXPECT_EQ(caption.lineCount(), 2);
    EXPECT_LE(caption.inkBounds().width(), option->textArea().width());
    // The lines stand one classic line height apart, the pair centred in the button's height.
    const LineMetrics classic = lineMetrics(FontRole::ArialBlack10);
    EXPECT_EQ(caption.baseline(1) - caption.baseline(0), classic.height);
    EXPECT_EQ(caption.baseline(0) - classic.ascent, (option->height() - 2 * classic.height) / 2);
}

// The families the window knows, heavy and bold sans faces: never an alias's pick, so that a
// system without alias rules (only DejaVu installed, say) still draws heavy sans captions.
const QStringList KnownFamilies = {"Arial Black", "Lato",          "Liberation Sans",     "Arial",
                                   "DejaVu Sans", "MS Sans Serif", "Microsoft Sans Serif"};

TEST_F(WindowTest, ControlsUseAHeavyFace)
{
    const QFontInfo heavy(view.widget("Command1")->font());
    EXPECT_GE(heavy.weight(), int(QFont::Bold)) << heavy.family().toStdString();
    EXPECT_EQ(heavy.pixelSize(), 16);
    const QFontInfo plain(view.widget("Label1(0)")->font());
    EXPECT_GE(plain.weight(), int(QFont::DemiBold)) << plain.family().toStdString();
    EXPECT_EQ(plain.pixelSize(), 13);
    for (const QFontInfo& face : {heavy, plain}) {
        EXPECT_TRUE(KnownFamilies.contains(face.family())) << face.family().toStdString();
        EXPECT_FALSE(face.styleName().contains(QStringLiteral("Light"))) << face.styleName().toStdString();
    }
    // With DejaVu alone, its bold sans face stands in for both.
    const QStringList installed = QFontDatabase::families();
    if (installed.contains("DejaVu Sans") && !installed.contains("Lato") && !installed.contains("Arial Black")
        && !installed.contains("Liberation Sans") && !installed.contains("Arial")) {
        EXPECT_EQ(heavy.family().toStdString(), "DejaVu Sans");
        EXPECT_EQ(plain.family().toStdString(), "DejaVu Sans");
    }
}

// Whether the missing fonts are said: only where a face of the captions has none of its families.
TEST(MissingFonts, SaidOnlyWhereAFaceHasNoneOfItsFamilies)
{
    const struct {
        QStringList installed;
        bool said;
    } cases[] = {
        {{}, true},
        {{QStringLiteral("Noto Serif")}, true},
        {{QStringLiteral("Lato")}, true},          // heavy only: the plain face has none
        {{QStringLiteral("MS Sans Serif")}, true}, // plain only
        {{QStringLiteral("DejaVu Sans")}, false},
        {{QStringLiteral("liberation sans")}, false},
        {{QStringLiteral("Lato"), QStringLiteral("Arial")}, false},
    };
    for (const auto& c : cases) {
        const QString message = missingFontsMessage(c.installed);
        EXPECT_EQ(!message.isEmpty(), c.said) << c.installed.join(QStringLiteral(",")).toStdString();
        if (c.said) {
            for (const char* part : {"Liberation Sans", "Lato", "DejaVu Sans", "Arial Black", "MS Sans Serif",
                                     "sudo apt-get install fonts-liberation2 fonts-lato"})
                EXPECT_TRUE(message.contains(QLatin1String(part))) << part << " in " << message.toStdString();
        }
    }
}

} // namespace
} // namespace quorbin::test
