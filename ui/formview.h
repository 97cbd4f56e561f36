// The window Form1 drawn with Qt widgets: one widget per control, kept in line with the model,
// and mouse input and the hint timer turned into the model's events.
#pragma once

#include "controltable.h"
#include "imagestore.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace quorbin {

class Announcer;
class Form1;
class KeyboardReach;
class Notification;
class Slider;

class FormView : public QWidget {
    Q_OBJECT

public:
    explicit FormView(Form1& form, QWidget* parent = nullptr);
    ~FormView() override;

    // Runs the load handler and shows its result; once, before the window is first shown.
    void load();

    // Delivers an event to the form, then brings the widgets in line and arms the hint timer.
    bool deliver(Source source, EventType type, int index = 0, const MouseArgs& mouse = {});

    // With the hint timer off, ticks come only through deliver(); the driver runs them itself.
    void setHintTimerEnabled(bool enabled);
    bool hintTimerActive() const { return hint_.isActive(); }

    // Whether a sighted player sees the control drawn by `w` now, by the reach rule: shown
    // with every container and in front at its centre (a slider's track also where its fill is).
    bool seen(const QWidget* w) const;
    // The table entry that `w` draws, or nullptr for a widget that is no control.
    const ControlEntry* entryOf(const QWidget* w) const;
    // The index in controls() of the control that `w` draws, or -1.
    int indexOf(const QWidget* w) const;
    // A left press and release at `at` in `w`'s coordinates, given to whatever lies in front
    // there, exactly as the mouse gives it. Accessibility actions and slider keys go this way.
    void pressAt(const QWidget* w, QPoint at);
    // The same at the centre of `w`, rounded down to whole pixels.
    void clickOn(const QWidget* w);

    // Whether the work that waits for the first frame (the hand pointer, the window icon) is done.
    bool settled() const { return settled_; }

    const std::vector<ControlEntry>& controls() const;
    // The widget of control `n` of controls(); nullptr for the timer.
    QWidget* widget(int n) const { return widgets_[std::size_t(n)]; }
    QWidget* widget(std::string_view name) const;

    // What a screen reader is told at a glance (see Announcer).
    const Notification& notification() const;

signals:
    // A handler ran for this event.
    void delivered(quorbin::Source source, quorbin::EventType type, int index);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createWidgets();
    void connectEvents(const ControlEntry& entry, QWidget* widget);
    void nameValueLabels();
    std::vector<const Slider*> createSliders();
    void sync();
    void followScreen();
    QWidget* focusAfter(Source source, EventType type) const;

    Form1& form_;
    ImageStore images_;
    std::vector<QWidget*> widgets_;
    std::unique_ptr<KeyboardReach> keyboard_;
    std::unique_ptr<Announcer> announcer_;
    QTimer hint_;
    bool hintEnabled_ = true;
    bool screenFollowed_ = false;
    bool settled_ = false;
    qreal sizedAtRatio_ = 1; // the device pixel ratio at which the fixed size was last set
};

} // namespace quorbin
