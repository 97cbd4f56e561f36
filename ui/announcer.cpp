// Announcing the changes that Qt does not report itself to a listening screen reader.
#include "announcer.h"

#include "formview.h"
#include "slider.h"

#include <QAccessible>

namespace quorbin {

Announcer::Announcer(const FormView& view, std::vector<const Slider*> sliders)
    : view_(view),
      sliders_(std::move(sliders))
{
    for (const Slider* s : sliders_)
        sliderValues_.push_back(s->value());
    seen_.assign(view.controls().size(), 0);
}

// Qt reports a widget shown or hidden; covering and uncovering are reported here.
void Announcer::announceChanges()
{
    for (std::size_t n = 0; n < sliders_.size(); ++n) {
        const int value = sliders_[n]->value();
        if (value != sliderValues_[n]) {
            sliderValues_[n] = value;
            if (QAccessible::isActive()) {
                QAccessibleValueChangeEvent changed(sliders_[n]->track(), value);
                QAccessible::updateAccessibility(&changed);
            }
        }
    }
    // Without a client nobody listens, and the window does not pay for the hit tests.
    if (!QAccessible::isActive()) {
        seenKnown_ = false;
        return;
    }
    const bool tell = seenKnown_ && view_.isVisible();
    seenKnown_ = true;
    for (std::size_t n = 0; n < seen_.size(); ++n) {
        QWidget* w = view_.widget(int(n));
        const char now = w && view_.seen(w) ? 1 : 0;
        if (now == seen_[n])
            continue;
        seen_[n] = now;
        if (tell && w->isVisibleTo(&view_)) {
            QAccessibleEvent changed(w, now ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

} // namespace quorbin
