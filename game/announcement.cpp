// The texts said after the events that change the game at a glance.
#include "announcement.h"

#include "accessible.h"
#include "category.h"
#include "form1.h"

namespace quorbin {

namespace {

// "GIOCATORE: 37": a row's caption and the value beside it.
std::string rowText(const Label& title, const Label& value)
{
    return readCaption(title.Caption) + ": " + readCaption(value.Caption);
}

std::string throwText(const Form1& f)
{
    std::string text = readCaption(f.Command1.Caption) + ":";
    for (std::size_t n = 0; n < f.Pict.size(); ++n) {
        const int face = faceShown(f.Pict[n].Picture);
        text += (n ? ", " : " ") + (face ? std::to_string(face) : std::string());
    }
    return text;
}

// The player's total, and the computer's against the computer.
std::string totals(const Form1& f)
{
    std::string text = rowText(f.Label6, f.Label7);
    if (f.Option1[1].Value)
        text += ", " + rowText(f.Label22, f.Label12);
    return text;
}

// "FINE ROUND, TRAGUARDO: 267, NON RAGGIUNTO" or "FINE ROUND, COMPUTER: 200, IN SVANTAGGIO DI 21":
// the player's total is in the sentence before.
std::string endText(const Form1& f)
{
    std::string text = readCaption(f.Command1.Caption) + ", " + rowText(f.Label22, f.Label12) + ", ";
    const int margin = f.tot - f.tot2;
    if (f.Option1[1].Value) {
        if (margin == 0)
            return text + "PAREGGIO";
        return text + (margin > 0 ? "IN VANTAGGIO DI " : "IN SVANTAGGIO DI ")
               + std::to_string(margin > 0 ? margin : -margin);
    }
    return text + (margin > 0 ? "SUPERATO" : margin == 0 ? "RAGGIUNTO" : "NON RAGGIUNTO");
}

std::vector<std::string> categoryTexts(const Form1& f, const Glance& before, int k)
{
    const CommandButton& category = f.Command4[std::size_t(k)];
    // The six face rows show a picture and are named by their tool tip.
    const std::string& name = category.Caption.empty() ? category.ToolTipText : category.Caption;
    std::string text = readCaption(name) + ": " + readCaption(f.Label1[std::size_t(k)].Caption) + ", " + totals(f);
    const std::string& bonus = f.Label1[BonusRow].Caption;
    if (readCaption(bonus) != readCaption(before.bonus) && readCaption(bonus) == "SI")
        text += ", " + rowText(f.Label3, f.Label1[BonusRow]);
    std::vector<std::string> texts{text};
    if (f.cont == CategoryCount)
        texts.push_back(endText(f));
    return texts;
}

std::string tallyText(const Form1& f) { return rowText(f.Label15, f.Label13) + ", " + rowText(f.Label16, f.Label14); }

} // namespace

Glance Glance::of(const Form1& form) { return {form.Label1[BonusRow].Caption, form.C2, form.cont}; }

std::vector<std::string> announcementsAfter(const Form1& form, const Glance& before, Source source, EventType type,
                                            int index)
{
    if (type != EventType::Click)
        return {};
    switch (source) {
    case Source::Command1:
        if (form.C2 != before.throws && form.C2 > 0)
            return {throwText(form)};
        // A throw of the turn that throws nothing: no die is marked to be thrown again.
        if (form.C2 > 0)
            return {NoDieMarked};
        return {};
    case Source::Pict:
        if (before.throws == 3)
            return {NoThrowLeft};
        return {};
    case Source::Command4:
        if (form.cont != before.turns && index >= 0 && index < int(form.Command4.size()))
            return categoryTexts(form, before, index);
        if (before.turns == CategoryCount)
            return {GameOver};
        if (form.mos != 1)
            return {ThrowFirst};
        return {};
    case Source::Command3:
    case Source::Command5: return {tallyText(form)};
    default: return {};
    }
}

std::string descriptionOf(const Form1& form, Source source)
{
    switch (source) {
    case Source::Command1: return form.C2 > 0 ? throwText(form) : std::string();
    case Source::Command5: {
        if (!form.Command5.Enabled)
            return {};
        const std::string game = form.cont == CategoryCount ? "LA PARTITA FINITA" : "LA PARTITA IN CORSO";
        switch (form.outcome()) {
        case Form1::Outcome::Won: return game + " CONTA COME VINTA";
        case Form1::Outcome::Lost: return game + " CONTA COME PERSA";
        case Form1::Outcome::Level: return {};
        }
        return {};
    }
    default: return {};
    }
}

std::string joinedAnnouncement(const std::vector<std::string>& sentences)
{
    std::string text;
    for (const std::string& s : sentences)
        text += (text.empty() ? "" : ". ") + s;
    return text;
}

} // namespace quorbin
