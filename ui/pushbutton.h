// A push button: a raised face in its own colour with a caption or a picture.
#pragma once

#include "controls.h"
#include "layout.h"
#include "textblock.h"

#include <QPushButton>

namespace quorbin {

class ImageStore;

class PushButton : public QPushButton {
public:
    PushButton(const Placement& placement, ImageStore& images, QWidget* parent);
    void apply(const CommandButton& state);
    // Where the caption goes: centred, wrapped onto as many lines as the height allows.
    QRect textArea() const { return toQRect(buttonTextArea(width(), height())); }
    // The caption as drawn when the button is up.
    const TextBlock& caption() const;
    // Any text set as this control sets its caption.
    TextBlock captionFor(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    ImageStore& images_;
    QColor textColour_;
    LineMetrics metrics_;
    mutable RecentCaptions captions_;
    CommandButton shown_;
    bool applied_ = false;
};

} // namespace quorbin
