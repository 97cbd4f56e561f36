// An option button: a round selection mark and a caption on the button's colour.
#pragma once

#include "controls.h"
#include "layout.h"
#include "textblock.h"

#include <QRadioButton>

namespace quorbin {

class OptionButtonWidget : public QRadioButton {
public:
    OptionButtonWidget(const Placement& placement, QWidget* parent);
    void apply(const OptionButton& state);
    // Where the caption goes: right of the mark, centred in height, wrapped.
    QRect textArea() const;
    // The caption as drawn.
    const TextBlock& caption() const;
    // Any text set as this control sets its caption.
    TextBlock captionFor(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    // The selection is the model's: a click only reports itself, and the model sets the mark.
    void nextCheckState() override {}

private:
    Placement placement_;
    OptionButton shown_;
    bool applied_ = false;
    mutable RecentCaptions captions_;
};

} // namespace quorbin
