#include "cipher/Window11.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "cipher/CipherHeader.h"
#include "cipher/CipherNames.h"
#include "cipher/Module11.h"
#include "members/Window11Entry.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/TextFit.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace kalv
{
namespace
{

const char* const kVersion = "2018-10-26";
const char* const kTitleWord = "Veded";
const char* const kEtcetera = "  Etcetera......";
constexpr int kPreviewChunks = 10;

std::mutex g_hookMutex;
std::function<void()> g_runHook;

std::function<void()> runHook()
{
    std::lock_guard lock(g_hookMutex);
    return g_runHook;
}

// A length with a comma between each group of three digits, as "##,###,###,###" shows it.
std::string grouped(int64_t value)
{
    std::string digits = str(value);
    std::string out;
    const int64_t n = static_cast<int64_t>(digits.size());
    for (int64_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    return out;
}

// The first `count` whole chunks of a file, read from `offset`; fewer when the file is shorter.
std::vector<std::string> leadingChunks(const std::string& path, int64_t offset, int count)
{
    std::vector<std::string> chunks;
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.seekg(offset))
        return chunks;
    std::string chunk(64, ' ');
    for (int i = 0; i < count; ++i) {
        if (!in.read(chunk.data(), 64))
            break;
        chunks.push_back(chunk);
    }
    return chunks;
}

QFont courier(int pixels, const char* family = "Courier")
{
    QFont font = programFont(family, 0);
    font.setPixelSize(pixels);
    return font;
}

// The design's sizes are the largest a text is shown at; a text that would not fit its control at that
// size is shown smaller, but never smaller than still reads well (the controls are made wide enough).
constexpr int kReadablePixels = 12;

void fitReadable(QWidget& control, const QStringList& texts, bool withScrollBar = false)
{
    fitFont(control, texts, withScrollBar, kReadablePixels);
}

template <typename T> void setFitted(T* control, const QString& text)
{
    control->setText(text);
    fitReadable(*control, { text });
}

template <typename T> T* place(T* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    control->setFont(courier(14));
    return control;
}

QLabel* label(QWidget* window, const char* name, const char* text, int left, int top, int width, int height)
{
    auto* control = place(new QLabel(window), name, left, top, width, height);
    control->setTextFormat(Qt::PlainText);
    setFitted(control, QString::fromLatin1(text));
    return control;
}

QLineEdit* field(QWidget* window, const char* name, const char* text, int left, int top, int width, int height)
{
    auto* control = place(new QLineEdit(window), name, left, top, width, height);
    setFitted(control, QString::fromLatin1(text));
    return control;
}

QPushButton* button(QWidget* window, const char* name, const char* text, int left, int top, int width, int height)
{
    auto* control = place(new QPushButton(window), name, left, top, width, height);
    setFitted(control, QString::fromLatin1(text));
    return control;
}

QProgressBar* bar(QWidget* window, const char* name, int left, int top, int width, int height)
{
    auto* control = new QProgressBar(window);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    control->setRange(0, 100);
    control->setValue(0);
    control->setTextVisible(false);
    return control;
}

// The access-number field: its two digits are shown, and taking the focus selects them, so what the
// user types replaces them (a click would otherwise put the caret among them: "1042").
class AccessField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // A click places the caret when the button is released; the selection is made after it.
        m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
        selectAll();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        if (m_selectOnRelease && !hasSelectedText())
            selectAll();
        m_selectOnRelease = false;
    }

private:
    bool m_selectOnRelease = false;
};

// A handler's failure (only running out of memory is possible) ends the handler, not the program.
template <typename F> void guarded(F handler)
{
    try {
        handler();
    } catch (...) {
        MessageBoxes::current().beep();
    }
}

// The core's messages name files by their native (UTF-8) names; message boxes take Windows-1252 texts.
std::string shown(const std::string& nativeText)
{
    return fromQString(QString::fromUtf8(nativeText.data(), static_cast<qsizetype>(nativeText.size())));
}

int64_t accessNumber()
{
    return readKalvoranIni(Module1::instance().photo).cipherNumber;
}

} // namespace

// ----------------------------------------------------------------------------------------------------
// The search field's entry to the tool.

namespace
{
int g_window11Requests = 0;
}

void showWindow11()
{
    ++g_window11Requests;
    guarded([] { Window11::openFromSearch(); });
}

int window11Requests()
{
    return g_window11Requests;
}

void Window11::openFromSearch()
{
    if (Window11* window = existing()) {
        if (window->running()) {
            // A run holds its file until it is done; the new choice is not taken up meanwhile.
            window->sayBusy(" Choose the new file again when it is done.");
            window->show();
            window->raise();
            return;
        }
        // Every choice is a fresh start on the chosen file, never the file of an earlier choice.
        window->Close();
    }
    Window11& window = instance();
    if (window.refused()) {
        window.Close();
        return;
    }
    if (QWidget* parent = window.parentWidget()) {
        const QRect frame = parent->geometry();
        window.move(frame.center() - QPoint(window.width() / 2, window.height() / 2));
    }
    window.show();
}

std::string Window11::busyText() const
{
    const std::string name = pathText(std::filesystem::path(m_path).filename().string());
    return (m_decoding ? "Decoding " : "Encoding ") + name + " is still going on.";
}

void Window11::sayBusy(const std::string& sentence)
{
    // Untrue once the run has ended: the box goes then, before the run's outcome is shown.
    MessageBoxes::current().showUntilWithdrawn(busyText() + sentence, this);
}

namespace
{
std::atomic<int> g_progressIntervalMs { 200 };
}

std::chrono::milliseconds Window11::progressInterval()
{
    return std::chrono::milliseconds(g_progressIntervalMs.load());
}

void Window11::setProgressInterval(std::chrono::milliseconds interval)
{
    g_progressIntervalMs = static_cast<int>(interval.count());
}

void Window11::setRunHook(std::function<void()> hook)
{
    std::lock_guard lock(g_hookMutex);
    g_runHook = std::move(hook);
}

// ----------------------------------------------------------------------------------------------------
// Window and controls

Window11::Window11(QWidget* parent)
    : SingleWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Window11"));
    setWindowTitle(QStringLiteral("REZA"));
    setFixedSize(621, 371);
    CreateControls();
    connect(this, &Window11::progressed, this, &Window11::showProgress, Qt::QueuedConnection);
    hide();
}

Window11::~Window11()
{
    // The main window going away takes this one with it; a run still going must end first, since it
    // reports to this object.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void Window11::CreateControls()
{
    ALabel1 = label(this, "ALabel1", "Voor:", 15, 19, 40, 20);
    // "Van:", "Date:" and the level field are a little wider than designed, so that their texts show
    // at the tool's own size in the fixed-pitch font that stands in for the design's.
    AStaticText1 = label(this, "AStaticText1", "Van:", 319, 19, 37, 20);
    AText2 = field(this, "AText2", "", 358, 18, 250, 21);
    AText2->setEnabled(false);
    ALabel3 = label(this, "ALabel3", "Security level (60-99):", 285, 55, 190, 20);
    AText3 = field(this, "AText3", "60", 480, 53, 40, 20);
    AList2 = place(new QListWidget(this), "AList2", 60, 85, 505, 230);
    // The preview shows bytes in columns, 64 to a row: in a font of fixed pitch.
    AList2->setFont(courier(12));
    ACommand1C = button(this, "ACommand1C", "Encode", 128, 336, 82, 20);
    ACommand1C->setEnabled(false);
    ACommand1C->setDefault(true);
    ACommand1D = button(this, "ACommand1D", "Decode", 235, 336, 82, 20);
    ACommand1D->setEnabled(false);
    ACommand1D->setDefault(true);
    ACommand2 = button(this, "ACommand2", "Info", 27, 336, 69, 20);
    ALabel4 = label(this, "ALabel4", "Progress:", 337, 336, 70, 20);
    AStaticText2 = label(this, "AStaticText2", "Date:", 50, 54, 44, 20);
    ALabel5 = label(this, "ALabel5", " ", 95, 55, 185, 20);
    ALabel5->setFont(courier(12, "System"));
    AProgressBar1 = bar(this, "AProgressBar1", 409, 351, 186, 12);
    AProgressBar2 = bar(this, "AProgressBar2", 409, 327, 186, 12);
    APopupMenu1 = place(new QComboBox(this), "APopupMenu1", 57, 16, 260, 21);
    ATextField1 = place(new AccessField(this), "ATextField1", 525, 53, 25, 20);
    ATextField1->setFont(courier(14, "Courier New"));
    setFitted(ATextField1, QString::fromLatin1(accessNumber() == 10 ? "11" : "10"));
    ALabel6 = label(this, "ALabel6", "K", 555, 55, 10, 20);
    QFont bold = ALabel6->font();
    bold.setBold(true);
    ALabel6->setFont(bold);
    fitReadable(*ALabel6, { ALabel6->text() });

    connect(ACommand1C, &QPushButton::clicked, this, [this] { guarded([this] { ACommand1C_Action(); }); });
    connect(ACommand1D, &QPushButton::clicked, this, [this] { guarded([this] { ACommand1D_Action(); }); });
    connect(ACommand2, &QPushButton::clicked, this, [this] { guarded([this] { ACommand2_Action(); }); });
}

void Window11::keyPressEvent(QKeyEvent* event)
{
    // Both buttons are the window's default button and only one is ever enabled: Return presses it,
    // wherever the focus is (a window that is no dialog has no default button of its own).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QPushButton* button : { ACommand1C, ACommand1D }) {
            if (button->isEnabled() && button->isVisible()) {
                button->click();
                return;
            }
        }
    }
    SingleWindow::keyPressEvent(event);
}

void Window11::closeEvent(QCloseEvent* event)
{
    if (running()) {
        // A run holds the file in memory half-transformed; it finishes (and writes safely) first.
        MessageBoxes::current().beep();
        sayBusy(" The window can be closed when it is done.");
        event->ignore();
        return;
    }
    SingleWindow::closeEvent(event);
}

// ----------------------------------------------------------------------------------------------------
// Opening on a file

void Window11::Event_Open()
{
    Module1& m = Module1::instance();
    if (m.isfile.empty()) {
        msgBox("File niet gevonden");
        m_refused = true;
        return;
    }
    m_path = m.isfile;
    const std::string name = std::filesystem::path(m_path).filename().string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(m_path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A pipe, a device or a folder: reading one could wait for ever, or never end.
        msgBox(shown(name) + " is not a file that can be encoded or decoded.");
        m_refused = true;
        return;
    }
    const std::string ext = right(name, 4);
    showFileInTitle();
    AList2->setFont(courier(13));
    AProgressBar1->setValue(0);
    AProgressBar2->setValue(0);
    if (equalsNoCase(ext, ".rvk"))
        OpenDecode();
    else
        OpenEncode();
}

void Window11::showFileInTitle()
{
    // The title names the file the window acts on: the one the buttons will change, and after a run
    // the one it wrote.
    const std::string name = std::filesystem::path(m_path).filename().string();
    setWindowTitle(toQString(std::string(kTitleWord) + " - Ravik  IV " + kVersion + "  -  ")
        + pathToQString(name));
}

void Window11::OpenEncode()
{
    std::error_code error;
    const auto length = std::filesystem::file_size(m_path, error);
    if (!error && length > static_cast<uintmax_t>(cipher::kMaxFileSize)) {
        msgBox("Sorry, Max.File is 2,15 GB, this one is " + grouped(static_cast<int64_t>(length)) + " Bytes.");
        m_refused = true;
        return;
    }
    ACommand1C->setEnabled(false);
    APopupMenu1->clear();
    AList2->clear();
    setFitted(AText2, toQString(" " + cipher::kIdentity));
    setFitted(AText3, QStringLiteral("60"));

    m_moment = cipher::currentMoment();
    const std::string date = left(m_moment.date, 26);
    setFitted(ALabel5, toQString(" " + date));

    std::ifstream probe(m_path, std::ios::binary);
    if (error || !probe) {
        MessageBoxes::current().beep();
        msgBox("File NOT found!");
        return;
    }
    // The whole file is read by the run itself; here only the chunks the preview shows.
    for (const std::string& chunk : leadingChunks(m_path, 0, kPreviewChunks))
        AList2->addItem(toQStringOneLine(" " + cipher::previewRow(chunk)));
    endPreview();

    for (const std::string& name : cipher::kNameList)
        APopupMenu1->addItem(toQString(name));
    APopupMenu1->setCurrentIndex(2);
    fitPopup();
    APopupMenu1->setEnabled(true);
    AText3->setEnabled(true);
    ACommand1C->setEnabled(true);
}

void Window11::OpenDecode()
{
    APopupMenu1->clear();
    AList2->clear();
    const cipher::OpenedCipherFile opened = cipher::openCipherFile(m_path);
    if (!opened.ok()) {
        MessageBoxes::current().beep();
        msgBox(opened.error == cipher::CipherError::NotFound ? std::string("File NOT found!") : shown(opened.message));
        // Nothing of a refused file can be decoded: the window closes rather than stand empty.
        m_refused = true;
        return;
    }
    APopupMenu1->addItem(toQStringOneLine(opened.header.recipient));
    APopupMenu1->setCurrentIndex(0);
    fitPopup();
    APopupMenu1->setEnabled(false);
    setFitted(AText2, toQStringOneLine(opened.header.sender));
    setFitted(AText3, toQStringOneLine(" " + opened.header.levelText));
    setFitted(ALabel5, toQStringOneLine(" " + opened.header.date));
    if (!opened.warning.empty())
        msgBox(opened.warning);
    for (const std::string& row : opened.preview)
        AList2->addItem(toQStringOneLine(row));
    endPreview();
    ACommand1D->setEnabled(true);
}

void Window11::fitPopup()
{
    QStringList names;
    for (int i = 0; i < APopupMenu1->count(); ++i)
        names << APopupMenu1->itemText(i);
    fitReadable(*APopupMenu1, names);
}

void Window11::endPreview()
{
    AList2->addItem(QStringLiteral(" "));
    AList2->addItem(QString::fromLatin1(kEtcetera));
    QStringList rows;
    for (int i = 0; i < AList2->count(); ++i)
        rows << AList2->item(i)->text();
    fitReadable(*AList2, rows, true);
}

void Window11::ACommand2_Action()
{
    const std::string lines[] = {
        readKalvoranIni(Module1::instance().photo).accessWord + " Ravik Versie IV",
        "",
        "Elk type file kan codeerd worden.",
        "Het gebruikt daarvoor 9 verschillende operaties,",
        "met moeilijkheidgraads van 60 tot 99 en iedere",
        "keer een andere sleutel met 40^64 mogelijkheden.",
        "(3.40282366920938E+102)",
        "",
        "Max.grootte van de files: 2.150.400.000 Bytes.",
        "Maar voor zo'n file is 4,5 GB vrije ruimte op",
        "de computer nodig en gaat erg lang duren.",
        "B.v. een 12,2 MB file met moeilijkheids level 67,",
        "zal een 3 minuten kosten voor coderen en 4 min.",
        "voor het decoderen.",
        "Level 77 zal de tijd verdubbelen.",
    };
    std::string text = lines[0];
    for (size_t i = 1; i < std::size(lines); ++i)
        text += "\n" + lines[i];
    msgBox(text);
}

// ----------------------------------------------------------------------------------------------------
// Encode and decode

bool Window11::accessGranted() const
{
    return leadingNumber(fromQString(ATextField1->text())) == accessNumber();
}

void Window11::ACommand1C_Action()
{
    if (running())
        return;
    if (!accessGranted()) {
        hide();
        return;
    }
    // Disabled before the level is looked at: a rejected level leaves it so, until the file is chosen
    // and prepared again.
    ACommand1C->setEnabled(false);
    const int64_t level = leadingNumber(fromQString(AText3->text()));
    if (level < 60 || level > 99) {
        msgBox("Security Level only from 60 to 99!");
        setFitted(AText3, QStringLiteral(" 60"));
        return;
    }
    AText3->setEnabled(false);
    APopupMenu1->setEnabled(false);
    m_decoding = false;

    cipher::EncodeOptions options;
    options.progressInterval = progressInterval();
    options.recipient = fromQString(APopupMenu1->currentText());
    options.moment = m_moment;
    auto result = std::make_shared<cipher::EncodeResult>();
    m_ended = [this, result] { encodeEnded(*result); };
    startRun([this, result, path = m_path, level, options] {
        try {
            *result = cipher::encodeFile(path, static_cast<int>(level), options, [this](const cipher::CipherProgress& p) {
                emit progressed(p.overall, p.passStep, p.passSteps);
            });
        } catch (...) {
            result->error = cipher::CipherError::OutOfMemory;
            result->message = "Not enough memory to encode this file; nothing was changed.";
        }
    });
}

void Window11::ACommand1D_Action()
{
    if (running())
        return;
    if (!accessGranted()) {
        hide();
        return;
    }
    ACommand1D->setEnabled(false);
    m_decoding = true;
    auto result = std::make_shared<cipher::DecodeResult>();
    auto preview = std::make_shared<std::vector<std::string>>();
    m_ended = [this, result, preview] { decodeEnded(*result, *preview); };
    startRun([this, result, preview, path = m_path] {
        try {
            cipher::DecodeOptions options;
            options.progressInterval = progressInterval();
            *result = cipher::decodeFile(path, options, [this](const cipher::CipherProgress& p) {
                emit progressed(p.overall, p.passStep, p.passSteps);
            });
            if (result->ok()) {
                // As many rows as the inverse pair swap leaves whole pairs before the last, at most ten.
                const int64_t pairs = result->chunks - result->chunks % 2 - 2;
                const int rows = static_cast<int>(std::clamp<int64_t>(pairs, 0, kPreviewChunks));
                for (const std::string& chunk : leadingChunks(result->outputPath, 0, rows))
                    preview->push_back(cipher::previewRow(chunk));
            }
        } catch (...) {
            result->error = cipher::CipherError::OutOfMemory;
            result->message = "Not enough memory to decode this file; nothing was changed.";
        }
    });
}

void Window11::startRun(std::function<void()> work)
{
    AProgressBar1->setValue(0);
    AProgressBar2->setValue(0);
    std::function<void()> hook = runHook();
    m_thread = QThread::create([work = std::move(work), hook = std::move(hook)] {
        if (hook)
            hook();
        work();
    });
    connect(m_thread, &QThread::finished, this, &Window11::runEnded);
    // The main window asks its windows before it closes; while this is set, it stays.
    setProperty("closeRefusal", toQString(busyText() + " Kalvoran can be closed when it is done."));
    m_thread->start();
}

void Window11::showProgress(qint64 overall, qint64 step, qint64 steps)
{
    if (!running())
        return;
    AProgressBar1->setValue(static_cast<int>(std::clamp<qint64>(overall, 0, 100)));
    AProgressBar2->setValue(steps > 0 ? static_cast<int>(std::clamp<qint64>(step * 100 / steps, 0, 100)) : 0);
}

void Window11::runEnded()
{
    if (!m_thread)
        return;
    m_thread->wait();
    MessageBoxes::current().withdraw(this);
    std::function<void()> ended = std::move(m_ended);
    m_ended = nullptr;
    try {
        if (ended)
            ended();
    } catch (...) {
        // Showing the outcome failed (no memory for the texts); the files are as the run left them.
    }
    delete m_thread;
    m_thread = nullptr;
    setProperty("closeRefusal", QVariant());
    emit runFinished();
}

void Window11::encodeEnded(const cipher::EncodeResult& result)
{
    if (!result.ok()) {
        MessageBoxes::current().beep();
        msgBox(shown(result.message));
        // Nothing has changed on disk: the user may pick another level or recipient and try again.
        AText3->setEnabled(true);
        APopupMenu1->setEnabled(true);
        ACommand1C->setEnabled(true);
        return;
    }
    Module1::instance().isfile = result.outputPath;
    m_path = result.outputPath;
    showFileInTitle();
    AProgressBar1->setValue(100);
    AProgressBar2->setValue(100);
    AList2->clear();
    for (const std::string& chunk : leadingChunks(result.outputPath, 128, kPreviewChunks))
        AList2->addItem(toQStringOneLine(cipher::previewRow(chunk)));
    endPreview();
    msgBox(shown(result.message));
}

void Window11::decodeEnded(const cipher::DecodeResult& result, const std::vector<std::string>& preview)
{
    if (!result.ok()) {
        MessageBoxes::current().beep();
        msgBox(shown(result.message));
        return;
    }
    Module1::instance().isfile = result.outputPath;
    m_path = result.outputPath;
    showFileInTitle();
    AProgressBar1->setValue(100);
    AProgressBar2->setValue(100);
    AList2->clear();
    for (const std::string& row : preview)
        AList2->addItem(toQStringOneLine(row));
    endPreview();
    msgBox(shown(result.message));
}

} // namespace kalv
