// Watching a window's first frame.
#include "afterfirstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace quorbin {

AfterFirstFrame::AfterFirstFrame(QWidget& window, std::function<void()> work)
    : QObject(&window),
      window_(window),
      work_(std::move(work))
{
    // The paints go to whichever widgets the first frame draws; only the application sees them all.
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == &window_ && work_) {
        QCoreApplication::instance()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, std::exchange(work_, {}), Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorbin
