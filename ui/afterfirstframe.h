// Work a player does not see in the first frame, run once that frame is on the screen.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace quorbin {

// Runs `work` once, after the first paint of `window` (a top-level widget) or of any widget in
// it has been drawn and flushed: queued at that paint, it follows the repaint that the paint is
// part of. Ends with the window.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget& window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> work_;
};

} // namespace quorbin
