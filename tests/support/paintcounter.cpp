// The paint counter of the window tests and the click benchmark.
#include "paintcounter.h"

#include <QEvent>
#include <QWidget>

namespace quorbin::test {

PaintCounter::PaintCounter(QWidget& top)
{
    top.installEventFilter(this);
    for (QWidget* w : top.findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        ++byName[watched->objectName().toStdString()];
        ++total;
    }
    return false;
}

} // namespace quorbin::test
