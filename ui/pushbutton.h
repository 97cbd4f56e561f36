// A push button: a raised face in its own colour with a caption or a picture.
#pragma once

#include "controls.h"
#include "focuscue.h"
#include "layout.h"

#include <QPushButton>

namespace quorbin {

class ImageStore;

class PushButton : public QPushButton {
public:
    PushButton(const Placement& placement, ImageStore& images, QWidget* parent);
    void apply(const CommandButton& state);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ImageStore& images_;
    QColor textColour_;
    CommandButton shown_;
    bool applied_ = false;
    FocusCue focusCue_;
};

} // namespace quorbin
