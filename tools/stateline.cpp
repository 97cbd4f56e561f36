// Writes the state line: form variables, form arrays and every control's properties.
#include "stateline.h"

#include "form1.h"

#include <charconv>
#include <cstdio>

namespace quorbin {

namespace {

// Just enough JSON for the state line; a comma goes before every value that follows another.
class JsonWriter {
public:
    // The name of a member; its value follows: w.key("Visible").boolean(true).
    JsonWriter& key(std::string_view name)
    {
        separate();
        quoted(name);
        out_ += ':';
        needComma_ = false;
        return *this;
    }

    void open(char bracket)
    {
        separate();
        out_ += bracket;
        needComma_ = false;
    }

    void close(char bracket)
    {
        out_ += bracket;
        needComma_ = true;
    }

    void number(long long value)
    {
        char digits[24];
        literal(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
    }

    // The shortest text that reads back as the same float: 1005 stays "1005".
    void decimal(float value)
    {
        char digits[32];
        literal(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
    }

    void boolean(bool value) { literal(value ? "true" : "false"); }
    void null() { literal("null"); }

    void string(std::string_view text)
    {
        separate();
        quoted(text);
        needComma_ = true;
    }

    std::string take() { return std::move(out_); }

private:
    void literal(std::string_view text)
    {
        separate();
        out_ += text;
        needComma_ = true;
    }

    void separate()
    {
        if (needComma_)
            out_ += ',';
    }

    void quoted(std::string_view text)
    {
        out_ += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string out_;
    bool needComma_ = false;
};

template <std::size_t N>
void writeArray(JsonWriter& w, std::string_view name, const std::array<std::int16_t, N>& values)
{
    w.key(name);
    w.open('[');
    for (const auto v : values)
        w.number(v);
    w.close(']');
}

void writeControl(JsonWriter& w, const Frame& c)
{
    w.key("BackColor").number(c.BackColor);
    w.key("Visible").boolean(c.Visible);
}

void writeControl(JsonWriter& w, const CommandButton& c)
{
    w.key("Caption").string(c.Caption);
    w.key("Enabled").boolean(c.Enabled);
    w.key("BackColor").number(c.BackColor);
    w.key("MousePointer").number(c.MousePointer);
    w.key("ToolTipText").string(c.ToolTipText);
}

void writeControl(JsonWriter& w, const Label& c)
{
    w.key("Caption").string(c.Caption);
    w.key("ForeColor").number(c.ForeColor);
    w.key("Visible").boolean(c.Visible);
    w.key("Width").decimal(c.Width);
    w.key("BackColor").number(c.BackColor);
}

void writeControl(JsonWriter& w, const PictureBox& c)
{
    w.key("Picture");
    if (const std::string store = storeName(c.Picture); store.empty())
        w.null();
    else
        w.string(store);
    w.key("BackColor").number(c.BackColor);
    w.key("MousePointer").number(c.MousePointer);
}

void writeControl(JsonWriter& w, const OptionButton& c)
{
    w.key("Caption").string(c.Caption);
    w.key("Value").boolean(c.Value);
}

void writeControl(JsonWriter& w, const Timer& c)
{
    w.key("Interval").number(c.Interval);
    w.key("Enabled").boolean(c.Enabled);
}

} // namespace

std::string stateLine(const Form1& f, const std::vector<ControlEntry>& controls)
{
    JsonWriter w;
    w.open('{');

    w.key("vars");
    w.open('{');
    const std::pair<std::string_view, std::int16_t> vars[] = {
        {"SIM", f.SIM},   {"cont", f.cont}, {"C2", f.C2},     {"i", f.i},     {"i2", f.i2},
        {"J", f.J},       {"mos", f.mos},   {"ccol", f.ccol}, {"tot", f.tot}, {"totB", f.totB},
        {"tot2", f.tot2}, {"DDD", f.DDD},   {"hum", f.hum},   {"com", f.com},
    };
    for (const auto& [name, value] : vars)
        w.key(name).number(value);
    w.close('}');

    w.key("arrays");
    w.open('{');
    writeArray(w, "dice", f.dice);
    writeArray(w, "sorted", f.sorted);
    writeArray(w, "picked", f.picked);
    writeArray(w, "score", f.score);
    w.close('}');

    w.key("controls");
    w.open('{');
    for (const auto& entry : controls) {
        w.key(entry.name);
        w.open('{');
        std::visit([&w](const auto* control) { writeControl(w, *control); }, entry.control);
        w.close('}');
    }
    w.close('}');

    w.close('}');
    return w.take();
}

std::string storeName(Image image)
{
    const auto member = [](std::string_view name, int index) {
        return std::string(name) + "(" + std::to_string(index) + ")";
    };
    const int id = int(image);
    if (image >= Image::DieFace1 && image <= Image::DieFace6)
        return member("Picture1", id - int(Image::DieFace1));
    if (image >= Image::NumberFace1 && image <= Image::NumberFace6)
        return member("Picture2", id - int(Image::NumberFace1));
    if (image == Image::BlankDie)
        return "Pict9";
    return {};
}

} // namespace quorbin
