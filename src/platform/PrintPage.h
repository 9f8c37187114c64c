#pragma once

#include <string>

namespace kalv {

// The page graphics the printed lists draw on: a printer page in the program,
// a recording page in tests.
class PrintPage {
public:
    virtual ~PrintPage() = default;
    virtual void setFont(const std::string& name, int pointSize) = 0;
    // Draws a Windows-1252 text with its baseline at (x, y) in page points.
    virtual void drawText(const std::string& text, int x, int y) = 0;
    virtual void nextPage() = 0;
};

} // namespace kalv
