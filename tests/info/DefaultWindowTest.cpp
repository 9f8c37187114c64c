/*
 * Drives the dialog that sets which index member the program starts at, through a demo
 * installation whose fixture provides main(), m(), stop(), data() and platform. The helpers pick a
 * member other than the start-up one and show it, which enables the view menu entry. The tests
 * then check four things. OK stores the offered member in memory and at once in the settings file,
 * so a restart opens there. Cancel and the close box only hide the one reused dialog. The labels
 * refresh or keep their texts depending on what was shown. Names appear as plain text that fits
 * the label.
 */
#include "DemoInstallation.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "info/DefaultWindow.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "startup/Module1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalv;

namespace
{

class DefaultWindowTest : public test::DemoInstallation
{
protected:
    // The first member of the index that is not the start-up member.
    int64_t anotherMember(const Window1& w)
    {
        // Reads each row's last five characters as a number and skips numbers up to 11 and the
        // current start-up member; returns 0 after a failure when none is left.
        for (int row = 0; row < w.ListBox1->rowCount(); ++row) {
            const int64_t member = leadingNumber(right(w.ListBox1->text(row), 5));
            if (member > 11 && member != m().default_)
                return member;
        }
        ADD_FAILURE() << "the demo index has one member only";
        return 0;
    }
    void show(Window1& w, int64_t member)
    {
        // Setting recnr before Lijsten matters: the tests expect DefaultEnable true after showing
        // another member and false after showing the start-up one.
        m().recnr = member;
        w.Lijsten(m().Drukker);
    }
    // Member 12 gives its gegeven text, two spaces and "Member 12", the form both labels and
    // DefaultNaam are expected to hold.
    std::string displayText(int64_t member) { return std::string(m().gegeven(member)) + "  Member " + str(member); }
    // The whole settings file is read; its first six characters carry the start-up member number.
    std::string settings() { return test::readFile(data() + "T0.oms"); }
};

TEST_F(DefaultWindowTest, OkMakesTheOfferedMemberTheOneTheNextStartOpensAt)
{
    Window1& w = main();
    const int64_t first = m().default_;
    ASSERT_EQ(m().mbrrec, first);
    const int64_t chosen = anotherMember(w);
    show(w, chosen);
    ASSERT_TRUE(m().DefaultEnable);
    w.refreshMenus();
    EXPECT_TRUE(w.ViewDefault()->isEnabled());

    EXPECT_FALSE(w._ViewDefault_Action());
    DefaultWindow* dialog = DefaultWindow::existing();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Default listing start-up"));
    EXPECT_EQ(dialog->LabelDef2->text().toStdString(), displayText(first));
    EXPECT_EQ(dialog->LabelDef4->text().toStdString(), displayText(chosen));

    // CommandDef1 is the OK button; afterwards the menu entry is disabled again because the shown
    // member is now the start-up one.
    QTest::mouseClick(dialog->CommandDef1, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m().default_, chosen);
    EXPECT_EQ(m().DefaultNaam, displayText(chosen));
    EXPECT_FALSE(m().DefaultEnable);
    w.refreshMenus();
    EXPECT_FALSE(w.ViewDefault()->isEnabled());
    // On disk at once, not only when the program ends.
    EXPECT_EQ(leadingNumber(left(settings(), 6)), chosen);
    EXPECT_TRUE(platform.messages.empty());

    // Restarting reads the stored setting back: mbrrec starts at it and the selected list row
    // reads naam.
    stop();
    Window1& next = main();
    EXPECT_EQ(m().default_, chosen);
    EXPECT_EQ(m().mbrrec, chosen);
    EXPECT_EQ(next.ListBox1->text(next.ListBox1->selectedRow()), m().naam);
}

TEST_F(DefaultWindowTest, CancelAndTheCloseBoxOnlyHideTheDialog)
{
    Window1& w = main();
    const int64_t first = m().default_;
    const std::string before = settings();
    show(w, anotherMember(w));
    // Both ways of dismissing are tried on the same dialog, and neither may touch memory or the
    // settings file.
    for (const bool closeBox : { false, true }) {
        w._ViewDefault_Action();
        DefaultWindow* dialog = DefaultWindow::existing();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->CommandDef2, Qt::LeftButton);
        // Lets the close event be handled before visibility is checked.
        QApplication::processEvents();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(DefaultWindow::existing(), dialog); // kept for the next use
        EXPECT_EQ(m().default_, first);
        EXPECT_EQ(m().DefaultNaam, displayText(first));
        EXPECT_TRUE(m().DefaultEnable);
        EXPECT_EQ(settings(), before);
    }
}

TEST_F(DefaultWindowTest, OkStoresTheLastMemberOfferedWhileTheLabelsKeepTheirTexts)
{
    Window1& w = main();
    const int64_t chosen = anotherMember(w);
    show(w, chosen);
    w._ViewDefault_Action();
    DefaultWindow* dialog = DefaultWindow::existing();
    const QString offered = dialog->LabelDef4->text();

    // Showing the start-up member again offers nothing new: the earlier offer stands.
    show(w, m().default_);
    EXPECT_FALSE(m().DefaultEnable);
    EXPECT_EQ(dialog->LabelDef4->text(), offered);
    QTest::mouseClick(dialog->CommandDef1, Qt::LeftButton);
    EXPECT_EQ(m().default_, chosen);

    // Showing it twice refreshes both labels in the one dialog.
    const int64_t third = anotherMember(w);
    show(w, third);
    w._ViewDefault_Action();
    w._ViewDefault_Action();
    EXPECT_EQ(DefaultWindow::existing(), dialog);
    EXPECT_EQ(dialog->LabelDef2->text().toStdString(), displayText(chosen));
    EXPECT_EQ(dialog->LabelDef4->text().toStdString(), displayText(third));
}

TEST_F(DefaultWindowTest, NamesAreShownAsPlainTextAndFit)
{
    Window1& w = main();
    show(w, anotherMember(w));
    // With plain-text format the tags must appear literally, the label text equal to the string
    // character for character.
    m().DefaultNaam = "<b>Zavek</b>, Jan                Member 12";
    w._ViewDefault_Action();
    DefaultWindow* dialog = DefaultWindow::existing();
    EXPECT_EQ(dialog->LabelDef2->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog->LabelDef2->text().toStdString(), m().DefaultNaam);
    // Every member of the demo fits the label as the dialog names it.
    for (int row = 0; row < w.ListBox1->rowCount(); ++row) {
        const int64_t member = leadingNumber(right(w.ListBox1->text(row), 5));
        const QString shown = toQString(displayText(member));
        EXPECT_LE(dialog->LabelDef4->fontMetrics().horizontalAdvance(shown), dialog->LabelDef4->width())
            << displayText(member);
    }
}

} // namespace
