// The kinds of control on the window, as plain values holding what the game logic reads and writes.
#pragma once

#include <cstdint>
#include <string>

namespace quorbin {

// A colour as 0x00BBGGRR, compared for exact equality.
using Colour = std::uint32_t;

namespace colour {
inline constexpr Colour White = 0x00FFFFFF;
inline constexpr Colour Yellow = 0x0000FFFF;
inline constexpr Colour LightGrey = 0x00E0E0E0;
inline constexpr Colour LightYellow = 0x00C0FFFF;
inline constexpr Colour Cyan = 0x00FFFF00;
inline constexpr Colour Orange = 0x0080C0FF;
} // namespace colour

// MousePointer values in use: the platform's arrow and the window's hand pointer.
inline constexpr std::int16_t DefaultPointer = 0;
inline constexpr std::int16_t CustomPointer = 99;

// Which picture a control shows. Only the identity lives here; the pixels belong to the window.
// clang-format off
enum class Image : std::uint8_t {
    None,
    DieFace1, DieFace2, DieFace3, DieFace4, DieFace5, DieFace6,                   // Picture1(0..5)
    NumberFace1, NumberFace2, NumberFace3, NumberFace4, NumberFace5, NumberFace6, // Picture2(0..5)
    BlankDie,                                                                     // Pict9
    TwoDice1, TwoDice2, TwoDice3, TwoDice4, TwoDice5, TwoDice6,                   // Command4(0..5)
    SmallStraight,                                                                // Command4(6)
    LargeStraight,                                                                // Command4(7)
};
// clang-format on

inline constexpr Image dieFace(int value) { return Image(int(Image::DieFace1) + value); }
inline constexpr Image numberFace(int value) { return Image(int(Image::NumberFace1) + value); }
inline constexpr Image twoDice(int value) { return Image(int(Image::TwoDice1) + value); }
// The face a die's picture shows, 1 to 6 (pips or digits); 0 for a blank die or any other picture.
inline constexpr int faceShown(Image picture)
{
    const int image = int(picture);
    if (image >= int(Image::DieFace1) && image <= int(Image::DieFace6))
        return image - int(Image::DieFace1) + 1;
    if (image >= int(Image::NumberFace1) && image <= int(Image::NumberFace6))
        return image - int(Image::NumberFace1) + 1;
    return 0;
}

struct Frame {
    Colour BackColor = 0;
    bool Visible = true;

    bool operator==(const Frame&) const = default;
};

struct CommandButton {
    std::string Caption;
    bool Enabled = true;
    Colour BackColor = 0;
    std::int16_t MousePointer = DefaultPointer;
    Image Picture = Image::None;
    std::string ToolTipText;

    bool operator==(const CommandButton&) const = default;
};

struct Label {
    std::string Caption;
    Colour ForeColor = 0;
    bool Visible = true;
    float Width = 0; // twips
    Colour BackColor = 0;

    bool operator==(const Label&) const = default;
};

struct PictureBox {
    Image Picture = Image::None;
    Colour BackColor = colour::White;
    std::int16_t MousePointer = DefaultPointer;
    bool Visible = true;

    bool operator==(const PictureBox&) const = default;
};

struct OptionButton {
    std::string Caption;
    bool Value = false;

    bool operator==(const OptionButton&) const = default;
};

struct Timer {
    int Interval = 0; // milliseconds
    bool Enabled = false;

    bool operator==(const Timer&) const = default;
};

} // namespace quorbin
