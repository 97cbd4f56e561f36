// Colours compared within a few levels per channel, for antialiased edges and scaled pictures.
#pragma once

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quorbin::test {

inline ::testing::AssertionResult near(const QColor& actual, const QColor& expected, int levels = 6)
{
    const int worst = std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                                std::abs(actual.blue() - expected.blue())});
    if (worst <= levels && actual.alpha() == expected.alpha())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual.name(QColor::HexArgb).toStdString() << " is not near "
                                         << expected.name(QColor::HexArgb).toStdString();
}

} // namespace quorbin::test
