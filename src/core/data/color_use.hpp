#pragma once
// Which days of the month files in a data folder name a colour: deleting a
// name that days still use leaves them without their colour.
#include <string>

#include "core/data/color_table.hpp"

namespace pebble {

// Days whose record names `name` as its background (Button) or text (Font)
// colour, over every month file ("YYYYMM.xml") in `folder`.
int DaysUsingColorName(const std::string& folder, ColorGroup group, const std::string& name);

}  // namespace pebble
