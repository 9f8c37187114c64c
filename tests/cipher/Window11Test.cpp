#include "cipher/Window11.h"

#include "mainwindow/Window1.h"

#include "members/Window11Entry.h"
#include "platform/MessageBox.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace kalv
{
namespace
{

constexpr int kRunLimitMs = 60000;

class Window11Test : public ::testing::Test
{
protected:
    Window11Test()
    {
        test::ensureApplication();
        Module1::reset();
        m().photo = dir.path();
        // Not the built-in number: the window must take it from the settings.
        test::writeFile(dir.file("Kalvoran.ini"), "[Cipher]\nAccessNumber=57\n");
    }
    ~Window11Test() override
    {
        Window11::setRunHook({});
        Window11::setProgressInterval(std::chrono::milliseconds(200));
        if (Window11* window = Window11::existing()) {
            (void)QTest::qWaitFor([window] { return !window->running(); }, kRunLimitMs);
            window->Close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static Module1& m() { return Module1::instance(); }

    Window11& open(const std::string& path)
    {
        m().isfile = path;
        showWindow11();
        Window11* window = Window11::existing();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    void showWindow11Checked(const std::string& path)
    {
        m().isfile = path;
        showWindow11();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void closeTool()
    {
        Window11::existing()->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Window11::existing(), nullptr);
    }
    // The main window, the tool's parent, with no timer of its own running.
    static std::unique_ptr<Window1> quietMain()
    {
        auto main = std::make_unique<Window1>();
        main->Timer1->stop();
        main->Timer2->stop();
        main->Timer3->stop();
        return main;
    }
    // Holds every run on the worker until it is released, and lets it go at the latest when it goes: a
    // failed check never leaves a run waiting while the window is torn down.
    class HeldRuns
    {
    public:
        HeldRuns()
        {
            Window11::setRunHook([gate = m_gate] { gate->acquire(); });
        }
        ~HeldRuns() { m_gate->release(); }
        void release() { m_gate->release(); }

    private:
        std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>(0);
    };
    static std::vector<std::string> rows(const Window11& window)
    {
        std::vector<std::string> out;
        for (int i = 0; i < window.AList2->count(); ++i)
            out.push_back(window.AList2->item(i)->text().toStdString());
        return out;
    }

    test::ScratchDir dir;
    test::RecordingPlatform platform;
};

// The preview shows a file's own bytes: those below 20 as dots, the other control bytes as blanks, each
// chunk on a row of one line.
TEST_F(Window11Test, PreviewRowsShowControlBytesOnOneLine)
{
    std::string chunk;
    for (int byte = 0; byte < 64; ++byte)
        chunk += static_cast<char>(byte < 32 ? byte : 'a' + byte % 26);
    const std::string path = dir.file("raw.bin");
    ASSERT_TRUE(test::writeFile(path, chunk));

    const std::vector<std::string> shown = rows(open(path));
    ASSERT_EQ(shown.size(), 3u);
    std::string expected = " " + std::string(20, '.') + std::string(12, ' ');
    for (int byte = 32; byte < 64; ++byte)
        expected += static_cast<char>('a' + byte % 26);
    EXPECT_EQ(shown[0], expected);
}

TEST_F(Window11Test, EncodesAFileAndDecodesItBack)
{
    const std::string plain = test::randomBytes(700, 11);
    const std::string path = dir.file("notes.txt");
    ASSERT_TRUE(test::writeFile(path, plain));

    Window11& encoder = open(path);
    EXPECT_TRUE(encoder.isVisible());
    EXPECT_EQ(encoder.windowTitle().toStdString(), "Veded - Ravik  IV 2018-10-26  -  notes.txt");
    EXPECT_EQ(encoder.AText2->text().toStdString(), " Ivm qihdax vb mdabp Enzod");
    EXPECT_EQ(encoder.APopupMenu1->currentText().toStdString(), "Ivm qihdax vb mdabp Enzod");
    EXPECT_EQ(rows(encoder).size(), 12u); // ten whole chunks, a blank row and "Etcetera"
    EXPECT_EQ(rows(encoder).back(), "  Etcetera......");
    EXPECT_TRUE(encoder.ACommand1C->isEnabled());
    EXPECT_FALSE(encoder.ACommand1D->isEnabled());

    encoder.ATextField1->setText(QStringLiteral("57"));
    encoder.AText3->setText(QStringLiteral("68"));
    // Progress comes from the worker; it reaches the UI thread before the run's end is shown.
    QObject uiSide;
    std::vector<qint64> overall;
    QObject::connect(&encoder, &Window11::progressed, &uiSide, [&](qint64 value, qint64, qint64) {
        EXPECT_EQ(QThread::currentThread(), uiSide.thread());
        overall.push_back(value);
    }, Qt::QueuedConnection);
    QTest::mouseClick(encoder.ACommand1C, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!encoder.running(), kRunLimitMs);
    ASSERT_FALSE(overall.empty());
    EXPECT_TRUE(std::is_sorted(overall.begin(), overall.end()));

    const std::string encoded = dir.file("notes.rvk");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].rfind("File is saved as: notes.rvk\r", 0), 0u) << platform.messages[0];
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(test::readFile(encoded).size(), 128u + 64u * 11u);
    EXPECT_EQ(m().isfile, encoded);
    // The title names the file the window now acts on, not the one that is gone.
    EXPECT_EQ(encoder.windowTitle().toStdString(), "Veded - Ravik  IV 2018-10-26  -  notes.rvk");
    EXPECT_EQ(encoder.AProgressBar1->value(), 100);
    EXPECT_FALSE(encoder.ACommand1C->isEnabled());
    EXPECT_EQ(rows(encoder).size(), 12u);
    closeTool();

    Window11& decoder = open(encoded);
    EXPECT_TRUE(decoder.ACommand1D->isEnabled());
    EXPECT_FALSE(decoder.ACommand1C->isEnabled());
    EXPECT_FALSE(decoder.APopupMenu1->isEnabled());
    EXPECT_EQ(decoder.AText3->text().toStdString(), " 68");
    decoder.ATextField1->setText(QStringLiteral(" 57K"));
    QTest::mouseClick(decoder.ACommand1D, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!decoder.running(), kRunLimitMs);

    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].rfind("File is saved as: notes.txt\r", 0), 0u) << platform.messages[1];
    EXPECT_EQ(decoder.windowTitle().toStdString(), "Veded - Ravik  IV 2018-10-26  -  notes.txt");
    EXPECT_EQ(test::readFile(path), plain + std::string(4, ' ')); // the last chunk's blanks come back
    EXPECT_FALSE(std::filesystem::exists(encoded));
    EXPECT_EQ(rows(decoder).size(), 8u + 2u); // the pairs before the last: 8 rows of 11 chunks
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(Window11Test, AWrongAccessNumberHidesTheWindowAndChangesNothing)
{
    const std::string plain = "a short letter";
    const std::string path = dir.file("letter.txt");
    ASSERT_TRUE(test::writeFile(path, plain));
    Window11& window = open(path);

    // The built-in default of the settings is not the number once the settings name another one.
    for (const char* typed : { "", "42", "5", "10", "x57" }) {
        SCOPED_TRACE(typed);
        window.show();
        window.ATextField1->setText(QString::fromLatin1(typed));
        QTest::mouseClick(window.ACommand1C, Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.running());
        EXPECT_TRUE(window.ACommand1C->isEnabled());
    }
    EXPECT_EQ(test::readFile(path), plain);
    EXPECT_FALSE(std::filesystem::exists(dir.file("letter.rvk")));
    EXPECT_TRUE(platform.messages.empty());

}

// A hidden window (a wrong access number) or a shown one: a new choice closes it and opens the tool
// anew on the chosen file, whose name the title shows, and Encode changes that file only.
TEST_F(Window11Test, ANewChoiceOpensTheToolAnewOnTheChosenFile)
{
    const std::string first = dir.file("first.txt");
    const std::string firstBytes = test::randomBytes(700, 3);
    ASSERT_TRUE(test::writeFile(first, firstBytes));
    const std::string second = dir.file("second.txt");
    ASSERT_TRUE(test::writeFile(second, std::string(64 * 3, 's')));

    for (bool hidden : { true, false }) {
        SCOPED_TRACE(hidden);
        Window11& old = open(first);
        if (hidden)
            old.hide();
        Window11& window = open(second);
        EXPECT_NE(&window, &old);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("second.txt"))) << window.windowTitle().toStdString();
        EXPECT_EQ(rows(window).size(), 3u + 2u);
        EXPECT_EQ(rows(window).front(), " " + std::string(64, 's'));
        closeTool();
    }

    Window11& window = open(second);
    window.ATextField1->setText(QStringLiteral("57"));
    QTest::mouseClick(window.ACommand1C, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.running(), kRunLimitMs);
    EXPECT_TRUE(std::filesystem::exists(dir.file("second.rvk")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("first.rvk")));
    EXPECT_EQ(test::readFile(first), firstBytes);
}

// The field shows its two digits; clicking into it and typing replaces them.
TEST_F(Window11Test, TheAccessFieldShowsItsDigitsAndTypingReplacesThem)
{
    const std::string path = dir.file("letter.txt");
    ASSERT_TRUE(test::writeFile(path, "a short letter"));
    Window11& window = open(path);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.ATextField1->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(window.ATextField1->text(), QStringLiteral("10"));
    EXPECT_EQ(window.ATextField1->displayText(), QStringLiteral("10"));

    for (const QPoint& at : { QPoint(4, 10), QPoint(20, 10) }) {
        window.AText3->setFocus();
        QTest::mouseClick(window.ATextField1, Qt::LeftButton, {}, at);
        QTest::keyClicks(window.ATextField1, "57");
        EXPECT_EQ(window.ATextField1->text(), QStringLiteral("57"));
    }
    window.AText3->setFocus();
    window.ATextField1->setText(QStringLiteral("10"));
    QTest::keyClick(window.AText3, Qt::Key_Tab);
    if (window.ATextField1->hasFocus()) {
        QTest::keyClicks(window.ATextField1, "42");
        EXPECT_EQ(window.ATextField1->text(), QStringLiteral("42"));
    }
}

// Return presses the one enabled button of the two, from whichever field has the focus.
TEST_F(Window11Test, ReturnPressesEncodeOrDecode)
{
    const std::string path = dir.file("note.txt");
    ASSERT_TRUE(test::writeFile(path, test::randomBytes(200, 8)));
    Window11& encoder = open(path);
    encoder.ATextField1->setText(QStringLiteral("57"));
    QTest::keyClick(encoder.ATextField1, Qt::Key_Return);
    EXPECT_TRUE(encoder.running() || std::filesystem::exists(dir.file("note.rvk")));
    QTRY_VERIFY_WITH_TIMEOUT(!encoder.running(), kRunLimitMs);
    ASSERT_TRUE(std::filesystem::exists(dir.file("note.rvk")));
    closeTool();

    Window11& decoder = open(dir.file("note.rvk"));
    decoder.ATextField1->setText(QStringLiteral("57"));
    QTest::keyClick(decoder.AText3, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!decoder.running(), kRunLimitMs);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(dir.file("note.rvk")));
}

// Only regular files are read: a named pipe would block the window, a folder cannot be read at all.
TEST_F(Window11Test, AnythingButARegularFileIsRefusedUnread)
{
    const std::string pipe = dir.file("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = dir.file("folder.rvk");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    for (const std::string& path : { pipe, folder }) {
        SCOPED_TRACE(path);
        platform.messages.clear();
        showWindow11Checked(path);
        EXPECT_EQ(Window11::existing(), nullptr);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_NE(platform.messages[0].find(std::filesystem::path(path).filename().string()), std::string::npos);
    }
}

TEST_F(Window11Test, WithoutAFileTheWindowSaysSoAndCloses)
{
    showWindow11Checked("");
    EXPECT_EQ(Window11::existing(), nullptr);
    EXPECT_EQ(platform.messages, std::vector<std::string> { "File niet gevonden" });
}

TEST_F(Window11Test, AFileOverTheLimitIsRefusedUnreadAndTheWindowCloses)
{
    const std::string path = dir.file("huge.bin");
    ASSERT_TRUE(test::writeFile(path, ""));
    std::filesystem::resize_file(path, 2150400001u); // sparse: nothing is written
    showWindow11Checked(path);
    EXPECT_EQ(Window11::existing(), nullptr);
    EXPECT_EQ(platform.messages, std::vector<std::string> { "Sorry, Max.File is 2,15 GB, this one is 2,150,400,001 Bytes." });
    EXPECT_EQ(std::filesystem::file_size(path), 2150400001u);
}

// The refusal is shown and the window closes; it never stands empty with both buttons off.
TEST_F(Window11Test, ADamagedEncodedFileIsRefusedAtOpeningAndKept)
{
    const std::string path = dir.file("short.rvk");
    const std::string bytes(128 + 64 * 2, 'x'); // two chunks: less than an encoder ever writes
    ASSERT_TRUE(test::writeFile(path, bytes));
    showWindow11Checked(path);
    EXPECT_EQ(Window11::existing(), nullptr);
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("short.rvk"), std::string::npos) << platform.messages[0];
    EXPECT_EQ(test::readFile(path), bytes);
}

TEST_F(Window11Test, InfoShowsTheDescriptionInFifteenLines)
{
    const std::string path = dir.file("a.txt");
    ASSERT_TRUE(test::writeFile(path, "a"));
    Window11& window = open(path);
    QTest::mouseClick(window.ACommand2, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0];
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14);
    EXPECT_EQ(text.rfind("REZA Ravik Versie IV\n\nElk type file kan codeerd worden.\n", 0), 0u);
    EXPECT_TRUE(text.ends_with("\nLevel 77 zal de tijd verdubbelen.")) << text;
}

TEST_F(Window11Test, RefusesToCloseWhileARunIsGoing)
{
    const std::string path = dir.file("photo.jpg");
    ASSERT_TRUE(test::writeFile(path, test::randomBytes(300, 5)));
    auto gate = std::make_shared<QSemaphore>(0);
    // Even when a check below fails, the held run must be let go before the window is torn down.
    const std::unique_ptr<void, std::function<void(void*)>> letGo(gate.get(), [gate](void*) { gate->release(); });
    auto onWorker = std::make_shared<std::atomic<bool>>(false);
    QThread* uiThread = QThread::currentThread();
    Window11::setRunHook([gate, onWorker, uiThread] {
        *onWorker = QThread::currentThread() != uiThread;
        gate->acquire();
    });

    Window11& window = open(path);
    window.ATextField1->setText(QStringLiteral("57"));
    QSignalSpy finished(&window, &Window11::runFinished);
    QTest::mouseClick(window.ACommand1C, Qt::LeftButton);
    ASSERT_TRUE(window.running());
    EXPECT_FALSE(window.ACommand1C->isEnabled());

    EXPECT_FALSE(window.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window11::existing(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].rfind("Encoding photo.jpg is still going on.", 0), 0u) << platform.messages[0];
    EXPECT_TRUE(std::filesystem::exists(path));
    platform.messages.clear();

    gate->release();
    EXPECT_TRUE(finished.wait(kRunLimitMs));
    EXPECT_FALSE(window.running());
    EXPECT_TRUE(*onWorker);
    EXPECT_TRUE(std::filesystem::exists(dir.file("photo.rvk")));
    EXPECT_TRUE(window.close());
}

// A box that says a run is going on is true only while the run goes: it goes when the run ends, and the box
// that tells the outcome is the one left on the screen. Each way a user meets it, with real message boxes.
TEST_F(Window11Test, TheBusyBoxGoesWhenTheRunEnds)
{
    struct Case {
        const char* what;
        std::function<void(Window1& main, Window11& tool)> meet;
    };
    const std::string other = dir.file("other.txt");
    ASSERT_TRUE(test::writeFile(other, "other"));
    const Case cases[] = {
        { "closing the tool", [](Window1&, Window11& tool) { EXPECT_FALSE(tool.close()); } },
        { "closing the main window",
            [](Window1& main, Window11&) {
                main.show();
                EXPECT_FALSE(main.close());
            } },
        { "choosing another file", [&](Window1&, Window11&) { showWindow11Checked(other); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Window1> main = quietMain();
        const std::string path = dir.file("photo.jpg");
        ASSERT_TRUE(test::writeFile(path, test::randomBytes(300, 5)));
        HeldRuns held;
        Window11& window = open(path);
        window.ATextField1->setText(QStringLiteral("57"));
        QSignalSpy finished(&window, &Window11::runFinished);
        QTest::mouseClick(window.ACommand1C, Qt::LeftButton);
        ASSERT_TRUE(window.running());

        MessageBoxes* recording = MessageBoxes::install(nullptr);
        const std::unique_ptr<void, std::function<void(void*)>> restore(
            recording, [](void* boxes) { MessageBoxes::install(static_cast<MessageBoxes*>(boxes)); });
        // Each box as it comes to the front, with the message boxes standing beside it then.
        struct Seen {
            QString text;
            QStringList beside;
        };
        std::vector<Seen> seen;
        QPointer<QMessageBox> busy;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || (box == busy && seen.size() == 1))
                return;
            if (box != busy) {
                QStringList beside;
                for (QWidget* shown : QApplication::topLevelWidgets()) {
                    if (shown != box && shown->isVisible() && qobject_cast<QMessageBox*>(shown))
                        beside << static_cast<QMessageBox*>(shown)->text();
                }
                seen.push_back({ box->text(), beside });
            }
            if (!busy) {
                // The run ends while the busy box stands.
                busy = box;
                held.release();
                return;
            }
            box->button(QMessageBox::Ok)->click();
        });
        answer.start();
        c.meet(*main, window);
        answer.stop();

        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(window.running());
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_TRUE(seen[0].text.startsWith(QStringLiteral("Encoding photo.jpg is still going on.")))
            << seen[0].text.toStdString();
        EXPECT_TRUE(seen[1].text.startsWith(QStringLiteral("File is saved as: photo.rvk")))
            << seen[1].text.toStdString();
        EXPECT_TRUE(seen[1].beside.isEmpty()) << seen[1].beside.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(busy.isNull() || !busy->isVisible());
        EXPECT_TRUE(std::filesystem::exists(dir.file("photo.rvk")));
        window.Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::filesystem::remove(dir.file("photo.rvk"));
    }
}

} // namespace
} // namespace kalv

namespace kalv
{
namespace
{

// The upper bar fills once over the whole run; the lower one shows the passes of the cycle under way,
// filling once per cycle (level 99: four cycles).
TEST_F(Window11Test, TheLowerBarShowsProgressWithinTheCycleOfPasses)
{
    Window11::setProgressInterval(std::chrono::milliseconds(0));
    const std::string path = dir.file("letter.txt");
    ASSERT_TRUE(test::writeFile(path, test::randomBytes(2000, 4)));
    Window11& window = open(path);
    window.ATextField1->setText(QStringLiteral("57"));
    window.AText3->setText(QStringLiteral("99"));
    std::vector<int> upper, lower;
    QObject::connect(window.AProgressBar1, &QProgressBar::valueChanged, &window, [&](int v) { upper.push_back(v); });
    QObject::connect(window.AProgressBar2, &QProgressBar::valueChanged, &window, [&](int v) { lower.push_back(v); });
    QTest::mouseClick(window.ACommand1C, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.running(), kRunLimitMs);
    ASSERT_TRUE(std::filesystem::exists(dir.file("letter.rvk")));

    EXPECT_TRUE(std::is_sorted(upper.begin(), upper.end()));
    ASSERT_FALSE(lower.empty());
    EXPECT_EQ(lower.back(), 100);
    EXPECT_EQ(std::count(lower.begin(), lower.end(), 100), 4);
    EXPECT_FALSE(std::is_sorted(lower.begin(), lower.end()));
}

} // namespace
} // namespace kalv

namespace kalv
{
namespace
{

// The main window does not close, nor quit by its File menu, while the tool runs: it says why and stays.
TEST_F(Window11Test, TheMainWindowStaysWhileARunIsGoing)
{
    const std::unique_ptr<Window1> main = quietMain();
    const std::string path = dir.file("photo.jpg");
    ASSERT_TRUE(test::writeFile(path, test::randomBytes(300, 5)));
    HeldRuns held;

    Window11& window = open(path);
    ASSERT_EQ(window.parentWidget(), main.get());
    window.ATextField1->setText(QStringLiteral("57"));
    QSignalSpy finished(&window, &Window11::runFinished);
    QTest::mouseClick(window.ACommand1C, Qt::LeftButton);
    ASSERT_TRUE(window.running());

    main->show();
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->_FileQuit_Action());
    EXPECT_TRUE(platform.quits.empty());
    ASSERT_EQ(platform.messages.size(), 2u);
    for (const std::string& message : platform.messages)
        EXPECT_EQ(message.rfind("Encoding photo.jpg is still going on.", 0), 0u) << message;

    held.release();
    EXPECT_TRUE(finished.wait(kRunLimitMs));
    EXPECT_TRUE(std::filesystem::exists(dir.file("photo.rvk")));
    window.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace kalv

namespace kalv
{
namespace
{

// The check field is not read by every writer's files: a MARK 4 file whose field does not match is
// refused, a MARK 3 file is decoded with a warning and its .rvk kept.
TEST_F(Window11Test, ACheckFieldMismatchRefusesMark4AndDecodesMark3KeepingIt)
{
    const std::string plain = test::randomBytes(64 * 7, 21);
    cipher::EncodeOptions options;
    options.moment = cipher::momentOf(2026, 12, 12, 13, 48, 24);
    std::string encoded = cipher::encodeBytes(plain, 68, ".txt", options);
    constexpr size_t kCheckField = 64 + 50; // bytes 51-64 of the second header record
    constexpr size_t kMark = 64 + 42;       // the digit of " 4M " in bytes 42-45
    ASSERT_EQ(encoded[kMark], '4');
    for (size_t i = kCheckField; i < kCheckField + 14; ++i)
        encoded[i] = static_cast<char>(encoded[i] ^ 0x55);

    struct Case {
        char mark;
        bool decoded;
    };
    for (const Case& c : { Case { '4', false }, Case { '3', true } }) {
        SCOPED_TRACE(c.mark);
        std::string bytes = encoded;
        bytes[kMark] = c.mark;
        const std::string path = dir.file(std::string("mark") + c.mark + ".rvk");
        const std::string decodedPath = dir.file(std::string("mark") + c.mark + ".txt");
        ASSERT_TRUE(test::writeFile(path, bytes));
        platform.messages.clear();
        Window11& window = open(path);
        window.ATextField1->setText(QStringLiteral("57"));
        QTest::mouseClick(window.ACommand1D, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window.running(), kRunLimitMs);
        EXPECT_EQ(test::readFile(path), bytes) << "the encoded file is kept";
        ASSERT_EQ(platform.messages.size(), 1u);
        if (c.decoded) {
            EXPECT_EQ(test::readFile(decodedPath), plain);
            EXPECT_NE(platform.messages[0].find("WARNING"), std::string::npos) << platform.messages[0];
            EXPECT_NE(platform.messages[0].find("mark3.rvk is kept"), std::string::npos) << platform.messages[0];
        } else {
            EXPECT_FALSE(std::filesystem::exists(decodedPath));
            EXPECT_NE(platform.messages[0].find("does not decode"), std::string::npos) << platform.messages[0];
        }
        closeTool();
    }
}

} // namespace
} // namespace kalv

namespace kalv
{
namespace
{

// A good file whose MARK digit, byte 106, is changed from 4 to a digit or a letter the tool does not know.
// The warning is shown when the file opens, the file decodes as the older generation, and since that copy
// may be wrong the .rvk file stays as it was and the closing message says so.
TEST_F(Window11Test, AnUnfamiliarMarkDecodesButKeepsTheEncodedFile)
{
    cipher::EncodeOptions options;
    options.moment = cipher::momentOf(2026, 12, 12, 13, 48, 24);
    const std::string encoded = cipher::encodeBytes(test::randomBytes(64 * 5, 23), 67, ".txt", options);
    constexpr size_t kMark = 64 + 42;
    ASSERT_EQ(encoded[kMark], '4');

    struct Case {
        char mark;
        const char* warning;
    };
    for (const Case& c : { Case { '5', "WARNING:\rNot familiar with MARK5 code !!" },
                           Case { 'K', "WARNING:\rNot familiar with MARK0 code !!" } }) {
        SCOPED_TRACE(c.mark);
        std::string bytes = encoded;
        bytes[kMark] = c.mark;
        const std::string name = std::string("mark") + c.mark;
        const std::string path = dir.file(name + ".rvk");
        ASSERT_TRUE(test::writeFile(path, bytes));
        platform.messages.clear();
        Window11& window = open(path);
        ASSERT_EQ(platform.messages, std::vector<std::string> { c.warning });
        window.ATextField1->setText(QStringLiteral("57"));
        QTest::mouseClick(window.ACommand1D, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window.running(), kRunLimitMs);

        EXPECT_EQ(test::readFile(path), bytes) << "the encoded file is kept";
        EXPECT_EQ(test::readFile(dir.file(name + ".txt")).size(), 64u * 5u);
        ASSERT_EQ(platform.messages.size(), 2u);
        const std::string& closing = platform.messages[1];
        EXPECT_EQ(closing.rfind("File is saved as: " + name + ".txt\rWARNING:\r", 0), 0u) << closing;
        EXPECT_TRUE(closing.ends_with(name + ".rvk is kept.")) << closing;
        EXPECT_EQ(closing.find("overwritten"), std::string::npos) << closing;
        EXPECT_EQ(platform.beeps, 0);
        closeTool();
    }
}

// A rejected level leaves Encode disabled, with the level field (" 60") and the recipient menu enabled;
// Encode comes back only when the tool prepares a file anew.
TEST_F(Window11Test, ARejectedLevelLeavesEncodeDisabledUntilTheFileIsPreparedAnew)
{
    const std::string path = dir.file("letter.txt");
    const std::string plain = test::randomBytes(300, 9);
    ASSERT_TRUE(test::writeFile(path, plain));

    for (const char* typed : { "59", "100", "", "abc", "-70" }) {
        SCOPED_TRACE(typed);
        platform.messages.clear();
        Window11& window = open(path);
        ASSERT_TRUE(window.ACommand1C->isEnabled());
        window.ATextField1->setText(QStringLiteral("57"));
        window.AText3->setText(QString::fromLatin1(typed));
        QTest::mouseClick(window.ACommand1C, Qt::LeftButton);
        EXPECT_EQ(platform.messages, std::vector<std::string> { "Security Level only from 60 to 99!" });
        EXPECT_FALSE(window.running());
        EXPECT_EQ(window.AText3->text().toStdString(), " 60");
        EXPECT_FALSE(window.ACommand1C->isEnabled());
        EXPECT_TRUE(window.AText3->isEnabled());
        EXPECT_TRUE(window.APopupMenu1->isEnabled());
        EXPECT_FALSE(window.ACommand1D->isEnabled());

        // Neither a click nor Return gets past the disabled button.
        QTest::mouseClick(window.ACommand1C, Qt::LeftButton);
        QTest::keyClick(window.AText3, Qt::Key_Return);
        EXPECT_FALSE(window.running());
        EXPECT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(test::readFile(path), plain);
        EXPECT_FALSE(std::filesystem::exists(dir.file("letter.rvk")));
    }

    // Choosing the file again prepares it anew: Encode is usable and the valid level encodes.
    Window11& window = open(path);
    EXPECT_TRUE(window.ACommand1C->isEnabled());
    window.ATextField1->setText(QStringLiteral("57"));
    QTest::mouseClick(window.ACommand1C, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.running(), kRunLimitMs);
    EXPECT_TRUE(std::filesystem::exists(dir.file("letter.rvk")));
}

} // namespace
} // namespace kalv
