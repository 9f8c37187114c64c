#include "platform/SystemHandOff.h"
#include "platform/TestApplication.h"
#include "support/TestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace kalv
{
namespace
{

// The real hand-off of a document: the desktop's opener (a stand-in for xdg-open on the PATH)
// is started with the document's full path and nothing else.
TEST(DocumentHandOffTest, ADocumentGoesToTheDesktopsOpener)
{
    test::ensureApplication();
    test::ScratchDir dir;
    const std::string log = dir.file("opened.txt");
    const std::string opener = dir.file("xdg-open");
    ASSERT_TRUE(test::writeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log + "'\n"));
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(dir.path()) + ":" + path);
    const std::string document = dir.file("Laad.pdf");
    ASSERT_TRUE(test::writeFile(document, "%PDF-1.4"));

    EXPECT_TRUE(SystemHandOff::current().openDocument(document));
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(log) && std::filesystem::file_size(log) > 0, 10000);
    const std::string opened = test::readFile(log);
    EXPECT_NE(opened.find(document), std::string::npos) << opened;
    qputenv("PATH", path);
}

} // namespace
} // namespace kalv
