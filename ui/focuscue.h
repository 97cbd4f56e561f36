// When a control draws its focus rectangle: only after the keyboard moved the focus there, as on
// classic desktops, so that a mouse player never sees one.
#pragma once

#include <QWidget>

namespace quorbin {

class FocusCue {
public:
    void focusIn(Qt::FocusReason reason)
    {
        const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        keyboard_ = keyboard || (reason == Qt::ActiveWindowFocusReason && keyboard_);
    }
    void focusOut(Qt::FocusReason reason)
    {
        if (reason != Qt::ActiveWindowFocusReason)
            keyboard_ = false;
    }
    bool shown(const QWidget& widget) const { return keyboard_ && widget.hasFocus(); }

private:
    bool keyboard_ = false;
};

} // namespace quorbin
