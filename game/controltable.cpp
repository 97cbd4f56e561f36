// The control list: names, containers and stacking of the window's controls.
#include "controltable.h"

#include "form1.h"

namespace quorbin {

namespace {

std::string member(std::string_view name, int index) { return std::string(name) + "(" + std::to_string(index) + ")"; }

class ListBuilder {
public:
    int add(std::string name, ControlRef control, int parent, std::optional<Source> source = {}, int index = 0)
    {
        list.push_back({std::move(name), control, parent, source, index});
        return int(list.size()) - 1;
    }
    std::vector<ControlEntry> list;
};

} // namespace

std::vector<ControlEntry> controlList(Form1& f)
{
    ListBuilder b;
    const int frame4 = b.add("Frame4", &f.Frame4, -1);
    const int frame6 = b.add("Frame6", &f.Frame6, frame4);
    for (int k = 0; k < 2; ++k)
        b.add(member("Option1", k), &f.Option1[k], frame6, Source::Option1, k);
    const int panel0 = b.add("Frame5(0)", &f.Frame5[0], frame4);
    b.add("Command3(0)", &f.Command3[0], panel0, Source::Command3, 0);
    b.add("Label24", &f.Label24, panel0);
    b.add("Label9", &f.Label9, panel0, Source::Label9);
    b.add("Label8", &f.Label8, panel0, Source::Label8);
    const int panel1 = b.add("Frame5(1)", &f.Frame5[1], frame4);
    b.add("Command3(1)", &f.Command3[1], panel1, Source::Command3, 1);
    b.add("Label23", &f.Label23, panel1);
    b.add("Label18", &f.Label18, panel1, Source::Label18);
    b.add("Label17", &f.Label17, panel1, Source::Label17);

    const int frame3 = b.add("Frame3", &f.Frame3, -1);
    for (int k = 0; k < 5; ++k)
        b.add(member("Pict", k), &f.Pict[k], frame3, Source::Pict, k);
    b.add("Label4", &f.Label4, frame3);

    const int frame1 = b.add("Frame1", &f.Frame1, -1);
    b.add("Timer1", &f.Timer1, frame1, Source::Timer1);
    b.add("Command6", &f.Command6, frame1, Source::Command6);
    b.add("Command5", &f.Command5, frame1, Source::Command5);
    b.add("Command1", &f.Command1, frame1, Source::Command1);

    const int frame8 = b.add("Frame8", &f.Frame8, -1);
    b.add("Label111", &f.Label111, frame8);
    b.add("Label19", &f.Label19, frame8);
    b.add("Label1(13)", &f.Label1[13], frame8);
    b.add("Label3", &f.Label3, frame8);
    b.add("Label12", &f.Label12, frame8);
    b.add("Label22", &f.Label22, frame8);
    b.add("Label7", &f.Label7, frame8);
    b.add("Label6", &f.Label6, frame8);
    b.add("Label2", &f.Label2, frame8);
    b.add("Label5", &f.Label5, frame8);

    const int frame7 = b.add("Frame7", &f.Frame7, -1);
    for (int k = 0; k < 2; ++k)
        b.add(member("Option2", k), &f.Option2[k], frame7, Source::Option2, k);
    b.add("Label13", &f.Label13, frame7);
    b.add("Label14", &f.Label14, frame7);
    b.add("Label15", &f.Label15, frame7);
    b.add("Label16", &f.Label16, frame7);

    // Lower rows overlap the rows above them by a pixel, so the sheet stacks from the bottom up.
    const int frame2 = b.add("Frame2", &f.Frame2, -1);
    for (int k = 12; k >= 0; --k)
        b.add(member("Command4", k), &f.Command4[k], frame2, Source::Command4, k);
    for (int k = 12; k >= 0; --k)
        b.add(member("Label1", k), &f.Label1[k], frame2);
    return std::move(b.list);
}

int findControl(const std::vector<ControlEntry>& list, std::string_view name)
{
    for (std::size_t n = 0; n < list.size(); ++n) {
        if (list[n].name == name)
            return int(n);
    }
    return -1;
}

std::string storeName(Image image)
{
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
