#pragma once

namespace kalv
{

// Opens the file-cipher tool's window (Window11) for the file in Module1::isfile, or shows the one
// that is already there. It counts the requests so the search field's entry to the tool can be checked.
void showWindow11();
int window11Requests();

} // namespace kalv
