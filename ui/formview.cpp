// Building the window's widgets from the control list, routing input, and keeping them in line.
#include "formview.h"

#include "accessibility.h"
#include "fonts.h"
#include "form1.h"
#include "framewidget.h"
#include "labelwidget.h"
#include "layout.h"
#include "optionbuttonwidget.h"
#include "pictureboxwidget.h"
#include "pushbutton.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QToolTip>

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
      form_(form),
      controls_(controlList(form))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("QUORBIN - DADI PER UN GIOCATORE"));
    setFixedSize(ClientWidth, ClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowIcon(images_.windowIcon(devicePixelRatioF()));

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
    widgets_.reserve(controls_.size());
    for (const ControlEntry& entry : controls_) {
        QWidget* parent = entry.parent >= 0 ? widgets_[std::size_t(entry.parent)] : this;
        const Placement* placement = placementOf(entry.name);
        QWidget* w = std::visit(
            [&](auto* control) -> QWidget* {
                using Kind = std::remove_pointer_t<decltype(control)>;
                if constexpr (std::is_same_v<Kind, Frame>)
                    return new FrameWidget(parent);
                else if constexpr (std::is_same_v<Kind, CommandButton>)
                    return new PushButton(*placement, images_, parent);
                else if constexpr (std::is_same_v<Kind, Label>)
                    return new LabelWidget(*placement, parent);
                else if constexpr (std::is_same_v<Kind, PictureBox>)
                    return new PictureBoxWidget(images_, parent);
                else if constexpr (std::is_same_v<Kind, OptionButton>)
                    return new OptionButtonWidget(*placement, parent);
                else
                    return nullptr; // the timer is not drawn
            },
            entry.control);
        if (w) {
            w->setObjectName(QString::fromStdString(entry.name));
            w->setGeometry(placement->pixels());
            if (placement->hand)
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
    // Reading order: the opponent choice and the panel in front on the start screen; in play the
    // dice left to right, the main buttons, the face style, and the score sheet from the top.
    std::vector<std::string> order = {"Option1(0)", "Option1(1)", "Command3(0)", "Label8", "Command3(1)", "Label17"};
    for (int k = 0; k < 5; ++k)
        order.push_back("Pict(" + std::to_string(k) + ")");
    for (const char* name : {"Command1", "Command5", "Command6", "Option2(0)", "Option2(1)"})
        order.emplace_back(name);
    for (int k = 0; k < 13; ++k)
        order.push_back("Command4(" + std::to_string(k) + ")");
    for (const std::string& name : order)
        tabOrder_.push_back(widget(name));
    for (std::size_t n = 1; n < tabOrder_.size(); ++n)
        setTabOrder(tabOrder_[n - 1], tabOrder_[n]);

    // A label that shows a value is named, for screen readers, by the caption of its row.
    const std::pair<const char*, const char*> rows[] = {
        {"Label2", "Label5"},   {"Label1(13)", "Label3"}, {"Label111", "Label19"}, {"Label7", "Label6"},
        {"Label12", "Label22"}, {"Label13", "Label15"},   {"Label14", "Label16"},
    };
    for (const auto& [value, title] : rows)
        static_cast<LabelWidget*>(widget(value))->setTitle(widget(title));
    for (int k = 0; k < 13; ++k) {
        const std::string n = std::to_string(k);
        static_cast<LabelWidget*>(widget("Label1(" + n + ")"))->setTitle(widget("Command4(" + n + ")"));
    }

    // The sliders: the track takes the focus and the keys; the fill draws its part of the ring.
    // A step of the target is one pixel; the strength changes every six or seven.
    sliders_ = {
        {widget("Label8"), widget("Label9"), widget("Label24"), &form_.Label9, targetFromWidth, 200, 400, 20},
        {widget("Label17"), widget("Label18"), widget("Label23"), &form_.Label18, strengthFromWidth, 30, 60, 5},
    };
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
    if (!w || w == this)
        return w == this;
    if (!w->isVisibleTo(this) || w->width() <= 0 || w->height() <= 0)
        return false;
    const QWidget* front = childAt(w->mapTo(this, QPoint(w->width() / 2, w->height() / 2)));
    if (!front)
        return false;
    if (front == w || w->isAncestorOf(front))
        return true;
    const Slider* slider = sliderOf(w);
    return slider && slider->track == w && front == slider->fill;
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
    const bool tell = QAccessible::isActive() && isVisible();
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

QWidget* FormView::widget(std::string_view name) const
{
    const int n = findControl(controls_, name);
    return n < 0 ? nullptr : widgets_[std::size_t(n)];
}

void FormView::sync()
{
    for (std::size_t n = 0; n < controls_.size(); ++n) {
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
            controls_[n].control);
    }
    updateKeyboardReach();
    announceChanges();
}

void FormView::paintEvent(QPaintEvent*)
{
    // The frames cover the window; the white ground and the background picture are never seen.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(0, 0, images_.pixmap(Artwork::Background, devicePixelRatioF()));
}

void useClassicStyle()
{
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);
    QFont tipFont = fontFor(FontRole::SansSerif8Bold);
    tipFont.setBold(false);
    QToolTip::setFont(tipFont);
}

} // namespace quorbin
