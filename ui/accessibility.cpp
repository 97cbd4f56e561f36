// Accessible interfaces for every control of the window. What they say follows what a sighted
// player sees, and what they do goes the mouse's way: an action is a click at the control's
// centre, given to whatever lies in front there, so the tree and the model never disagree.
#include "accessibility.h"

#include "accessible.h"
#include "formview.h"
#include "framewidget.h"
#include "keyboardreach.h"
#include "keytable.h"
#include "labelwidget.h"
#include "optionbuttonwidget.h"
#include "pictureboxwidget.h"
#include "pushbutton.h"
#include "slider.h"
#include "taborder.h"

#include <QAccessibleWidget>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorbin {

namespace {

FormView* viewOf(const QWidget* w) { return qobject_cast<FormView*>(w->window()); }

// The name the core gives the control that `w` draws; "" for a widget that is no control.
QString nameOf(const QWidget* w)
{
    const FormView* view = viewOf(w);
    const int n = view ? view->indexOf(w) : -1;
    return n >= 0 ? QString::fromStdString(accessibleName(view->controls(), n)) : QString();
}

// The role the control table gives `w`, as Qt names it; `fallback` for a widget not in it.
QAccessible::Role tableRole(const QWidget* w, QAccessible::Role fallback)
{
    const FormView* view = viewOf(w);
    const ControlEntry* entry = view ? view->entryOf(w) : nullptr;
    switch (entry ? entry->role : AccessibleRole::None) {
    case AccessibleRole::Grouping: return QAccessible::Grouping;
    case AccessibleRole::PushButton: return QAccessible::Button;
    case AccessibleRole::RadioButton: return QAccessible::RadioButton;
    case AccessibleRole::CheckBox: return QAccessible::CheckBox;
    case AccessibleRole::StaticText: return QAccessible::StaticText;
    case AccessibleRole::Slider: return QAccessible::Slider;
    case AccessibleRole::Indicator: return QAccessible::Indicator;
    case AccessibleRole::None: break;
    }
    return fallback;
}

// Whether `w` is the fill of a slider, which the slider's own interface stands for.
bool isFill(const QWidget* w)
{
    const Slider* s = Slider::of(w);
    return s && s->fill() == w;
}

// The controls in `container` as a reader meets them, by the core's reading order (taborder.h).
// A slider's fill is left out: its slider stands for it.
QList<QWidget*> readingOrder(const QWidget* container)
{
    QList<QWidget*> children;
    const FormView* view = viewOf(container);
    const int n = view ? view->indexOf(container) : -1;
    if (!view || (n < 0 && container != view))
        return children;
    for (const int k : quorbin::readingOrder(view->controls(), n)) {
        QWidget* w = view->widget(k);
        if (w && !isFill(w))
            children << w;
    }
    return children;
}

// A control of the window: shown only while seen, and its actions only while the mouse could
// use it. `click` names the action that clicks it, if any; SetFocus is offered where Tab goes.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* w, QAccessible::Role role, QString click = {})
        : QAccessibleWidget(w, role),
          click_(std::move(click))
    {
    }

    QAccessible::Role role() const override { return tableRole(widget(), QAccessibleWidget::role()); }

    // Named by its caption (a picture button by its tool tip); the window by its title.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (QString name = nameOf(widget()); !name.isEmpty())
                return name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const FormView* view = viewOf(widget());
        if (!s.invisible && view && !view->seen(widget()))
            s.offscreen = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (!reachable())
            return names;
        if (!click_.isEmpty() && widget()->isEnabled())
            names << click_;
        if (widget()->focusPolicy() != Qt::NoFocus)
            names << setFocusAction();
        return names;
    }

    void doAction(const QString& action) override
    {
        if (!actionNames().contains(action))
            return;
        if (action == setFocusAction()) {
            // The keys go where the focus is only in the active window.
            widget()->activateWindow();
            widget()->setFocus(Qt::OtherFocusReason);
        } else if (FormView* view = viewOf(widget()))
            view->clickOn(widget());
    }

    // The keys that press the control, from the core's table of keys.
    QStringList keyBindingsForAction(const QString& action) const override
    {
        QStringList keys;
        const FormView* view = viewOf(widget());
        if (action != click_ || !view)
            return keys;
        for (const std::string_view key : pressingKeys(view->controls(), view->indexOf(widget())))
            keys << keyBindingName(key);
        return keys;
    }

    // Containers list their controls in reading order.
    int childCount() const override { return int(readingOrder(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = readingOrder(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(readingOrder(widget()).indexOf(child->object())) : -1;
    }

protected:
    bool reachable() const
    {
        const FormView* view = viewOf(widget());
        return view && view->isVisible() && view->seen(widget());
    }

private:
    QString click_;
};

// An option button: checked as the model says; its click is the mouse's.
class OptionAccessible : public ControlAccessible {
public:
    explicit OptionAccessible(QAbstractButton* b) : ControlAccessible(b, QAccessible::RadioButton, toggleAction()) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = ControlAccessible::state();
        s.checkable = true;
        s.checked = static_cast<const QAbstractButton*>(widget())->isChecked();
        return s;
    }
};

// A die: a check box named by its place and its face, checked while marked for a throw.
class DieAccessible : public ControlAccessible {
public:
    explicit DieAccessible(PictureBoxWidget* box) : ControlAccessible(box, QAccessible::CheckBox, pressAction()) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? nameOf(widget()) : ControlAccessible::text(t);
    }

    // Checked while drawn marked.
    QAccessible::State state() const override
    {
        QAccessible::State s = ControlAccessible::state();
        s.checkable = true;
        s.checked = box()->marked();
        return s;
    }

private:
    const PictureBoxWidget* box() const { return static_cast<const PictureBoxWidget*>(widget()); }
};

// A label: its caption. A value label carries its row's caption and its value in its name,
// "GIOCATORE: 37", which is what every client reads and what a change announces. A slider's
// track is a slider named by its caption, with the value "ENTRA" would read; setting the value
// presses the track as the mouse would at the pixel that gives it.
//
// A value label's text is the value alone, as drawn beside the caption of its row: a reader that
// reads the screen's texts (Orca's flat review) says the row once and then its number.
class LabelAccessible : public ControlAccessible, public QAccessibleValueInterface, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(LabelWidget* label) : ControlAccessible(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // A slider out of sight has no value: Qt's bridge offers Increase and Decrease for any
        // value, and they could do nothing there.
        if (t == QAccessible::ValueInterface && slider() && reachable())
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface && label()->title())
            return static_cast<QAccessibleTextInterface*>(this);
        return ControlAccessible::interface_cast(t);
    }

    // The text: read only, no caret, no selection.
    QString text(int start, int end) const override { return drawn().mid(start, end - start); }
    int characterCount() const override { return int(drawn().size()); }
    // The caption's ink split evenly over its characters, on the screen, each as high as the
    // label: the line of its row, as high as the row's caption beside it. A reader that sorts the
    // screen's texts into lines by their middles (Orca's flat review) then keeps the value on
    // its row's line, not on a line of its own below a taller control to the left.
    QRect characterRect(int offset) const override
    {
        const QString s = drawn();
        if (offset < 0 || offset >= s.size())
            return {};
        const QRect ink = label()->caption().inkBounds();
        const int left = ink.left() + ink.width() * offset / int(s.size());
        const int right = ink.left() + ink.width() * (offset + 1) / int(s.size());
        return QRect(label()->mapToGlobal(QPoint(left, 0)), QSize(std::max(1, right - left), label()->height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int n = 0; n < characterCount(); ++n) {
            if (characterRect(n).contains(point))
                return n;
        }
        return -1;
    }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* l = static_cast<const LabelWidget*>(widget());
        // An empty value cell is drawn blank beside its row's caption, and has no name: a reader
        // of the screen's texts (Orca's flat review) reads a control without text by its name,
        // and would say the row twice.
        if (t == QAccessible::Name)
            return l->title() && !slider() && drawn().isEmpty() ? QString() : nameOf(l);
        if (const Slider* s = slider()) {
            if (t == QAccessible::Value)
                return QString::number(s->value());
        } else if (t == QAccessible::Value) {
            return l->title() ? l->text().trimmed() : QString();
        }
        return ControlAccessible::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = ControlAccessible::actionNames();
        if (slider() && reachable())
            names << increaseAction() << decreaseAction();
        return names;
    }

    void doAction(const QString& action) override
    {
        Slider* s = slider();
        if (s && (action == increaseAction() || action == decreaseAction())) {
            if (reachable())
                s->setValue(s->value() + (action == increaseAction() ? 1 : -1));
            return;
        }
        ControlAccessible::doAction(action);
    }

    // The slider's value says what its fill shows, so the fill is no object of the tree of its
    // own; any event about it names the slider as its parent.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* parent() const override
    {
        const Slider* s = Slider::of(widget());
        if (s && s->fill() == widget())
            return QAccessible::queryAccessibleInterface(s->track());
        return ControlAccessible::parent();
    }

    QVariant currentValue() const override
    {
        const Slider* s = slider();
        return s ? QVariant(s->value()) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override
    {
        Slider* s = slider();
        bool ok = false;
        const double wanted = value.toDouble(&ok);
        // Kept within the range before it is rounded to a whole point: a value beyond an end
        // (infinite, 1e300, 2^31) goes to that end, and a NaN is no value.
        if (s && ok && !std::isnan(wanted) && reachable())
            s->setValue(int(std::lround(std::clamp(wanted, double(s->minimum()), double(s->maximum())))));
    }
    QVariant maximumValue() const override { return slider() ? QVariant(slider()->maximum()) : QVariant(); }
    QVariant minimumValue() const override { return slider() ? QVariant(slider()->minimum()) : QVariant(); }
    QVariant minimumStepSize() const override { return slider() ? QVariant(1) : QVariant(); }

private:
    const LabelWidget* label() const { return static_cast<const LabelWidget*>(widget()); }
    QString drawn() const { return label()->text().trimmed(); }

    // The slider whose track this label is, or nullptr.
    Slider* slider() const
    {
        Slider* s = Slider::of(widget());
        return s && s->track() == widget() ? s : nullptr;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    // The window: a frame named by its title, its frames in reading order.
    if (auto* view = qobject_cast<FormView*>(object))
        return new ControlAccessible(view, QAccessible::Window);
    if (auto* box = qobject_cast<PictureBoxWidget*>(object))
        return new DieAccessible(box);
    if (auto* label = qobject_cast<LabelWidget*>(object))
        return new LabelAccessible(label);
    if (auto* option = dynamic_cast<OptionButtonWidget*>(object))
        return new OptionAccessible(option);
    if (auto* button = dynamic_cast<PushButton*>(object))
        return new ControlAccessible(button, QAccessible::Button, QAccessibleActionInterface::pressAction());
    if (auto* frame = dynamic_cast<FrameWidget*>(object))
        return new ControlAccessible(frame, QAccessible::Grouping);
    return nullptr;
}

// What QAccessible::setActive() last said, in or outside Qt's platform.
class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override { active_ = active; }
    bool active() const { return active_; }

private:
    bool active_ = false;
};

// Qt's cache of accessible interfaces, a QObject of its own that Qt makes once and reaches through
// QAccessibleCache::instance(), exported but in no public header; null where this Qt has none by
// that name.
QObject* accessibleCache()
{
    using Instance = QObject* (*)();
    static const auto instance = reinterpret_cast<Instance>(::dlsym(RTLD_DEFAULT, "_ZN16QAccessibleCache8instanceEv"));
    QObject* cache = instance ? instance() : nullptr;
    return cache && std::strcmp(cache->metaObject()->className(), "QAccessibleCache") == 0 ? cache : nullptr;
}

// Never destroyed: Qt may tell its observers until its own end.
ActivationWatch& activationWatch()
{
    static auto* const watch = new ActivationWatch;
    return *watch;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        QAccessible::installActivationObserver(&activationWatch());
        return true;
    }();
    (void)installed;
}

bool accessibilityActive() { return activationWatch().active() || QAccessible::isActive(); }

void renewAccessible(QObject* object)
{
    QAccessibleInterface* old = QAccessible::queryAccessibleInterface(object);
    if (!old)
        return;
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    // Qt's cache of interfaces connects the object's destroyed() to itself each time it makes an
    // interface for it, and deleting the interface leaves that connection behind: kept for as
    // long as the object lives, one more for every renewal. The cache holds nothing more of the
    // object now, so its connections go, and only the cache's.
    if (QObject* cache = accessibleCache())
        QObject::disconnect(object, &QObject::destroyed, cache, nullptr);
}

} // namespace quorbin
