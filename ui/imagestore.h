// The pictures as pixmaps, drawn once per device pixel ratio on first use and then kept.
#pragma once

#include "controls.h"
#include "pictures.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include <map>
#include <optional>
#include <tuple>

namespace quorbin {

class ImageStore {
public:
    // The picture at `ratio`; `greyed` gives it as a disabled button shows it.
    const QPixmap& pixmap(Image image, qreal ratio, bool greyed = false);
    const QPixmap& pixmap(Artwork artwork, qreal ratio);

    // The hand pointer, for controls whose MousePointer is 99.
    const QCursor& handCursor();
    QIcon windowIcon(qreal screenRatio);

private:
    std::map<std::tuple<int, qreal, bool>, QPixmap> images_;
    std::map<std::tuple<int, qreal>, QPixmap> artwork_;
    std::optional<QCursor> hand_;
};

} // namespace quorbin
