// The state of the form and its controls as one line of JSON, as the driver prints it.
#pragma once

#include "controltable.h"

#include <string>
#include <vector>

namespace quorbin {

class Form1;

// {"vars": {...}, "arrays": {...}, "controls": {...}} without a trailing newline.
std::string stateLine(const Form1& form, const std::vector<ControlEntry>& controls);

// The name of the picture store whose image `image` is ("Picture1(3)", "Pict9"), or "" for none.
std::string storeName(Image image);

} // namespace quorbin
