// A long session keeps no more heap than it has after its first thousand events, with a screen
// reader's bridge active as without: the texts it says and the controls that come into sight
// again, each a new accessible object, leave nothing behind.
#include "allocationcounter.h"
#include "announcer.h"
#include "roundofplay.h"
#include "windowfixture.h"

#include <QAccessible>

namespace quorbin::test {
namespace {

// How many accessible objects have been made for the roll button: a factory that Qt asks first
// for each new one, and that leaves the making to the others.
const QObject* rollButton = nullptr;
int rollButtonObjects = 0;

QAccessibleInterface* countRollButton(const QString& key, QObject* object)
{
    if (object && object == rollButton && key == QLatin1String(object->metaObject()->className()))
        ++rollButtonObjects;
    return nullptr;
}

class LongSession : public WindowTest, public ::testing::WithParamInterface<bool> {
protected:
    LongSession()
    {
        QObject::connect(&view.notification(), &Notification::said, [this] { ++texts; });
        queueRoundDice(random);
        rollButton = view.widget("Command1");
        QAccessible::installFactory(countRollButton);
        QAccessible::setActive(GetParam());
    }
    ~LongSession() override
    {
        QAccessible::setActive(false);
        QAccessible::removeFactory(countRollButton);
        rollButton = nullptr;
    }

    void playRounds(int rounds)
    {
        for (int n = 0; n < rounds; ++n) {
            for (const char* line : roundOfPlay) {
                std::string error;
                EXPECT_EQ(runner.runLine(line, error), ScriptRunner::Finished) << line << ": " << error;
            }
        }
    }

    int texts = 0;
};

TEST_P(LongSession, KeepsNoMoreHeapAfterItsFirstThousandEvents)
{
    constexpr int early = 1000 / eventsPerRound, late = 5000 / eventsPerRound;
    playRounds(early);
    const long long atFirstThousand = liveAllocations();
    texts = 0;
    rollButtonObjects = 0;
    playRounds(late - early);
    const long long atFiveThousand = liveAllocations();
    // The rounds did what the check is about: three texts each, and with a client a new object
    // for the roll button each time its panel came back.
    EXPECT_EQ(texts, 3 * (late - early));
    EXPECT_EQ(rollButtonObjects, GetParam() ? late - early : 0);
    EXPECT_LE(atFiveThousand - atFirstThousand, 0)
        << "live heap blocks " << atFirstThousand << " at event 1000, " << atFiveThousand << " at event 5000";
}

INSTANTIATE_TEST_SUITE_P(Accessibility, LongSession, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Active" : "Inactive"; });

} // namespace
} // namespace quorbin::test
