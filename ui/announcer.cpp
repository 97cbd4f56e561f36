// The texts a screen reader says after the events that change the game at a glance, and the
// notification object that carries them.
#include "announcer.h"

#include "form1.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace quorbin {

namespace {

QString caption(const std::string& text) { return QString::fromStdString(text).trimmed(); }

// "GIOCATORE: 37": a row's caption and the value beside it.
QString row(const Label& title, const Label& value)
{
    return caption(title.Caption) + QStringLiteral(": ") + caption(value.Caption);
}

// The face a die shows, pips or digits, or nothing before the throw.
QString face(const PictureBox& die)
{
    const int image = int(die.Picture);
    if (image >= int(Image::DieFace1) && image <= int(Image::DieFace6))
        return QString::number(image - int(Image::DieFace1) + 1);
    if (image >= int(Image::NumberFace1) && image <= int(Image::NumberFace6))
        return QString::number(image - int(Image::NumberFace1) + 1);
    return {};
}

QString throwText(const Form1& f)
{
    QStringList faces;
    for (const PictureBox& die : f.Pict)
        faces << face(die);
    return caption(f.Command1.Caption) + QStringLiteral(": ") + faces.join(QStringLiteral(", "));
}

QString totals(const Form1& f)
{
    QString text = row(f.Label6, f.Label7);
    if (f.Option1[1].Value)
        text += QStringLiteral(", ") + row(f.Label22, f.Label12);
    return text;
}

QString categoryText(const Form1& f, const Glance& before, int k)
{
    const CommandButton& category = f.Command4[std::size_t(k)];
    const std::string& name = category.Caption.empty() ? category.ToolTipText : category.Caption;
    QString text = caption(name) + QStringLiteral(": ") + caption(f.Label1[std::size_t(k)].Caption)
                   + QStringLiteral(", ") + totals(f);
    if (f.Label1[BonusRow].Caption != before.bonus && f.Label1[BonusRow].Caption == "SI")
        text += QStringLiteral(", ") + row(f.Label3, f.Label1[BonusRow]);
    if (f.cont == 13) {
        text += QStringLiteral(". ") + caption(f.Command1.Caption) + QStringLiteral(", ") + row(f.Label6, f.Label7)
                + QStringLiteral(", ") + row(f.Label22, f.Label12);
    }
    return text;
}

QString tallyText(const Form1& f)
{
    return row(f.Label15, f.Label13) + QStringLiteral(", ") + row(f.Label16, f.Label14);
}

// The notification: a name and nothing else, no place on the screen, and a parent that does not
// list it among its children.
class NotificationAccessible : public QAccessibleObject {
public:
    explicit NotificationAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const Announcer*>(object())->text() : QString();
    }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(static_cast<const Announcer*>(object())->window());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new NotificationAccessible(announcer);
    return nullptr;
}

} // namespace

Glance Glance::of(const Form1& form) { return {form.Label1[BonusRow].Caption, form.C2, form.cont}; }

QString announcementAfter(const Form1& form, const Glance& before, Source source, EventType type, int index)
{
    if (type != EventType::Click)
        return {};
    switch (source) {
    case Source::Command1: return form.C2 != before.throws && form.C2 > 0 ? throwText(form) : QString();
    case Source::Command4: return form.cont != before.turns ? categoryText(form, before, index) : QString();
    case Source::Command3:
    case Source::Command5: return tallyText(form);
    default: return {};
    }
}

Announcer::Announcer(QObject* window) : QObject(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void Announcer::announce(const QString& text)
{
    if (text.isEmpty())
        return;
    text_ = text;
    emit announced(text);
    if (!QAccessible::isActive())
        return;
    // A new object for every text: the old one goes, with all that any client cached of it.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace quorbin
