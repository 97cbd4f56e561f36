// What a screen reader says after a change that a sighted player takes in at a glance: the throw,
// a scored category with the totals, the end of the game, the tally. Said through a notification
// that is drawn nowhere and that no container lists, so it never takes the focus and never shows
// in a review of the window.
#pragma once

#include "events.h"

#include <QObject>
#include <QString>

#include <string>

namespace quorbin {

class Form1;

// The values of the window that a text compares with what they were before an event.
struct Glance {
    std::string bonus; // the caption of Label1(13), "NO" or "SI"
    std::int16_t throws = 0;
    std::int16_t turns = 0;

    static Glance of(const Form1& form);
};

// The text said after `source`'s event of `type` (of member `index`), from what the window shows
// now and `before` the event; empty when the event changed nothing that is said this way.
QString announcementAfter(const Form1& form, const Glance& before, Source source, EventType type, int index);

// The notification: each text is a new accessible object, as a client caches what it read of an
// object once and Qt 6.4 reports the changes of a name without the name.
class Announcer : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QObject* window);

    // Says `text` (nothing for an empty one): the notification takes it, and a client running
    // is shown a new notification object.
    void announce(const QString& text);
    const QString& text() const { return text_; }
    QObject* window() const { return parent(); }

signals:
    void announced(const QString& text);

private:
    QString text_;
};

} // namespace quorbin
