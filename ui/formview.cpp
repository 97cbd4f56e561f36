// Building the window's widgets from the control list, routing input, and keeping them in line.
#include "formview.h"

#include "accessibility.h"
#include "afterfirstframe.h"
#include "announcement.h"
#include "announcer.h"
#include "form1.h"
#include "framewidget.h"
#include "keyboardreach.h"
#include "labelwidget.h"
#include "layout.h"
#include "nextchoice.h"
#include "optionbuttonwidget.h"
#include "pictureboxwidget.h"
#include "pushbutton.h"
#include "reach.h"
#include "slider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace quorbin {

namespace {

std::int16_t mouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return mouse::Right;
    case Qt::MiddleButton: return mouse::Middle;
    default: return mouse::Left;
    }
}

std::int16_t shiftState(Qt::KeyboardModifiers m)
{
    return std::int16_t((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
                        | (m & Qt::AltModifier ? 4 : 0));
}

} // namespace

FormView::FormView(Form1& form, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      form_(form)
{
    // Before the title: Qt 6.8 makes and keeps the window's accessible object as the title is set,
    // and one made before the factory is in would be a generic one, not the game's frame.
    installAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(WindowTitle));
    setFixedSize(ClientWidth, ClientHeight);
    sizedAtRatio_ = devicePixelRatioF();
    // The frames cover the window whole in every state, so the window itself draws nothing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Neither the hand pointer nor the icon is in the first frame: both are drawn once it is up.
    new AfterFirstFrame(*this, [this] {
        images_.drawHand();
        setWindowIcon(images_.windowIcon());
        settled_ = true;
    });
    images_.setScreenRatio(devicePixelRatioF());

    hint_.setSingleShot(true);
    hint_.setTimerType(Qt::PreciseTimer);
    connect(&hint_, &QTimer::timeout, this, [this] { deliver(Source::Timer1, EventType::Timer); });

    createWidgets();
    nameValueLabels();
    keyboard_ = std::make_unique<KeyboardReach>(*this);
    installEventFilter(this);
    announcer_ = std::make_unique<Announcer>(*this, createSliders());
    sync();
}

FormView::~FormView() = default;

const Notification& FormView::notification() const { return announcer_->notification(); }

void FormView::createWidgets()
{
    widgets_.reserve(controls().size());
    for (const ControlEntry& entry : controls()) {
        QWidget* parent = entry.parent >= 0 ? widgets_[std::size_t(entry.parent)] : this;
        const Placement& placement = entry.placement;
        QWidget* w = std::visit(
            [&](auto* control) -> QWidget* {
                using Kind = std::remove_pointer_t<decltype(control)>;
                if constexpr (std::is_same_v<Kind, Frame>)
                    return new FrameWidget(parent);
                else if constexpr (std::is_same_v<Kind, CommandButton>)
                    return new PushButton(placement, images_, parent);
                else if constexpr (std::is_same_v<Kind, Label>)
                    return new LabelWidget(placement, parent);
                else if constexpr (std::is_same_v<Kind, PictureBox>)
                    return new PictureBoxWidget(images_, parent);
                else if constexpr (std::is_same_v<Kind, OptionButton>)
                    return new OptionButtonWidget(placement, parent);
                else
                    return nullptr; // the timer is not drawn
            },
            entry.control);
        if (w) {
            w->setObjectName(QString::fromStdString(entry.name));
            w->setGeometry(pixels(placement));
            if (placement.hand)
                images_.pointWith(*w, true);
            connectEvents(entry, w);
            w->installEventFilter(this);
        }
        widgets_.push_back(w);
    }
    // Earlier in the list lies in front: raising from the back leaves the first on top.
    for (auto w = widgets_.rbegin(); w != widgets_.rend(); ++w) {
        if (*w)
            (*w)->raise();
    }
}

void FormView::connectEvents(const ControlEntry& entry, QWidget* w)
{
    if (!entry.source)
        return;
    const Source source = *entry.source;
    const int index = entry.index;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        connect(button, &QAbstractButton::clicked, this, [=, this] { deliver(source, EventType::Click, index); });
    } else if (auto* box = qobject_cast<PictureBoxWidget*>(w)) {
        connect(box, &PictureBoxWidget::clicked, this, [=, this] { deliver(source, EventType::Click, index); });
    } else if (auto* label = qobject_cast<LabelWidget*>(w)) {
        connect(label, &LabelWidget::pressed, this, [=, this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPointF at) {
            const MouseArgs args{mouseButton(b), shiftState(m), float(at.x() * TwipsPerPixel),
                                 float(at.y() * TwipsPerPixel)};
            deliver(source, EventType::MouseDown, 0, args);
        });
    }
}

// A label that shows a value is named, for screen readers, by the caption of its row.
void FormView::nameValueLabels()
{
    for (std::size_t n = 0; n < controls().size(); ++n) {
        const ControlEntry& entry = controls()[n];
        if (entry.title >= 0)
            static_cast<LabelWidget*>(widgets_[n])->setTitle(widgets_[std::size_t(entry.title)]);
    }
}

// Each slider lives as long as its track, which holds it.
std::vector<const Slider*> FormView::createSliders()
{
    std::vector<const Slider*> sliders;
    for (std::size_t n = 0; n < controls().size(); ++n) {
        if (controls()[n].role == AccessibleRole::Slider)
            sliders.push_back(new Slider(*this, int(n)));
    }
    return sliders;
}

bool FormView::seen(const QWidget* w) const
{
    if (w == this)
        return true;
    const auto n = std::find(widgets_.begin(), widgets_.end(), w);
    return w && n != widgets_.end() && isSeen(controls(), int(n - widgets_.begin()));
}

const ControlEntry* FormView::entryOf(const QWidget* w) const
{
    const int n = indexOf(w);
    return n >= 0 ? &controls()[std::size_t(n)] : nullptr;
}

int FormView::indexOf(const QWidget* w) const
{
    const auto n = std::find(widgets_.begin(), widgets_.end(), w);
    return w && n != widgets_.end() ? int(n - widgets_.begin()) : -1;
}

void FormView::pressAt(const QWidget* w, QPoint at)
{
    const QPoint point = w->mapTo(this, at);
    QWidget* front = childAt(point);
    if (!front)
        front = this;
    const QPointF local = front->mapFrom(this, point);
    const QPointF global = mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(front, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(front, &release);
}

void FormView::clickOn(const QWidget* w) { pressAt(w, QPoint(w->width() / 2, w->height() / 2)); }

// Where the player's next choice is after a click, by the core's rule; nullptr where the focus stays.
QWidget* FormView::focusAfter(Source source, EventType type) const
{
    const std::string name = quorbin::focusAfter(form_, source, type);
    return name.empty() ? nullptr : widget(name);
}

// Tab and Shift+Tab walk the reading order over the controls the keyboard reaches.
bool FormView::focusNextPrevChild(bool next) { return keyboard_->step(next); }

// Every key press goes by the core's table of keys, at the control with the focus (the window
// itself where none has it); a key that reaches a container from a control is not taken twice.
bool FormView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && keyboard_) {
        QWidget* focus = focusWidget();
        if (watched == (focus ? focus : this))
            return keyboard_->keyPress(indexOf(focus), *static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void FormView::load() { deliver(Source::Form1, EventType::Load); }

bool FormView::deliver(Source source, EventType type, int index, const MouseArgs& mouse)
{
    const Glance before = Glance::of(form_);
    if (!form_.deliver(source, type, index, mouse))
        return false;
    sync();
    // The focus moves first, so that the text comes after what a reader says of the focus.
    if (QWidget* next = focusAfter(source, type); next && focusWidget() && next != focusWidget())
        next->setFocus(Qt::OtherFocusReason);
    announcer_->notification().say(
        QString::fromStdString(joinedAnnouncement(announcementsAfter(form_, before, source, type, index))));
    // A tick reads only what the other handlers change, so one tick after each of them keeps the
    // hint exactly as a millisecond timer would, and an untouched window never wakes up.
    if (type != EventType::Timer && hintEnabled_ && form_.Timer1.Enabled)
        hint_.start(std::max(1, form_.Timer1.Interval));
    emit delivered(source, type, index);
    return true;
}

void FormView::setHintTimerEnabled(bool enabled)
{
    hintEnabled_ = enabled;
    if (!enabled)
        hint_.stop();
}

const std::vector<ControlEntry>& FormView::controls() const { return form_.controls(); }

QWidget* FormView::widget(std::string_view name) const
{
    const int n = findControl(controls(), name);
    return n < 0 ? nullptr : widgets_[std::size_t(n)];
}

void FormView::sync()
{
    for (std::size_t n = 0; n < controls().size(); ++n) {
        QWidget* w = widgets_[n];
        std::visit(
            [w](auto* control) {
                using Kind = std::remove_pointer_t<decltype(control)>;
                if constexpr (std::is_same_v<Kind, Frame>)
                    static_cast<FrameWidget*>(w)->apply(*control);
                else if constexpr (std::is_same_v<Kind, CommandButton>)
                    static_cast<PushButton*>(w)->apply(*control);
                else if constexpr (std::is_same_v<Kind, Label>)
                    static_cast<LabelWidget*>(w)->apply(*control);
                else if constexpr (std::is_same_v<Kind, PictureBox>)
                    static_cast<PictureBoxWidget*>(w)->apply(*control);
                else if constexpr (std::is_same_v<Kind, OptionButton>)
                    static_cast<OptionButtonWidget*>(w)->apply(*control);
            },
            controls()[n].control);
    }
    // The descriptions the core gives the buttons, as the widgets' own, which Qt's accessibility
    // reads: set only on a change, as each setting tells the clients.
    for (const auto& [name, source] :
         {std::pair{"Command1", Source::Command1}, std::pair{"Command5", Source::Command5}}) {
        const QString text = QString::fromStdString(descriptionOf(form_, source));
        if (QWidget* w = widget(name); w && w->accessibleDescription() != text)
            w->setAccessibleDescription(text);
    }
    // Controls that come into sight get their new accessible objects before the focus moves onto
    // one of them, so that the focus is reported on the object that stays.
    announcer_->announceChanges();
    keyboard_->update();
}

void FormView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!screenFollowed_ && windowHandle()) {
        connect(windowHandle(), &QWindow::screenChanged, this, &FormView::followScreen);
        screenFollowed_ = true;
    }
    followScreen();
}

// On a screen of another ratio the window keeps its size in pixels: the platform keeps the X
// window's size and size hints in device pixels, so the fixed size is set again, the limits
// lifted first as Qt skips a size equal to the one it holds. The hand pointer is drawn for the
// screen: every control that shows it takes it anew.
void FormView::followScreen()
{
    if (devicePixelRatioF() != sizedAtRatio_) {
        sizedAtRatio_ = devicePixelRatioF();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedSize(ClientWidth, ClientHeight);
    }
    if (!images_.setScreenRatio(devicePixelRatioF()))
        return;
    for (QWidget* w : widgets_) {
        if (w && w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::BitmapCursor)
            w->setCursor(images_.handCursor());
    }
}

// The window cannot be maximised. Where a title bar still offers it (Qt's own on Wayland, which
// draws the button whatever the window's flags), maximising gives the window straight back its
// normal state, so that the button does nothing.
void FormView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Once the state change has run its course, as a change made inside it is not kept.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); }, Qt::QueuedConnection);
    }
}

} // namespace quorbin
