// The tab order and the keyboard's reach, kept to what a sighted player could click.
#include "keyboardreach.h"

#include "formview.h"

#include <QAbstractButton>

#include <algorithm>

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
    const auto next = std::find_if(tabOrder_.begin(), tabOrder_.end(), takesFocus);
    if (next != tabOrder_.end())
        (*next)->setFocus(Qt::OtherFocusReason);
    else
        focused->clearFocus();
}

bool KeyboardReach::takesFocus(const QWidget* w) { return w && w->focusPolicy() != Qt::NoFocus && w->isEnabled(); }

// An option left unselected while its partner is selected: the pair is one stop of Tab, on the
// selected option, as with Qt's own radio buttons.
bool KeyboardReach::skippedByTab(const QWidget* w) const
{
    const auto* option = qobject_cast<const QAbstractButton*>(w);
    if (!option || !option->autoExclusive() || option->isChecked())
        return false;
    for (QObject* sibling : w->parent()->children()) {
        const auto* partner = qobject_cast<const QAbstractButton*>(sibling);
        if (partner && partner != option && partner->autoExclusive() && partner->isChecked()
            && takesFocus(static_cast<const QWidget*>(partner)))
            return true;
    }
    return false;
}

bool KeyboardReach::step(bool next)
{
    const int count = int(tabOrder_.size());
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), view_.focusWidget());
    int n = at == tabOrder_.end() ? (next ? -1 : count) : int(at - tabOrder_.begin());
    for (int k = 0; k < count; ++k) {
        n = (n + (next ? 1 : count - 1)) % count;
        QWidget* w = tabOrder_[std::size_t(n)];
        if (takesFocus(w) && !skippedByTab(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace quorbin
