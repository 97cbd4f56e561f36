// Accessible interfaces for the die boxes and the labels.
#include "accessibility.h"

#include "labelwidget.h"
#include "pictureboxwidget.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace quorbin {

namespace {

QString trimmedCaption(const QWidget* w)
{
    if (const auto* label = qobject_cast<const LabelWidget*>(w))
        return label->text().trimmed();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().isEmpty() ? button->toolTip() : button->text();
    return {};
}

// A die: a toggle button named by the digit of its face, checked while marked for a throw.
class DieAccessible : public QAccessibleWidget {
public:
    explicit DieAccessible(PictureBoxWidget* box) : QAccessibleWidget(box, QAccessible::CheckBox)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const int image = int(box()->shown().Picture);
        if (image >= int(Image::DieFace1) && image <= int(Image::DieFace6))
            return QString::number(image - int(Image::DieFace1) + 1);
        if (image >= int(Image::NumberFace1) && image <= int(Image::NumberFace6))
            return QString::number(image - int(Image::NumberFace1) + 1);
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = box()->shown().BackColor == colour::Yellow;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && box()->isEnabled())
            emit box()->clicked();
    }

private:
    PictureBoxWidget* box() const { return static_cast<PictureBoxWidget*>(widget()); }
};

// A label: its caption; a value label is named by its row's caption and reads its value.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* l = static_cast<const LabelWidget*>(widget());
        if (t == QAccessible::Name)
            return l->title() ? trimmedCaption(l->title()) : l->text().trimmed();
        if (t == QAccessible::Value)
            return l->title() ? l->text() : QString();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<PictureBoxWidget*>(object))
        return new DieAccessible(box);
    if (auto* label = qobject_cast<LabelWidget*>(object))
        return new LabelAccessible(label);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace quorbin
