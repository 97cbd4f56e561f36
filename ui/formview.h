// The window Form1 drawn with Qt widgets: one widget per control, kept in line with the model,
// and mouse input and the hint timer turned into the model's events.
#pragma once

#include "controltable.h"
#include "imagestore.h"

#include <QTimer>
#include <QWidget>

#include <vector>

namespace quorbin {

class Form1;

class FormView : public QWidget {
    Q_OBJECT

public:
    explicit FormView(Form1& form, QWidget* parent = nullptr);

    // Runs the load handler and shows its result; once, before the window is first shown.
    void load();

    // Delivers an event to the form, then brings the widgets in line and arms the hint timer.
    bool deliver(Source source, EventType type, int index = 0, const MouseArgs& mouse = {});

    // With the hint timer off, ticks come only through deliver(); the driver runs them itself.
    void setHintTimerEnabled(bool enabled);
    bool hintTimerActive() const { return hint_.isActive(); }

    const std::vector<ControlEntry>& controls() const;
    // The widget of control `n` of controls(); nullptr for the timer.
    QWidget* widget(int n) const { return widgets_[std::size_t(n)]; }
    QWidget* widget(std::string_view name) const;

signals:
    // A handler ran for this event.
    void delivered(quorbin::Source source, quorbin::EventType type, int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createWidgets();
    void connectEvents(const ControlEntry& entry, QWidget* widget);
    void setUpKeyboard();
    void sync();
    void updateKeyboardReach();
    void followScreen();

    Form1& form_;
    ImageStore images_;
    std::vector<QWidget*> widgets_;
    std::vector<QWidget*> tabOrder_; // the controls the keyboard reaches, in reading order
    QTimer hint_;
    bool hintEnabled_ = true;
    bool screenFollowed_ = false;
};

} // namespace quorbin
