// The window built from the control table: every widget where its entry places it, inside its
// container, stacked in the table's order, and telling screen readers the entry's role.
#include "windowfixture.h"

#include "clickpoints.h"
#include "layout.h"

#include <QAccessible>

namespace quorbin::test {
namespace {

QAccessible::Role qtRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Grouping: return QAccessible::Grouping;
    case AccessibleRole::Slider: return QAccessible::Slider;
    case AccessibleRole::Indicator: return QAccessible::Indicator;
    case AccessibleRole::PushButton: return QAccessible::Button;
    case AccessibleRole::RadioButton: return QAccessible::RadioButton;
    case AccessibleRole::CheckBox: return QAccessible::CheckBox;
    case AccessibleRole::StaticText: return QAccessible::StaticText;
    case AccessibleRole::None: break;
    }
    return QAccessible::NoRole;
}

using ControlTableView = WindowTest;

TEST_F(ControlTableView, EveryWidgetSitsWhereItsEntrySays)
{
    const auto& table = view.controls();
    for (int n = 0; n < int(table.size()); ++n) {
        const ControlEntry& entry = table[std::size_t(n)];
        QWidget* w = view.widget(n);
        if (std::holds_alternative<Timer*>(entry.control)) {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr) << entry.name;
        EXPECT_EQ(w->objectName().toStdString(), entry.name);
        EXPECT_EQ(w->parentWidget(), entry.parent < 0 ? &view : view.widget(entry.parent)) << entry.name;
        QRect expected = pixels(entry.placement);
        if (const auto* label = std::get_if<Label*>(&entry.control))
            expected.setWidth(int((*label)->Width) / TwipsPerPixel);
        EXPECT_EQ(w->geometry(), expected) << entry.name;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(accessible, nullptr) << entry.name;
        EXPECT_EQ(accessible->role(), qtRole(entry.role)) << entry.name;
    }
}

// Earlier in the table lies in front: among the widgets of one container, the table's order is
// the stacking from the top down.
TEST_F(ControlTableView, SiblingsStackInTheTablesOrder)
{
    const auto& table = view.controls();
    for (int n = 0; n < int(table.size()); ++n) {
        QWidget* front = view.widget(n);
        for (int m = n + 1; front && m < int(table.size()); ++m) {
            QWidget* behind = view.widget(m);
            if (!behind || behind->parentWidget() != front->parentWidget())
                continue;
            const QObjectList& siblings = front->parentWidget()->children();
            EXPECT_GT(siblings.indexOf(front), siblings.indexOf(behind))
                << table[std::size_t(n)].name << " and " << table[std::size_t(m)].name;
        }
    }
}

// The points that outside players (xdotool) click, worked out from the table without the toolkit,
// are where the driver clicks: at the start and with a slider's fill made narrower.
TEST_F(ControlTableView, ClickPointsAreTheDriversCentres)
{
    for (const char* moment : {"start", "after a press on the target slider"}) {
        for (int n = 0; n < int(view.controls().size()); ++n) {
            const ControlEntry& entry = view.controls()[std::size_t(n)];
            const QWidget* w = view.widget(n);
            const auto point = clickPoint(form, entry.name);
            ASSERT_EQ(point.has_value(), w != nullptr) << entry.name;
            // Both tested: clang-tidy's optional check does not see through ASSERT_EQ.
            if (!w || !point)
                continue;
            const QRect r(w->mapTo(&view, QPoint(0, 0)), w->size());
            EXPECT_EQ(point->x, int(std::floor(r.x() + r.width() / 2.0))) << entry.name << " " << moment;
            EXPECT_EQ(point->y, int(std::floor(r.y() + r.height() / 2.0))) << entry.name << " " << moment;
        }
        play({"press Label8 37"});
    }
    EXPECT_FALSE(clickPoint(form, "Timer1"));
    EXPECT_FALSE(clickPoint(form, "Command4(13)"));
}

} // namespace
} // namespace quorbin::test
