#pragma once

#include "cipher/CipherFile.h"
#include "mainwindow/SingleWindow.h"

#include <chrono>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;

namespace kalv
{

// The file-cipher tool: opened on one file (Module1::isfile), it encodes a plain file into a .rvk file
// or decodes a .rvk file again. The long runs go to a worker thread; the window shows their progress
// and cannot be closed until a run has ended.
class Window11 : public SingleWindow<Window11>
{
    Q_OBJECT
public:
    ~Window11() override;

    // The search field's way in: the window is opened anew on the file in Module1::isfile and shown, or
    // closed again when it cannot take the file. An existing window is closed first, unless a run is
    // going on: then it is only shown again, and says why.
    static void openFromSearch();

    QLabel* ALabel1 = nullptr;
    QLabel* AStaticText1 = nullptr;
    QLineEdit* AText2 = nullptr;
    QLabel* ALabel3 = nullptr;
    QLineEdit* AText3 = nullptr;
    QListWidget* AList2 = nullptr;
    QPushButton* ACommand1C = nullptr;
    QPushButton* ACommand1D = nullptr;
    QPushButton* ACommand2 = nullptr;
    QLabel* ALabel4 = nullptr;
    QLabel* AStaticText2 = nullptr;
    QLabel* ALabel5 = nullptr;
    QProgressBar* AProgressBar1 = nullptr;
    QProgressBar* AProgressBar2 = nullptr;
    QComboBox* APopupMenu1 = nullptr;
    QLineEdit* ATextField1 = nullptr;
    QLabel* ALabel6 = nullptr;

    void ACommand1C_Action();
    void ACommand1D_Action();
    void ACommand2_Action();

    // True from the start of an encode or decode run until its outcome has been shown.
    bool running() const { return m_thread != nullptr; }
    // Set by the open steps when the window must close again (no file, or a file over the limit).
    bool refused() const { return m_refused; }
    // What a run going on is doing, as a sentence for the user.
    std::string busyText() const;
    // Says that a run is going on, followed by `sentence`, in a box that goes when the run ends.
    void sayBusy(const std::string& sentence);

    // For tests: runs on the worker thread before each run's work, so a test can hold a run open.
    static void setRunHook(std::function<void()> hook);
    // How often a run hands its progress over (200 ms; tests take every step).
    static std::chrono::milliseconds progressInterval();
    static void setProgressInterval(std::chrono::milliseconds interval);

signals:
    void runFinished();
    // Overall progress (0..100) and the steps done of the cycle of passes under way.
    void progressed(qint64 overall, qint64 passStep, qint64 passSteps);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class SingleWindow<Window11>;
    explicit Window11(QWidget* parent);

    void CreateControls();
    void Event_Open();
    void OpenEncode();
    void OpenDecode();
    void showFileInTitle();
    bool accessGranted() const;
    void showProgress(qint64 overall, qint64 step, qint64 steps);
    void startRun(std::function<void()> work);
    void runEnded();
    void encodeEnded(const cipher::EncodeResult& result);
    void decodeEnded(const cipher::DecodeResult& result, const std::vector<std::string>& preview);
    void endPreview();
    void fitPopup();

    std::string m_path;
    cipher::CipherMoment m_moment;
    bool m_refused = false;
    bool m_decoding = false;
    QThread* m_thread = nullptr;
    std::function<void()> m_ended; // shows the outcome of the run on the UI thread
};

} // namespace kalv
