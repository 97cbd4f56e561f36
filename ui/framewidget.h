// A frame: a coloured panel with an etched outline, holding other controls.
#pragma once

#include "controls.h"

#include <QWidget>

namespace quorbin {

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(QWidget* parent);
    void apply(const Frame& state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Frame shown_;
    bool applied_ = false;
};

} // namespace quorbin
