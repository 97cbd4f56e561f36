// The tab order and the keyboard's reach, kept to what a sighted player could click, and the keys.
#include "keyboardreach.h"

#include "formview.h"
#include "keytable.h"
#include "taborder.h"

#include <QKeyEvent>

namespace quorbin {

QString keyName(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const int key = event.key();
    switch (key) {
    case Qt::Key_Space: return QStringLiteral("Space");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("Enter");
    case Qt::Key_Left: return QStringLiteral("ArrowLeft");
    case Qt::Key_Right: return QStringLiteral("ArrowRight");
    case Qt::Key_Up: return QStringLiteral("ArrowUp");
    case Qt::Key_Down: return QStringLiteral("ArrowDown");
    case Qt::Key_PageUp: return QStringLiteral("PageUp");
    case Qt::Key_PageDown: return QStringLiteral("PageDown");
    case Qt::Key_Home: return QStringLiteral("Home");
    case Qt::Key_End: return QStringLiteral("End");
    default: break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key));
    return {};
}

QString keyBindingName(std::string_view key)
{
    if (key == "Space")
        return QStringLiteral("space");
    if (key == "Enter")
        return QStringLiteral("Return");
    return QString::fromUtf8(key.data(), qsizetype(key.size())).toLower();
}

KeyboardReach::KeyboardReach(FormView& view) : view_(view)
{
    for (const int n : keyboardOrder(view.controls()))
        tabOrder_.push_back(view.widget(n));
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

bool KeyboardReach::keyPress(int focused, const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return false;
    const std::optional<KeyAction> action = keyAction(view_.controls(), focused, keyName(event).toStdString());
    if (!action)
        return true; // a key the table does not give here does nothing
    // A key held down repeats only a slider's step; a held Space stays one press of its control.
    if (event.isAutoRepeat() && action->does != KeyDoes::SliderStep)
        return action->does != KeyDoes::Hold;
    switch (action->does) {
    case KeyDoes::Hold: return false;
    case KeyDoes::Click: view_.clickOn(view_.widget(action->control)); break;
    case KeyDoes::OtherOption:
        view_.widget(action->control)->setFocus(Qt::OtherFocusReason);
        view_.clickOn(view_.widget(action->control));
        break;
    case KeyDoes::SliderStep:
        if (const std::optional<WindowPoint> at = sliderKeyPoint(view_.controls(), action->control, action->step))
            view_.pressAt(&view_, QPoint(at->x, at->y));
        break;
    }
    return true;
}

} // namespace quorbin
