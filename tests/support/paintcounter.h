// Counts the paint events that a window and every widget in it receive.
#pragma once

#include <QObject>

#include <map>
#include <string>

class QWidget;

namespace quorbin::test {

class PaintCounter : public QObject {
public:
    // Watches `top` and every widget in it at the time of the call.
    explicit PaintCounter(QWidget& top);

    // Paints so far, by the painted widget's object name ("Label3", "Pict(2)").
    std::map<std::string, int> byName;
    long long total = 0;

    void clear()
    {
        byName.clear();
        total = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quorbin::test
