#pragma once

#include "mainwindow/Window1.h"
#include "startup/Module1.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kalv::bench
{

// A list record's 27 bytes: the count, then each target as two bytes, high byte first, blank-filled.
std::string listText(const std::vector<int64_t>& targets);

// The texts every benchmark family shows with: kind labels "Kind N", months, English, the dashes; recmax
// at the record capacity and the members from record 2.
void setFamilyTexts(Module1& m);

// Members of four records (name, birth date, occupation, note) from record 2 to the record capacity; the
// total index gives one row for each. The names read "<family><separator>Member <number>". With parent
// lists, every 64th member has a parents list in place of the note.
void fillFullFamily(Module1& m, const char* nameSeparator, bool parentLists);

// A main window whose timers are stopped, so that only what a benchmark does runs.
std::unique_ptr<Window1> quietWindow();

} // namespace kalv::bench
