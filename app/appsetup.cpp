// The application's look, set before any window is made.
#include "appsetup.h"

#include "fonts.h"

#include <QApplication>
#include <QStyleFactory>
#include <QToolTip>

namespace quorbin {

// Both functions write application-wide Qt settings, so main calls them once, after constructing
// QApplication and before building Game.
void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("QUORBIN"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorbin.Quorbin"));
}

void useClassicStyle()
{
    // create returns null when Qt lacks the style, and the default then stays; otherwise
    // QApplication takes ownership.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);
    QFont tipFont = fontFor(FontRole::SansSerif8Bold);
    // Clears only the bold weight, so tips keep the role's family and size.
    tipFont.setBold(false);
    QToolTip::setFont(tipFont);
}

} // namespace quorbin
