// Building the window's widgets from the control list, routing input, and keeping them in line.
#include "formview.h"

#include "accessibility.h"
#include "afterfirstframe.h"
#include "form1.h"
#include "framewidget.h"
#include "labelwidget.h"
#include "layout.h"
#include "optionbuttonwidget.h"
#include "pictureboxwidget.h"
#include "pushbutton.h"
#include "reach.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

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
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("QUORBIN - DADI PER UN GIOCATORE"));
    setFixedSize(ClientWidth, ClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A player sees the icon only once the window is up: it goes to the platform after the first frame.
    new AfterFirstFrame(*this, [this] { setWindowIcon(images_.windowIcon()); });
    images_.setScreenRatio(devicePixelRatioF());

    hint_.setSingleShot(true);
    hint_.setTimerType(Qt::PreciseTimer);
    connect(&hint_, &QTimer::timeout, this, [this] { deliver(Source::Timer1, EventType::Timer); });

    installAccessibility();
    createWidgets();
    setUpKeyboard();
    sync();
}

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
                w->setCursor(images_.handCursor());
            connectEvents(entry, w);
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

void FormView::setUpKeyboard()
{
    for (std::size_t n = 0; n < controls().size(); ++n) {
        const ControlEntry& entry = controls()[n];
        if (entry.keySlot >= 0) {
            if (tabOrder_.size() <= std::size_t(entry.keySlot))
                tabOrder_.resize(std::size_t(entry.keySlot) + 1);
            tabOrder_[std::size_t(entry.keySlot)] = widgets_[n];
        }
        // A label that shows a value is named, for screen readers, by the caption of its row.
        if (entry.title >= 0)
            static_cast<LabelWidget*>(widgets_[n])->setTitle(widgets_[std::size_t(entry.title)]);
    }
    for (std::size_t n = 1; n < tabOrder_.size(); ++n)
        setTabOrder(tabOrder_[n - 1], tabOrder_[n]);

    // The sliders: the track takes the focus and the keys; the fill draws its part of the ring.
    // Their range is what "ENTRA" reads at the two ends of the track, and a page a tenth of it.
    for (std::size_t n = 0; n < controls().size(); ++n) {
        const ControlEntry& entry = controls()[n];
        if (entry.role != AccessibleRole::Slider)
            continue;
        const auto valueOf = entry.source == Source::Label8 ? targetFromWidth : strengthFromWidth;
        const Label* track = std::get<Label*>(entry.control);
        const int minimum = valueOf(0);
        const int lastPixel = int(track->Width) / TwipsPerPixel - 1;
        const int maximum = valueOf(float(lastPixel * TwipsPerPixel));
        sliders_.push_back({widgets_[n], widgets_[std::size_t(entry.fill)], widgets_[std::size_t(entry.caption)],
                            std::get<Label*>(controls()[std::size_t(entry.fill)].control), valueOf, minimum, maximum,
                            std::max(1, (maximum - minimum) / 10)});
    }
    for (const Slider& s : sliders_) {
        s.track->installEventFilter(this);
        static_cast<LabelWidget*>(s.fill)->setRingOf(s.track);
        static_cast<LabelWidget*>(s.track)->setRingOf(s.track);
        static_cast<LabelWidget*>(s.track)->setPartner(s.fill);
        sliderValues_.push_back(sliderValue(s));
    }
    seen_.assign(widgets_.size(), 0);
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
    const auto n = std::find(widgets_.begin(), widgets_.end(), w);
    return w && n != widgets_.end() ? &controls()[std::size_t(n - widgets_.begin())] : nullptr;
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

const FormView::Slider* FormView::sliderOf(const QWidget* w) const
{
    for (const Slider& s : sliders_) {
        if (s.track == w || s.fill == w)
            return &s;
    }
    return nullptr;
}

bool FormView::setSliderValue(const Slider& slider, int value)
{
    value = std::clamp(value, slider.minimum, slider.maximum);
    // The first whole pixel of the track whose press gives the value.
    for (int px = 0; px < slider.track->width(); ++px) {
        if (slider.valueOf(float(px * TwipsPerPixel)) == value) {
            pressAt(slider.track, QPoint(px, slider.track->height() / 2));
            return sliderValue(slider) == value;
        }
    }
    return false;
}

// Left and Right (or Down and Up) step by one, Page Down and Page Up by a page, Home and End go
// to the ends; each by the press a mouse would give.
bool FormView::sliderKey(const Slider& slider, int key)
{
    const int now = sliderValue(slider);
    int next = now;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down: next = now - 1; break;
    case Qt::Key_Right:
    case Qt::Key_Up: next = now + 1; break;
    case Qt::Key_PageDown: next = now - slider.page; break;
    case Qt::Key_PageUp: next = now + slider.page; break;
    case Qt::Key_Home: next = slider.minimum; break;
    case Qt::Key_End: next = slider.maximum; break;
    default: return false;
    }
    next = std::clamp(next, slider.minimum, slider.maximum);
    if (next != now)
        setSliderValue(slider, next);
    return true;
}

bool FormView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const Slider* slider = sliderOf(static_cast<QWidget*>(watched));
        if (slider && slider->track == watched && sliderKey(*slider, static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// What screen readers follow: a slider's new value, and a control coming into sight or leaving
// it (Qt reports a widget shown or hidden; covering and uncovering are reported here).
void FormView::announceChanges()
{
    for (std::size_t n = 0; n < sliders_.size(); ++n) {
        const int value = sliderValue(sliders_[n]);
        if (value != sliderValues_[n]) {
            sliderValues_[n] = value;
            if (QAccessible::isActive()) {
                QAccessibleValueChangeEvent changed(sliders_[n].track, value);
                QAccessible::updateAccessibility(&changed);
            }
        }
    }
    // Without a client nobody listens, and the window does not pay for the hit tests.
    if (!QAccessible::isActive()) {
        seenKnown_ = false;
        return;
    }
    const bool tell = seenKnown_ && isVisible();
    seenKnown_ = true;
    for (std::size_t n = 0; n < widgets_.size(); ++n) {
        QWidget* w = widgets_[n];
        const char now = w && seen(w) ? 1 : 0;
        if (now == seen_[n])
            continue;
        seen_[n] = now;
        if (tell && w->isVisibleTo(this)) {
            QAccessibleEvent changed(w, now ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

// The keyboard reaches a control only where the mouse could: seen, in front at its centre.
// A control covered by the start screen, or a panel behind the other, takes no focus.
void FormView::updateKeyboardReach()
{
    for (QWidget* w : tabOrder_)
        w->setFocusPolicy(seen(w) ? Qt::TabFocus : Qt::NoFocus);
    QWidget* focused = focusWidget();
    if (!focused || focused->focusPolicy() != Qt::NoFocus)
        return;
    const auto next = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                                   [](const QWidget* w) { return w->focusPolicy() != Qt::NoFocus && w->isEnabled(); });
    if (next != tabOrder_.end())
        (*next)->setFocus(Qt::OtherFocusReason);
    else
        focused->clearFocus();
}

void FormView::load() { deliver(Source::Form1, EventType::Load); }

bool FormView::deliver(Source source, EventType type, int index, const MouseArgs& mouse)
{
    if (!form_.deliver(source, type, index, mouse))
        return false;
    sync();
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
    updateKeyboardReach();
    announceChanges();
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

// The hand pointer is drawn for the screen: on a screen of another ratio every control that
// shows it takes it anew.
void FormView::followScreen()
{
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

void FormView::paintEvent(QPaintEvent*)
{
    // The frames cover the window; the white ground and the background picture are never seen.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(0, 0, images_.pixmap(Artwork::Background, devicePixelRatioF()));
}

} // namespace quorbin
