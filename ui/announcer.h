// What screen readers are told beyond Qt's own events: a slider's new value, a control coming
// into sight or leaving it, and what changed at a glance after a throw, a score, the end of a
// game and the tally.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

#include <vector>

namespace quorbin {

class FormView;
class Slider;

// The notification that says the texts at a glance: drawn nowhere and listed by no container, so
// it never takes the focus and never shows in a review of the window. Where Qt has announcement
// events (6.8 on) the window announces each text; before that each text is a new accessible
// object, as a client caches what it read of an object once and Qt 6.4 reports the change of a
// name without the name.
class Notification : public QObject {
    Q_OBJECT

public:
    explicit Notification(QObject* window);

    // Says `text` (nothing for an empty one): the notification takes it, and a client running
    // hears it announced by the window, or is shown a new notification object.
    void say(const QString& text);
    const QString& text() const { return text_; }
    QObject* window() const { return parent(); }

signals:
    void said(const QString& text);

private:
    QString text_;
};

class Announcer : private QAccessible::ActivationObserver {
public:
    Announcer(FormView& view, std::vector<const Slider*> sliders);
    ~Announcer() override;
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;
    // Announces what changed since the last call; after the widgets are brought in line.
    void announceChanges();
    const Notification& notification() const { return notification_; }
    Notification& notification() { return notification_; }

private:
    // A client that comes finds the controls as they are now: what comes into sight from here on
    // is told, and renewed.
    void accessibilityActiveChanged(bool active) override;
    void takeSeen();

    const FormView& view_;
    std::vector<const Slider*> sliders_;
    std::vector<int> sliderValues_; // as last announced
    std::vector<char> seen_;        // of every control's widget, as last announced
    bool seenKnown_ = false;        // whether seen_ holds what a client was last told
    Notification notification_;
};

} // namespace quorbin
