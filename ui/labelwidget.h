// A label: opaque text on its background colour; the sliders' labels also take mouse presses.
#pragma once

#include "controls.h"
#include "layout.h"
#include "textblock.h"

#include <QWidget>

#include <vector>

namespace quorbin {

class LabelWidget : public QWidget {
    Q_OBJECT

public:
    LabelWidget(const Placement& placement, QWidget* parent);
    void apply(const Label& state);
    const QString& text() const { return text_; }
    // The control whose caption names this label's row, for a label that shows a value.
    void setTitle(QWidget* title);
    QWidget* title() const { return title_; }
    // For a slider's labels: the track whose focus ring this label draws its part of, and the
    // label to repaint with it when the focus comes or goes.
    void setRingOf(QWidget* track) { ringOf_ = track; }
    QWidget* ringOf() const { return ringOf_; }
    void setPartner(QWidget* partner) { partner_ = partner; }
    // Where the caption goes and how: from the top, wrapped, aligned as the layout says.
    QRect textArea() const;
    CaptionPlace captionPlace() const { return labelCaption(placement_.align); }
    // The caption as drawn, set again when its text or the label's width changes.
    const TextBlock& caption() const;
    // Any text set as this control sets its caption.
    TextBlock captionFor(const QString& text) const;

signals:
    // A press of any mouse button, at `position` pixels from the label's top-left corner.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Placement placement_;
    QString text_;
    QWidget* title_ = nullptr;
    std::vector<QWidget*> titled_; // the value labels whose row this label names
    QWidget* ringOf_ = nullptr;
    QWidget* partner_ = nullptr;
    Label shown_;
    bool applied_ = false;
    mutable RecentCaptions captions_;
};

} // namespace quorbin
