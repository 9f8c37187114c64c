// The sanitizer run's leak suppressions name Qt's internal stacks, never a whole Qt library: a library
// entry would hide every leak of ours whose allocation passes through Qt.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(LeakSuppressions, NoWholeQtLibraryIsSuppressed)
{
    const std::string text = kalv::test::readFile(kalv::test::sourceDir() + "/tests/lsan.supp");
    ASSERT_FALSE(text.empty());
    std::istringstream lines(text);
    std::string line;
    int qtEntries = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        EXPECT_EQ(line.rfind("leak:libQt", 0), std::string::npos) << line;
        EXPECT_EQ(line.find("Qt6"), std::string::npos) << line;
        qtEntries += line.rfind("leak:Q", 0) == 0;
    }
    EXPECT_GT(qtEntries, 0);
}
