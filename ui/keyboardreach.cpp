// The tab order and the keyboard's reach, kept to what a sighted player could click.
#include "keyboardreach.h"

#include "formview.h"
#include "taborder.h"

namespace quorbin {

KeyboardReach::KeyboardReach(FormView& view) : view_(view)
{
    for (std::size_t n = 0; n < view.controls().size(); ++n) {
        const int slot = view.controls()[n].keySlot;
        if (slot < 0)
            continue;
        if (tabOrder_.size() <= std::size_t(slot))
            tabOrder_.resize(std::size_t(slot) + 1);
        tabOrder_[std::size_t(slot)] = view.widget(int(n));
    }
    for (std::size_t n = 1; n < tabOrder_.size(); ++n)
        QWidget::setTabOrder(tabOrder_[n - 1], tabOrder_[n]);
}

// The keyboard reaches a control only where the mouse could: seen, in front at its centre.
// A control covered by the start screen, or a panel behind the other, takes no focus.
void KeyboardReach::update()
{
    for (QWidget* w : tabOrder_)
        w->setFocusPolicy(view_.seen(w) ? Qt::TabFocus : Qt::NoFocus);
    QWidget* focused = view_.focusWidget();
    if (!focused || focused->focusPolicy() != Qt::NoFocus)
        return;
    const std::vector<int> stops = tabStops(view_.controls());
    if (!stops.empty())
        view_.widget(stops.front())->setFocus(Qt::OtherFocusReason);
    else
        focused->clearFocus();
}

bool KeyboardReach::step(bool next)
{
    const int to = tabStep(view_.controls(), view_.indexOf(view_.focusWidget()), next);
    if (to < 0)
        return false;
    view_.widget(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace quorbin
