// The state of the form and its controls as one line of JSON, as the driver prints it.
#pragma once

#include "controltable.h"

#include <string>
#include <vector>

namespace quorbin {

class Form1;

// {"vars": {...}, "arrays": {...}, "controls": {...}} without a trailing newline.
std::string stateLine(const Form1& form, const std::vector<ControlEntry>& controls);

// The shortest text that reads back as the same float, as std::to_chars writes it: "1005",
// "12.5", "1e-07"; plain notation unless the scientific one is shorter. Written with printf and
// strtof alone, so that a C++ library without floating-point to_chars gives the same text.
std::string shortestDecimal(float value);

// The name of the picture store whose image `image` is ("Picture1(3)", "Pict9"), or "" for none.
std::string storeName(Image image);

} // namespace quorbin
