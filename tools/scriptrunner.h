// Plays a driver script on the real window: parses each line, gives its input to the window as
// real pointer events, and prints state lines.
#pragma once

#include "windowpixels.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbin {

class FormView;
class Form1;
class QueueRandom;

class ScriptRunner {
public:
    // How the script ended: the driver's exit status.
    enum Status : std::uint8_t { Finished = 0, ParseError = 2, RandomQueueEmpty = 3, WriteError = 4, StreamError = 5 };

    // What `shot` writes: the window's pixels, or a null image when they cannot be had.
    using Pixels = std::function<QImage(QWidget&)>;
    // How `shot` puts the picture in its file, as writePng() does.
    using Writer = std::function<bool(const QImage&, const std::string& file, std::string& why)>;

    // State lines go to `out`, each flushed as it is printed so that a failed write is the
    // line's own failure.
    ScriptRunner(FormView& view, Form1& form, QueueRandom& random, std::FILE* out, Pixels pixels = heldPixels,
                 Writer writer = writePng);

    // Runs one line; on failure `error` holds the message (without the "line N: " prefix).
    Status runLine(std::string_view line, std::string& error);

private:
    Status rand(const std::vector<std::string_view>& tokens, std::string& error);
    Status click(const std::vector<std::string_view>& tokens, std::string& error);
    Status press(const std::vector<std::string_view>& tokens, std::string& error);
    Status tick(const std::vector<std::string_view>& tokens, std::string& error);
    Status dump(const std::vector<std::string_view>& tokens, std::string& error);
    Status shot(const std::vector<std::string_view>& tokens, std::string& error);

    // The rectangle of a named control in window coordinates; for a name that is not a target,
    // nothing, with `error` saying so.
    std::optional<QRect> targetRect(std::string_view name, std::string& error) const;
    void sendClick(Qt::MouseButton button, QPoint at);

    FormView& view_;
    Form1& form_;
    QueueRandom& random_;
    std::FILE* out_;
    Pixels pixels_;
    Writer writer_;
};

} // namespace quorbin
