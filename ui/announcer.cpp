// Announcing the changes that Qt does not report itself to a listening screen reader.
#include "announcer.h"

#include "accessibility.h"
#include "formview.h"
#include "slider.h"

#include <QAccessible>
#include <QAccessibleObject>

namespace quorbin {

namespace {

// The notification: a name and nothing else, no place on the screen, and a parent that does not
// list it among its children.
class NotificationAccessible : public QAccessibleObject {
public:
    explicit NotificationAccessible(Notification* note) : QAccessibleObject(note) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const Notification*>(object())->text() : QString();
    }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(static_cast<const Notification*>(object())->window());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* note = qobject_cast<Notification*>(object))
        return new NotificationAccessible(note);
    return nullptr;
}

} // namespace

Notification::Notification(QObject* window) : QObject(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

// Where Qt has announcements (6.8 on), the window announces the text. Before that, Orca speaks a
// notification when its "showing" state turns on, which Qt's bridge reports for an object shown.
void Notification::say(const QString& text)
{
    if (text.isEmpty())
        return;
    text_ = text;
    emit said(text);
    if (!accessibilityActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announced(window(), text);
    QAccessible::updateAccessibility(&announced);
#else
    // A new object for every text: the old one goes, with all that any client cached of it.
    renewAccessible(this);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

Announcer::Announcer(FormView& view, std::vector<const Slider*> sliders)
    : view_(view),
      sliders_(std::move(sliders)),
      notification_(&view)
{
    for (const Slider* s : sliders_)
        sliderValues_.push_back(s->value());
    seen_.assign(view.controls().size(), 0);
    QAccessible::installActivationObserver(this);
}

Announcer::~Announcer() { QAccessible::removeActivationObserver(this); }

// Qt's bridge turns active when it has joined the accessibility bus, which can be long after the
// window's first screen, and no client has read anything before. What is seen at that moment is
// what a client starts from: a panel shown after it, before any other change, is a new object.
void Announcer::accessibilityActiveChanged(bool active)
{
    if (active)
        takeSeen();
    else
        seenKnown_ = false;
}

void Announcer::takeSeen()
{
    for (std::size_t n = 0; n < seen_.size(); ++n) {
        const QWidget* w = view_.widget(int(n));
        seen_[n] = w && view_.seen(w) ? 1 : 0;
    }
    seenKnown_ = true;
}

// Qt reports a widget shown or hidden; covering and uncovering are reported here.
void Announcer::announceChanges()
{
    for (std::size_t n = 0; n < sliders_.size(); ++n) {
        const int value = sliders_[n]->value();
        if (value != sliderValues_[n]) {
            sliderValues_[n] = value;
            if (accessibilityActive()) {
                QAccessibleValueChangeEvent changed(sliders_[n]->track(), value);
                QAccessible::updateAccessibility(&changed);
            }
        }
    }
    // Without a client nobody listens, and the window does not pay for the hit tests.
    if (!accessibilityActive()) {
        seenKnown_ = false;
        return;
    }
    const bool tell = seenKnown_ && view_.isVisible();
    seenKnown_ = true;
    for (std::size_t n = 0; n < seen_.size(); ++n) {
        QWidget* w = view_.widget(int(n));
        const char now = w && view_.seen(w) ? 1 : 0;
        if (now == seen_[n])
            continue;
        seen_[n] = now;
        if (tell && w->isVisibleTo(&view_)) {
            // A control that comes into sight is a new object to clients: Qt 6.4 reports only
            // "showing" of the two states a client caches and a screen reader wants (showing and
            // visible), so the old object would stay "not visible" to it for the rest of the run.
            if (now)
                renewAccessible(w);
            QAccessibleEvent changed(w, now ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

} // namespace quorbin
