// A picture box: a sunken box in its background colour showing a picture from its top-left corner.
#pragma once

#include "accessible.h"
#include "controls.h"

#include <QWidget>

namespace quorbin {

class ImageStore;

class PictureBoxWidget : public QWidget {
    Q_OBJECT

public:
    PictureBoxWidget(ImageStore& images, QWidget* parent);
    void apply(const PictureBox& state);
    const PictureBox& shown() const { return shown_; }
    // The face shown, 1 to 6 (pips or digits), or 0 for a blank box or any other picture.
    int face() const { return faceOf(shown_); }
    // Whether the box is drawn marked: the background colour yellow where a face lets it show
    // (the blank die is opaque and hides it).
    bool marked() const { return markedIn(shown_); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Space presses a focused box as it presses a button: the click comes on release.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static int faceOf(const PictureBox& state);
    static bool markedIn(const PictureBox& state) { return isDrawnMarked(state); }

    ImageStore& images_;
    PictureBox shown_;
    bool applied_ = false;
    bool pressed_ = false;
    bool spacePressed_ = false;
};

} // namespace quorbin
