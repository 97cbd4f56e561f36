// Every picture drawn from its shapes is pixel for pixel the picture the game has always shown,
// at device pixel ratios 1, 1.5 and 2: each is checked against a hash of its reference pixels.
#include "pictures.h"
#include "qtprinters.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>

namespace quorbin::test {
namespace {

constexpr std::array<qreal, 3> Ratios = {1.0, 1.5, 2.0};
using Hashes = std::array<std::uint64_t, Ratios.size()>;

// FNV-1a over the size and the premultiplied ARGB of every pixel, row by row.
std::uint64_t hashOf(const QImage& drawn)
{
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xff;
            hash *= 1099511628211ull;
        }
    };
    mix(std::uint32_t(image.width()));
    mix(std::uint32_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mix(image.pixel(x, y));
    return hash;
}

std::string hex(std::uint64_t hash)
{
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The digits' hashes hold for the font file that the game's set-up installs: Liberation Sans Bold
// 2.1.5 of fonts-liberation2, known by its bytes wherever it lies. A machine where the digits come
// from another file (Arial, or another version of Liberation Sans) draws other, equally good digits.
constexpr char ReferenceFontSha256[] = "ba0e0dc3f7aca5b0afbc31e800531ee43be3aa79ae35b2ef1f6470a9547765c4";

// The file the picture's digits are drawn from; "" for a picture without text.
QString digitsFileOf(const scene::Picture& picture)
{
    for (const scene::Shape& shape : picture.shapes)
        if (const auto* text = std::get_if<scene::Text>(&shape))
            return fontFileOf(*text);
    return {};
}

bool isReferenceFont(const QString& file)
{
    QFile font(file);
    if (!font.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash sha(QCryptographicHash::Sha256);
    sha.addData(&font);
    return sha.result().toHex() == ReferenceFontSha256;
}

template <typename Picture> void expectReferencePixels(Picture picture, const Hashes& hashes, const char* name)
{
    SCOPED_TRACE(name);
    const scene::Picture shapes = scene::describe(picture);
    const QString file = digitsFileOf(shapes);
    const bool hasText = std::any_of(shapes.shapes.begin(), shapes.shapes.end(),
                                     [](const scene::Shape& s) { return std::holds_alternative<scene::Text>(s); });
    if (hasText && !isReferenceFont(file)) {
        std::printf("%s: the digits are drawn from \"%s\", not from the reference file (SHA-256 %s); its pixels "
                    "are not compared\n",
                    name, qPrintable(file), ReferenceFontSha256);
        return;
    }
    for (std::size_t r = 0; r < Ratios.size(); ++r)
        EXPECT_EQ(hex(hashOf(drawPicture(picture, Ratios[r]))), hex(hashes[r]))
            << "at ratio " << Ratios[r] << (hasText ? ", the digits drawn from " + file.toStdString() : std::string());
}

struct ImageReference {
    Image image;
    Hashes hashes;
};

struct ArtworkReference {
    Artwork artwork;
    Hashes hashes;
};

// clang-format off
const ImageReference ImageReferences[] = {
    {Image::DieFace1, {0xbd2e1f05ea3066d5ull, 0xa3425ba055d42d89ull, 0x8601fadfb2798e9dull}},
    {Image::DieFace2, {0x4a9de04b03a6d66full, 0x372eaa9cabfd9b3bull, 0x8a22f5e825dd9627ull}},
    {Image::DieFace3, {0x638ba028bf179a31ull, 0xca5a8722f46b22c9ull, 0x52c42ece52e52e11ull}},
    {Image::DieFace4, {0x161d994b8dc903dbull, 0xb501362b0d873373ull, 0x0b43028aae20430bull}},
    {Image::DieFace5, {0xcdb035f4cbe396cdull, 0xd2c7e2982bb5d6b9ull, 0x50ab2b0ed38c7805ull}},
    {Image::DieFace6, {0xebe1bbc4fdf7786full, 0x34a3ebcebd26907full, 0x4f4e53a07324ee37ull}},
    {Image::NumberFace1, {0x4409023768b0700eull, 0xdfe60929989f4d39ull, 0xbcdbdf7d7c8e43e3ull}},
    {Image::NumberFace2, {0xe2440fe9251455f4ull, 0xff7e7084f8e90626ull, 0xbe383a7c0c169998ull}},
    {Image::NumberFace3, {0x0844802a59b03172ull, 0xd789e8f1a74e1d34ull, 0xdcf2f690b3b9ec48ull}},
    {Image::NumberFace4, {0xeb83466dfd7cc2eeull, 0x44d990876e75e8ccull, 0x38e9c719812433f0ull}},
    {Image::NumberFace5, {0xf63e39454d2bb8e5ull, 0x0784b3cd9010acd2ull, 0x82c761a571044339ull}},
    {Image::NumberFace6, {0x0872113262366fb8ull, 0xb5de43bf67e15b13ull, 0x33c921d526d3aaeeull}},
    {Image::BlankDie, {0x741fd3d9674b1abcull, 0x6d33250aeff7fda8ull, 0x7d27808771597cf9ull}},
    {Image::TwoDice1, {0x5339cc3dc89977deull, 0x1cd5832f5a910b5full, 0x17cbd3db5b4dc849ull}},
    {Image::TwoDice2, {0xdf5d5ee7883fba8eull, 0x2d1e7e07303107d3ull, 0x02059ce4756a9589ull}},
    {Image::TwoDice3, {0x8e96b291df8a073eull, 0x9d635d5f6adc14c7ull, 0x359f5f02ef812ec9ull}},
    {Image::TwoDice4, {0x073f132a8c373beeull, 0x4a840f07631e3f3bull, 0x509f0d8623d86809ull}},
    {Image::TwoDice5, {0x7666b40f27868c9eull, 0x92c6dd8721d5ae2full, 0x3c3d909ed8ef5749ull}},
    {Image::TwoDice6, {0x86a9708541b7274eull, 0x55edc2befd7283e3ull, 0xfcede45e763afa89ull}},
    {Image::SmallStraight, {0x1a7e04033659edf0ull, 0x7ecf88cfcbc9e5caull, 0xb313b60bdcd33715ull}},
    {Image::LargeStraight, {0x309c52d4b4fb0d57ull, 0x2640d1a22fab4687ull, 0xf6382553f602cf7bull}},
};

// The hand at ratio 1.5 is the hand drawn in code; its earlier SVG rendering differed from it by
// one level of 255 on six antialiased edge pixels.
const ArtworkReference ArtworkReferences[] = {
    {Artwork::Background, {0x6fa43fcc29ff2e8aull, 0x93b46e60e95e3094ull, 0xe96544739a2a471eull}},
    {Artwork::Icon, {0x77252726d47c8fdbull, 0xa20ce2433951a51dull, 0x3178776eb596b7d6ull}},
    {Artwork::HandPointer, {0x68f1b993073c5625ull, 0xabca313cd0a7a496ull, 0x554b4f90512145d5ull}},
};
// clang-format on

TEST(ReferencePixels, EveryImage)
{
    for (const ImageReference& reference : ImageReferences)
        expectReferencePixels(reference.image, reference.hashes,
                              ("Image " + std::to_string(int(reference.image))).c_str());
}

// Text drawn elsewhere, as the window draws its labels, leaves the pictures' digits as they were.
TEST(ReferencePixels, EveryImageAfterTextIsDrawnElsewhere)
{
    for (const int pixelSize : {8, 11, 12, 13, 14, 16, 20, 24, 28, 32, 42, 56})
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            QImage page(QSize(200, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
            page.setDevicePixelRatio(ratio);
            page.fill(Qt::transparent);
            QPainter p(&page);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(pixelSize);
            font.setWeight(QFont::Bold);
            p.setFont(font);
            p.drawText(10, 50, QStringLiteral("0123456789 TURNO"));
        }
    for (const ImageReference& reference : ImageReferences)
        expectReferencePixels(reference.image, reference.hashes,
                              ("Image " + std::to_string(int(reference.image))).c_str());
}

TEST(ReferencePixels, BackgroundIconAndHand)
{
    for (const ArtworkReference& reference : ArtworkReferences)
        expectReferencePixels(reference.artwork, reference.hashes,
                              ("Artwork " + std::to_string(int(reference.artwork))).c_str());
}

// Where another Liberation Sans Bold is installed beside the build's file (other-liberation.sh
// makes one and names it in DIGITS_OTHER_FONT), the digits still come from the build's file, also
// when Qt's own face of the family is the other file.
TEST(DigitsFont, TheBuildsFileBesideAnotherVersion)
{
    const QString other = qEnvironmentVariable("DIGITS_OTHER_FONT");
    if (other.isEmpty())
        GTEST_SKIP() << "run by other-liberation.sh, which installs another version";
    const QByteArray otherHead = QRawFont(other, 12).fontTable("head");
    ASSERT_FALSE(otherHead.isEmpty()) << other.toStdString();
    for (const ImageReference& reference : ImageReferences)
        for (const scene::Shape& shape : scene::describe(reference.image).shapes)
            if (const auto* text = std::get_if<scene::Text>(&shape)) {
                QFont font;
                font.setFamily(QStringLiteral("Liberation Sans"));
                font.setPixelSize(text->pixelSize);
                font.setWeight(QFont::Bold);
                // The fault shows only where Qt itself draws from the other file: which of the two
                // it takes changes from run to run, so other-liberation.sh runs this several times.
                if (QRawFont::fromFont(font).fontTable("head") == otherHead)
                    std::printf("Qt draws Liberation Sans Bold at %d px from the other file\n", text->pixelSize);
                EXPECT_EQ(fontFileOf(*text).toStdString(), QUORBIN_DIGITS_FONT) << "Image " << int(reference.image);
            }
}

} // namespace
} // namespace quorbin::test
